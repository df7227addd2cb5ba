#pragma once

#include <QString>

#include <optional>

// A number the scanner sent as text; none when the text is no finite number.
std::optional<double> scannerNumber(const QString &text);
