/*
 * Turns one error-report request into the two pieces of a mail, the HTML text and the list of
 * files to attach. The two functions share no state and the caller links them: attachments() has
 * to run first, since body() learns from a flag whether a log file goes along.
 */
#include "email/EmailContent.h"

#include <QDir>
#include <QFileInfo>

namespace
{
QString field(const QVariantMap &request, const char *name)
{
    // A missing field reads as an empty string, so its line keeps the text and the blank.
    return request.value(QString::fromLatin1(name)).toString().toHtmlEscaped();
}

bool isInside(const QString &path, const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(path).isAbsolute())
        return false;
    // Resolve links where the file exists, so a link in the folder cannot point out of it.
    const QFileInfo info(path);
    const QString resolved = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(path);
    const QFileInfo folderInfo(folder);
    const QString root = folderInfo.exists() ? folderInfo.canonicalFilePath() : QDir::cleanPath(folder);
    // The added slash keeps out a sibling with the same beginning: with root /docs, /docs/a.log
    // passes, while /docs2/a.log and /docs itself do not.
    return resolved.startsWith(root + QLatin1Char('/'));
}
} // namespace

QString EmailContent::body(const QVariantMap &request, const TextLookup &text, bool logAttached)
{
    const QString blank = QStringLiteral(" ");
    QString html = text(QStringLiteral("INPUT_EMAIL_BODY_START"));
    html += text(QStringLiteral("INPUT_EMAIL_BODY_ERROR")) + blank + field(request, "error");
    html += text(QStringLiteral("INPUT_EMAIL_BODY_COMMENT")) + blank + field(request, "comment");
    if (request.value(QStringLiteral("active")).toBool()) {
        html += text(QStringLiteral("INPUT_EMAIL_BODY_SCANNER")) + blank + field(request, "scanner");
        html += text(QStringLiteral("INPUT_EMAIL_BODY_SERIAL")) + blank + field(request, "serial");
        html += text(QStringLiteral("INPUT_EMAIL_BODY_FIRMWARE")) + blank + field(request, "firmware");
        html += text(logAttached ? QStringLiteral("INPUT_EMAIL_BODY_LOGFILE")
                                 : QStringLiteral("INPUT_EMAIL_BODY_NOLOGFILE")) +
                blank;
    }
    for (const char *key : {"INPUT_EMAIL_BODY_NAME", "INPUT_EMAIL_BODY_COMPANY", "INPUT_EMAIL_BODY_CONTACT",
                            "INPUT_EMAIL_BODY_ADVISE"})
        html += text(QString::fromLatin1(key)) + blank;
    return html;
}

QList<MailComposer::Attachment> EmailContent::attachments(const QVariantMap &request,
                                                          const QString &documentsFolder)
{
    const QString path = request.value(QStringLiteral("path")).toString();
    // The size test also covers a missing file, for which QFileInfo::size() gives 0.
    if (!request.value(QStringLiteral("active")).toBool() || path.isEmpty() ||
        !isInside(path, documentsFolder) || QFileInfo(path).size() <= 0)
        return {};
    return {{path, QStringLiteral("report")}};
}
