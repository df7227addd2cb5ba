#pragma once

#include "app/StartupGate.h"
#include "events/GlobalEvent.h"
#include "viewcontroller/MainView.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>

class BubbleController;
class DialogModule;
class FrameClock;
class Email;
class ImagePackageLoader;
class NetworkInformation;
class QQuickView;
class QQuickWindow;
class localeController;

namespace qv
{

// The app's entry class: creates the core services, waits at the start-up gate for the language
// bundles, the network module and the GPU context, then lays out and starts the 2D UI on the one
// window that the 3D bubble view shares, and runs the app's only frame loop. The bubble view itself is
// its own controller, which the entry class makes and drives.
class main : public QObject
{
    Q_OBJECT
public:
    // The platform (Device, dialogs, mail composer) must be installed before.
    explicit main(QObject *parent = nullptr);
    ~main() override;

    QQuickWindow *window() const;
    MainView *rootView() const { return _mainView; }
    BubbleController *bubble() const { return _bubble; }
    bool isSetUp() const { return _setUp; }
    bool isActive() const { return _active; }

    // The shared surface's notice that its GPU context exists; tests call it to play that notice.
    void contextCreated_Handler();

private:
    void loadingComplete();
    void languagePackageLoadComplete_Handler(GlobalEvent &event);
    void networkDataComplete_Handler(GlobalEvent &event);
    void setUp();
    void frame_Handler();
    void pollOrientation();
    void orientationChanging_Handler(const QString &orientation);
    void deactivate_Handler();
    void activate_Handler();
    void startFrameLoop();
    bool isAndroid() const;

    StartupGate _gate;
    bool _setUp = false;
    bool _active = false;
    QString _lastOrientation = QStringLiteral("unknown");

    QQuickView *_window = nullptr;
    FrameClock *_frameClock = nullptr;
    QPointer<MainView> _mainView;

    BubbleController *_bubble = nullptr;
    // Read on the render thread when the GPU context is made.
    std::atomic<int> _maxTextureSide{4096};

    DialogModule *_dialog = nullptr;
    Email *_email = nullptr;
    NetworkInformation *_network = nullptr;
    localeController *_locale = nullptr;
    ImagePackageLoader *_imageLoader = nullptr;
};

} // namespace qv
