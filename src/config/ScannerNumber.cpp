/*
 * Reads a text as a number and reports failure as an empty optional, so 0 remains a real value.
 */
#include "config/ScannerNumber.h"

#include <cmath>

std::optional<double> scannerNumber(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok); // surrounding white space is ignored
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}
