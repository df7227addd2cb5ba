/*
 * Formats a moment with fixed numeric patterns; the command is put together from the two display
 * texts.
 */
#include "screens/ClockText.h"

namespace ClockText
{
QString dateText(const QDateTime &at)
{
    return at.toString(QStringLiteral("dd.MM.yyyy"));
}

QString timeText(const QDateTime &at)
{
    return at.toString(QStringLiteral("HH:mm:ss"));
}

// A time text of "17:05:09" becomes "17.05.09" here.
QString returnTimeCommand(const QDateTime &at)
{
    return QStringLiteral("-date ") + dateText(at) + QStringLiteral(" -time ") +
           timeText(at).replace(QLatin1Char(':'), QLatin1Char('.'));
}
} // namespace ClockText
