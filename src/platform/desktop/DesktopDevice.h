#pragma once

#include "platform/Device.h"

#include <QGuiApplication>

class QScreen;

// The desktop playing a phone or a tablet: every fact comes from the desktop settings first and from
// the desktop itself where the settings leave it open. Only leaving the app (hidden, suspended) counts
// as deactivation: a window losing focus does not, since coming back makes the network module recount.
class DesktopDevice : public Device
{
    Q_OBJECT
public:
    explicit DesktopDevice(QObject *parent = nullptr);

    QString manufacturer() const override;
    QString osText() const override;
    QString androidOsName() const override;
    QString androidOsVersion() const override;
    double dpi() const override;
    bool isTablet() const override;
    QSize windowSize() const override;
    QString orientation() const override;

    void keepRunningInBackground() override {}
    // A desktop has no background of its own: the window minimised or hidden counts as leaving,
    // shown again as coming back.
    void followWindow(QWindow *window) override;
    void keepDefaultOrientation() override {}

    // Plays a turn of the device (desktop screens rarely turn on their own).
    void setOrientation(const QString &orientation);
    // The orientation a desktop key plays ("" for other keys): F5 default, F6 rotatedLeft,
    // F7 rotatedRight, F8 upsideDown, F9 unknown (lying flat).
    static QString orientationOfKey(int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applicationStateChanged(Qt::ApplicationState state);
    void setInBackground(bool background);
    void screenOrientationChanged(Qt::ScreenOrientation orientation);

    QString _orientation;
    bool _inBackground = false;
    QMetaObject::Connection _windowVisibility;
};
