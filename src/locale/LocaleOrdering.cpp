/*
 * Builds the locale chain by comparing only the language part of each name.
 */
#include "locale/LocaleOrdering.h"

#include <QRegularExpression>

namespace
{
// "de_DE", "de-AT" and "DE" all give "de".
QString languageOf(const QString &locale)
{
    static const QRegularExpression separator(QStringLiteral("[-_.@]"));
    return locale.section(separator, 0, 0).toLower();
}
} // namespace

QStringList orderLocales(const QStringList &supported, const QStringList &preferences,
                         const QString &fallback)
{
    QStringList chain;
    for (const QString &preference : preferences) {
        const QString language = languageOf(preference);
        if (language.isEmpty())
            continue;
        for (const QString &locale : supported) {
            // Preferences "de-AT" and "de" both find "de_DE", but the second adds nothing; with
            // fallback "en_US" the chain is "de_DE", "en_US".
            if (languageOf(locale) == language && !chain.contains(locale)) {
                chain.append(locale);
                break;
            }
        }
    }
    if (!chain.contains(fallback))
        chain.append(fallback);
    return chain;
}
