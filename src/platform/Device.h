#pragma once

#include <QObject>
#include <QSize>
#include <QString>

class QWindow;

// Facts and notices of the device the app runs on: what the start-up derives the layout from, the
// device's orientation, and the app going to and coming back from the background.
class Device : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    static Device *instance();
    static void setInstance(Device *device);

    // "Android Linux" on Android; the platform's own text elsewhere.
    virtual QString manufacturer() const = 0;
    // On iOS a 10-character prefix, then the version ("iPhone OS 7.1.2").
    virtual QString osText() const = 0;
    // What the Android device-information service reports.
    virtual QString androidOsName() const = 0;
    virtual QString androidOsVersion() const = 0;
    virtual double dpi() const = 0;
    virtual bool isTablet() const = 0;
    // The size of the app's window in pixels.
    virtual QSize windowSize() const = 0;
    // "default", "rotatedLeft", "rotatedRight", "upsideDown" or "unknown" (lying flat).
    virtual QString orientation() const = 0;

    virtual void keepRunningInBackground() = 0;
    // The app's window, for platforms where hiding it is how the app leaves for the background.
    // nullptr follows none: a window hides as it is destroyed, which is no trip to the background.
    virtual void followWindow(QWindow *) {}
    // The screen never turns with the device; this undoes a turn the platform was about to make.
    virtual void keepDefaultOrientation() = 0;

Q_SIGNALS:
    // The platform is about to turn the screen to `orientation`.
    void orientationChanging(const QString &orientation);
    void deactivated();
    void activated();
};
