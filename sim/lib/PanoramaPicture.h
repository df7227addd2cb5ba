#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// An equirectangular test panorama: one colour per azimuth quadrant (lighter above the horizon), a
// grid every 30 degrees with the texture point (u, v) of each crossing written beside it, and the
// scan's name in each quadrant, so that a turned or mirrored picture shows at a glance. Text needs a
// QGuiApplication; without one the grid and colours are drawn alone.
namespace PanoramaPicture
{
QImage draw(const QSize &size, const QString &title);
}
