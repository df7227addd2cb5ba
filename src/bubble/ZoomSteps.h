#pragma once

#include <QString>

#include <optional>

// The zoom tools' steps of the lens's field of view (degrees).
namespace ZoomSteps
{
inline constexpr double START = 110;
inline constexpr double STEP = 10;
inline constexpr double SECONDS = 0.5;

// Where a "ZoomIn" or "ZoomOut" from `zoom` goes; none for other orders and at the limits.
std::optional<double> target(const QString &order, double zoom);
} // namespace ZoomSteps
