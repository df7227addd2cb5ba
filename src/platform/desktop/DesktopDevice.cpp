/*
 * Answers questions about the device from the desktop settings, and turns desktop events into the
 * notices a phone would give. Function keys and turns of the screen both end in setOrientation,
 * application states and the followed window's visibility both end in setInBackground; these two
 * keep the last state and emit only on a change. The settings have to be in force before
 * construction, because the starting orientation is copied then, while the other facts are read
 * from them at every call.
 */
#include "platform/desktop/DesktopDevice.h"

#include "platform/AppSettings.h"

#include <QKeyEvent>
#include <QScreen>
#include <QSysInfo>
#include <QWindow>

DesktopDevice::DesktopDevice(QObject *parent)
    : Device(parent), _orientation(AppSettings::current().orientation)
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            &DesktopDevice::applicationStateChanged);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::orientationChanged, this, &DesktopDevice::screenOrientationChanged);
    // Installed on the application object, the filter sees the events of every object, so the
    // orientation keys work whichever window has the focus.
    qGuiApp->installEventFilter(this);
}

QString DesktopDevice::orientationOfKey(int key)
{
    switch (key) {
    case Qt::Key_F5:
        return QStringLiteral("default");
    case Qt::Key_F6:
        return QStringLiteral("rotatedLeft");
    case Qt::Key_F7:
        return QStringLiteral("rotatedRight");
    case Qt::Key_F8:
        return QStringLiteral("upsideDown");
    case Qt::Key_F9:
        return QStringLiteral("unknown");
    default:
        return QString();
    }
}

bool DesktopDevice::eventFilter(QObject *watched, QEvent *event)
{
    // Every window's key press passes the application first; only the window's own counts once.
    if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
        const QString orientation = orientationOfKey(static_cast<QKeyEvent *>(event)->key());
        if (!orientation.isEmpty()) {
            setOrientation(orientation);
            // Swallowed even when the orientation is already the current one, so a press of F5 to
            // F9 does not reach the window.
            return true;
        }
    }
    return Device::eventFilter(watched, event);
}

QString DesktopDevice::manufacturer() const
{
    const QString &text = AppSettings::current().manufacturer;
    return text.isEmpty() ? QSysInfo::kernelType() : text;
}

QString DesktopDevice::osText() const
{
    const QString &text = AppSettings::current().osText;
    return text.isEmpty() ? QSysInfo::prettyProductName() : text;
}

QString DesktopDevice::androidOsName() const
{
    const QString &text = AppSettings::current().androidOsName;
    return text.isEmpty() ? QSysInfo::productType() : text;
}

QString DesktopDevice::androidOsVersion() const
{
    const QString &text = AppSettings::current().androidOsVersion;
    return text.isEmpty() ? QSysInfo::productVersion() : text;
}

double DesktopDevice::dpi() const
{
    return AppSettings::current().dpi;
}

bool DesktopDevice::isTablet() const
{
    return AppSettings::current().device == AppSettings::DeviceKind::Tablet;
}

QSize DesktopDevice::windowSize() const
{
    return AppSettings::current().window;
}

QString DesktopDevice::orientation() const
{
    return _orientation;
}

void DesktopDevice::setOrientation(const QString &orientation)
{
    if (orientation == _orientation)
        return;
    // Stored before the signal, so a slot that calls orientation() already gets the new value.
    _orientation = orientation;
    Q_EMIT orientationChanging(orientation);
}

void DesktopDevice::applicationStateChanged(Qt::ApplicationState state)
{
    const bool background = state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden;
    // Inactive is a focus change on a desktop, not a trip to the background.
    if (state == Qt::ApplicationInactive)
        return;
    setInBackground(background);
}

void DesktopDevice::followWindow(QWindow *window)
{
    // The stored handle keeps at most one window followed; on the first call it is empty and
    // disconnecting it does nothing.
    disconnect(_windowVisibility);
    if (!window)
        return;
    _windowVisibility =
        connect(window, &QWindow::visibilityChanged, this, [this](QWindow::Visibility visibility) {
            setInBackground(visibility == QWindow::Minimized || visibility == QWindow::Hidden);
        });
}

void DesktopDevice::setInBackground(bool background)
{
    // Minimising can be told twice, by the window's visibility and by the application state; the
    // second report finds the flag already set and emits nothing.
    if (background == _inBackground)
        return;
    _inBackground = background;
    if (background)
        Q_EMIT deactivated();
    else
        Q_EMIT activated();
}

void DesktopDevice::screenOrientationChanged(Qt::ScreenOrientation orientation)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The angle is counted from the panel's native orientation: on a natively landscape panel,
    // landscape gives 0 and so "default", inverted landscape gives 180 and so "upsideDown".
    switch (screen->angleBetween(screen->nativeOrientation(), orientation)) {
    case 0:
        setOrientation(QStringLiteral("default"));
        break;
    case 90:
        setOrientation(QStringLiteral("rotatedRight"));
        break;
    case 180:
        setOrientation(QStringLiteral("upsideDown"));
        break;
    case 270:
        setOrientation(QStringLiteral("rotatedLeft"));
        break;
    default:
        break;
    }
}
