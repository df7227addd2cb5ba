/*
 * Strips the prefix and separators first, then checks what is left, so only a bare international
 * number becomes a link.
 */
#include "screens/SupportPhoneLink.h"

#include <QRegularExpression>

QUrl SupportPhoneLink::fromText(const QString &text)
{
    QString number = text.trimmed();
    if (number.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
        number.remove(0, 4);
    number.remove(QRegularExpression(QStringLiteral("[\\s().-]")));
    static const QRegularExpression global(QStringLiteral("^\\+[0-9]{3,15}$"));
    // "030 1234" has no "+" and ends here.
    if (!global.match(number).hasMatch())
        return QUrl();
    return QUrl(QStringLiteral("tel:") + number);
}
