/*
 * Both limits are exclusive: from 30 a zoom in reaches 20, but from 20 it gives none.
 */
#include "bubble/ZoomSteps.h"

namespace ZoomSteps
{
std::optional<double> target(const QString &order, double zoom)
{
    if (order == QLatin1String("ZoomIn") && zoom - STEP > 10)
        return zoom - STEP;
    if (order == QLatin1String("ZoomOut") && zoom + STEP < 140)
        return zoom + STEP;
    return std::nullopt;
}
} // namespace ZoomSteps
