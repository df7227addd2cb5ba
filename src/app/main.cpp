#include "app/main.h"

#include "app/FrameClock.h"
#include "app/StartupGate.h"
#include "app/StartupLayout.h"
#include "bubble/BubbleController.h"
#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "dialog/DialogModule.h"
#include "email/Email.h"
#include "kit/LookLoader.h"
#include "kit/Tween.h"
#include "loader/IconImageProvider.h"
#include "loader/ImagePackageLoader.h"
#include "locale/localeController.h"
#include "network/NetworkInformation.h"
#include "platform/Device.h"
#include "platform/desktop/AppWindow.h"
#include "viewcontroller/MainView.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickView>

namespace
{
const QString kAndroidPackageId = QStringLiteral("org.example.qv");
const QColor kClearColor(0xDA, 0xE0, 0xE3);

Device *device()
{
    Device *device = Device::instance();
    if (!device)
        qFatal("qv: no platform installed (Device::setInstance was never called)");
    return device;
}

DynamicConfig *config()
{
    return DynamicConfig::instance();
}
} // namespace

namespace qv
{

main::main(QObject *parent) : QObject(parent)
{
    // The stock look of unstyled controls; any other style limits what our styles may change.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    MainView::registerFonts();
    // Glyphs hinted to the pixel grid in grey: distance fields blur small text and sub-pixel
    // antialiasing leaves colour fringes on a desktop screen.
    QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);
    QFont appFont = QGuiApplication::font();
    appFont.setStyleStrategy(QFont::NoSubpixelAntialias);
    QGuiApplication::setFont(appFont);

    device()->keepRunningInBackground();
    // The screens' fades hide what they fade out.
    Tween::setFadeAndHideEnabled(true);

    // One window, content at the top left, one unit per pixel (the platform's scaling is switched off
    // before the application object exists).
    _window = new QQuickView;
    _window->setTitle(QStringLiteral("qv"));
    _window->setMinimumSize(device()->windowSize());
    _window->setMaximumSize(device()->windowSize());
    _window->resize(device()->windowSize());
    _window->engine()->addImageProvider(QStringLiteral("icon"), new IconImageProvider);
    LookLoader::setEngine(_window->engine());
    AppWindow::setWindow(_window);
    device()->followWindow(_window);
    _frameClock = new FrameClock(_window, this);
    _bubble = new BubbleController(_window, this);
    connect(_frameClock, &FrameClock::tick, this, &main::frame_Handler);

    connect(device(), &Device::orientationChanging, this, &main::orientationChanging_Handler);
    auto *bus = GlobalEventDispatcher::instance();
    bus->addEventListener(GlobalEvent::LANGUAGE_PACKAGE_LOAD_COMPLETE, this,
                          &main::languagePackageLoadComplete_Handler);
    bus->addEventListener(GlobalEvent::NETWORKDATA_COMPLETE, this, &main::networkDataComplete_Handler);
    QMetaObject::invokeMethod(this, &main::loadingComplete, Qt::QueuedConnection);
}

main::~main()
{
    auto *bus = GlobalEventDispatcher::instance();
    bus->removeAllListeners(this);
    // The services die with us; none of them may be called by the bus afterwards.
    for (const QObject *service : std::initializer_list<const QObject *>{_dialog, _email, _network, _locale,
                                                                         _imageLoader, _mainView.data()})
        if (service)
            bus->removeAllListeners(service);
    if (AppWindow::window() == _window)
        AppWindow::setWindow(nullptr);
    // The window hides as it goes: that is no deactivation, and we are half gone by then.
    if (Device *dev = Device::instance())
        dev->followWindow(nullptr);
    delete _window;
}

QQuickWindow *main::window() const
{
    return _window;
}

void main::loadingComplete()
{
    ScannerData &data = config()->scannerData();
    data.firstStart = true;
    data.socketFirstStart = true;

    _dialog = new DialogModule(this);
    _dialog->init();
    _email = new Email(this);
    _email->init();
    config()->setValue(QStringLiteral("globalDialog"), QVariant::fromValue<QObject *>(_dialog));

    // Raises "networkDataComplete" before it returns once the network-interface service is set up.
    _network = new NetworkInformation(this);
    _locale = new localeController(QLocale::system().uiLanguages(), this);
}

void main::languagePackageLoadComplete_Handler(GlobalEvent &)
{
    GlobalEventDispatcher::instance()->removeEventListener(GlobalEvent::LANGUAGE_PACKAGE_LOAD_COMPLETE, this,
                                                           &main::languagePackageLoadComplete_Handler);
    if (_gate.open(StartupGate::LanguageBundles))
        setUp();
}

