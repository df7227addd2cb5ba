#pragma once

#include <QSize>
#include <QString>

#include <memory>

namespace qv
{
class main;
}

// The whole app for the bubble benchmarks, in this process: its window at `window`, no scanner looked
// for anywhere but on a closed loopback port, its delays cut short. Call after the application object.
namespace BubbleApp
{
// The app with its screens built; none when it did not get that far.
std::unique_ptr<qv::main> start(const QSize &window);
// "panoramaShow" of a picture file, until the sphere is built (false when it never is).
bool show(qv::main &app, const QString &file);
// "panoramaHide", until the view is gone, and with it the picture's texture.
void hide(qv::main &app);
} // namespace BubbleApp
