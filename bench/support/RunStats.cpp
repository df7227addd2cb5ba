/*
 * Sums up runs by sorting a private copy, so the caller's list keeps its order; no runs give
 * zeros.
 */
#include "RunStats.h"

#include <algorithm>

RunStats RunStats::of(QList<double> values)
{
    if (values.isEmpty())
        return {};
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    // For 1, 2, 4, 8 this averages indexes 1 and 2, giving 3.
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.first(), median, values.last()};
}

QString RunStats::text(int decimals, const char *unit) const
{
    return QStringLiteral("%1 / %2 / %3 %4")
        .arg(min, 0, 'f', decimals)
        .arg(median, 0, 'f', decimals)
        .arg(max, 0, 'f', decimals)
        .arg(QLatin1String(unit));
}