void main::networkDataComplete_Handler(GlobalEvent &)
{
    GlobalEventDispatcher::instance()->removeEventListener(GlobalEvent::NETWORKDATA_COMPLETE, this,
                                                           &main::networkDataComplete_Handler);
    // The surface's antialiasing (8 samples) is the 3D view's own (see BubbleView3D.qml): only the
    // 3D scene has edges that need it, and a multisampled window would pay for it on every 2D frame.
    _window->setColor(kClearColor);
    // The render thread may raise it; the 3D set-up belongs on ours. The texture limit is read
    // there, where the context is current.
    connect(
        _window, &QQuickWindow::sceneGraphInitialized, this,
        [this] {
            if (QOpenGLContext *context = QOpenGLContext::currentContext()) {
                GLint side = 0;
                context->functions()->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
                if (side > 0)
                    _maxTextureSide = side;
            }
        },
        Qt::DirectConnection);
    connect(_window, &QQuickWindow::sceneGraphInitialized, this, &main::contextCreated_Handler,
            Qt::QueuedConnection);
    connect(_window, &QQuickWindow::sceneGraphError, this,
            [](QQuickWindow::SceneGraphError, const QString &message) {
                qCritical() << "qv: no GPU surface:" << message;
            });
    _window->show();
    if (_gate.open(StartupGate::NetworkModule))
        setUp();
}

void main::contextCreated_Handler()
{
    if (_gate.isOpen(StartupGate::GpuContext))
        return;
    _bubble->init3DView(_window->engine(), _maxTextureSide.load());
    if (_gate.open(StartupGate::GpuContext))
        setUp();
}

void main::setUp()
{
    _setUp = true;
    Device *dev = device();
    const auto facts = StartupLayout::platformFacts(dev->manufacturer(), dev->osText(), dev->androidOsName(),
                                                    dev->androidOsVersion(), kAndroidPackageId);
    config()->setValue(QStringLiteral("appRootDirName"), facts.appRootDirName);
    config()->setValue(QStringLiteral("appMan"), facts.appMan);
    config()->setValue(QStringLiteral("appOS"), facts.appOS);

    const int width = _window->width();
    config()->setValue(QStringLiteral("StageWidth"), width);

    // Qt Quick rebuilds its own GPU resources after a lost context.
    const int offset = StartupLayout::ios7Fix(dev->osText());
    config()->setValue(QStringLiteral("ios7Fix"), offset);
    const int height = _window->height() - offset;
    config()->setValue(QStringLiteral("StageHeight"), height);

    const QRectF stage(0, offset, width, height);
    if (QQuickItem *view3D = _bubble->view3D()) {
        view3D->setPosition(stage.topLeft());
        view3D->setSize(stage.size());
    }

    _mainView = new MainView(_window->contentItem());
    QQmlEngine::setContextForObject(_mainView, _window->engine()->rootContext());
    _mainView->setBubbleTools(_bubble);
    _mainView->setPosition(stage.topLeft());
    _mainView->setSize(stage.size());

    // The 2D stage and its view port have the same size, so the content scale factor is 1.
    config()->setValue(QStringLiteral("scale"), StartupLayout::layoutScale(dev->dpi(), 1.0, dev->isTablet()));

    startFrameLoop();
    _bubble->listenForPanorama();
    _imageLoader = new ImagePackageLoader(this);
    connect(dev, &Device::deactivated, this, &main::deactivate_Handler);
    connect(dev, &Device::activated, this, &main::activate_Handler);
}

// Runs once per display frame but draws nothing itself: Qt Quick draws a frame only when something on
// screen changed, and the 3D view only while it is shown and its scene changes. A step that must be
// seen in the next frame changes the scene (or calls the window's update()); nothing draws on a timer.
void main::frame_Handler()
{
    pollOrientation();
    _bubble->frameStep();
}

void main::pollOrientation()
{
    const QString orientation = device()->orientation();
    if (orientation == _lastOrientation)
        return;
    config()->setValue(QStringLiteral("StageOrientation"), orientation);
    GlobalEventDispatcher::instance()->dispatchEvent(
        GlobalEvent::APP_CHANGE_ROTATION, QVariantMap{{QStringLiteral("orientation"), orientation}});
    _lastOrientation = orientation;
}

void main::orientationChanging_Handler(const QString &orientation)
{
    device()->keepDefaultOrientation();
    config()->setValue(QStringLiteral("StageOrientation"), orientation);
    GlobalEventDispatcher::instance()->dispatchEvent(
        GlobalEvent::APP_CHANGE_ROTATION, QVariantMap{{QStringLiteral("orientation"), orientation}});
}

void main::deactivate_Handler()
{
    if (!_active)
        return;
    if (!isAndroid())
        GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::APP_BACKGROUND_TRUE);
    _active = false;
    _frameClock->stop();
}

void main::activate_Handler()
{
    // A second "activate" would make the network module count a return that never happened.
    if (_active)
        return;
    if (!isAndroid())
        GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::APP_BACKGROUND_FALSE);
    startFrameLoop();
}

void main::startFrameLoop()
{
    _active = true;
    _frameClock->start();
}

bool main::isAndroid() const
{
    return device()->manufacturer() == StartupLayout::ANDROID_MANUFACTURER;
}

} // namespace qv
