/*
 * Builds small HTML pages in memory from a fixed table of topics: one page per topic and a
 * contents page that links to them. A page is found by rebuilding the possible paths from slug and
 * lower-cased model number and comparing them with the request path, so links and lookup have to
 * keep the same pattern. Nothing is stored between calls.
 */
#include "HelpPages.h"

#include <QStringList>

namespace
{
struct Topic {
    const char *slug, *title, *body;
};
// A new row is enough for a new page, since `page` loops over this table both to list the links
// and to find the topic.
const Topic topics[] = {
    {"scanning", "Scanning",
     "Set up the tripod, level the scanner and press the start key or start the scan "
     "from the app. The progress shows on the display."},
    {"settings", "Scan settings",
     "Resolution and quality decide how long a scan takes. Finer resolutions "
     "take longer; the pictures add a few seconds."},
    {"drives", "Drives", "Scans are stored on the internal drive or on a USB stick in one of the two ports."},
};

// Title and body go in as they are, so callers must escape whatever is not already HTML.
QByteArray html(const QString &title, const QString &body)
{
    return (QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") + title +
            QStringLiteral("</title></head>\n<body><h1>") + title + QStringLiteral("</h1>\n") + body +
            QStringLiteral("\n</body></html>\n"))
        .toUtf8();
}
} // namespace

QString HelpPages::indexPath(const QString &modelNumber)
{
    return QStringLiteral("/help/index-i") + modelNumber.toLower() + QStringLiteral(".qv.html");
}

QByteArray HelpPages::page(const QString &path, const QString &modelNumber)
{
    const QString model = modelNumber.toLower();
    if (path == indexPath(model)) {
        QString links = QStringLiteral("<ul>\n");
        for (const Topic &topic : topics) {
            // The three-argument `arg` fills its places in one pass, so a "%3" inside the model
            // number stays plain text.
            links += QStringLiteral("<li><a href=\"/help/%1-i%2.qv.html\">%3</a></li>\n")
                         .arg(QLatin1String(topic.slug), model.toHtmlEscaped(), QLatin1String(topic.title));
        }
        links += QStringLiteral("</ul>");
        return html(QStringLiteral("Help ") + model.toHtmlEscaped(), links);
    }
    for (const Topic &topic : topics) {
        if (path == QStringLiteral("/help/%1-i%2.qv.html").arg(QLatin1String(topic.slug), model)) {
            return html(QLatin1String(topic.title), QStringLiteral("<p>") + QLatin1String(topic.body) +
                                                        QStringLiteral("</p>\n<p><a href=\"") +
                                                        indexPath(model).toHtmlEscaped() +
                                                        QStringLiteral("\">Contents</a></p>"));
        }
    }
    return QByteArray();
}
