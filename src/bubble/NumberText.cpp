#include "bubble/NumberText.h"

#include <cmath>

namespace NumberText
{
QString forceDigits(double value)
{
    // The tolerance keeps decimal halves such as 12.3455 (stored a hair below) rounding upward.
    const long long thousandths = std::llround(std::floor(value * 1000 + 0.5 + 1e-7));
    const long long magnitude = thousandths < 0 ? -thousandths : thousandths;
    QString decimals = QStringLiteral("%1").arg(magnitude % 1000, 3, 10, QLatin1Char('0'));
    if (decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    return (thousandths < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 1000) +
           QLatin1Char('.') + decimals;
}
} // namespace NumberText
