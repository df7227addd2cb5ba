#include "app/main.h"

#include "app/FrameClock.h"
#include "app/StartupGate.h"
#include "app/StartupLayout.h"
#include "bubble/BubbleScene.h"
#include "bubble/PictureLoader.h"
#include "bubble/QvsRequests.h"
#include "bubble/ZoomSteps.h"
#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "dialog/DialogModule.h"
#include "email/Email.h"
#include "kit/Drawer.h"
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
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQmlComponent>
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

GlobalEventDispatcher *bus()
{
    return GlobalEventDispatcher::instance();
}

QQuickItem *registryItem(const QString &slot)
{
    return qobject_cast<QQuickItem *>(config()->object(slot));
}

// The touch-down and release of the primary pointer, and where it is, in window pixels.
struct PointerReport {
    enum Kind { None, Down, Move, Up } kind = None;
    QPointF position;
};

PointerReport pointerReport(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Touches come as touch events too; their synthesized mouse events would count twice.
        if (mouse->source() != Qt::MouseEventNotSynthesized)
            return {};
        const auto kind = event->type() == QEvent::MouseButtonPress ? PointerReport::Down
                          : event->type() == QEvent::MouseMove      ? PointerReport::Move
                                                                    : PointerReport::Up;
        return {kind, mouse->scenePosition()};
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        auto *touch = static_cast<QTouchEvent *>(event);
        if (touch->points().isEmpty())
            return {};
        const auto kind = event->type() == QEvent::TouchBegin ? PointerReport::Down
                          : event->type() == QEvent::TouchEnd ? PointerReport::Up
                                                              : PointerReport::Move;
        return {kind, touch->points().first().scenePosition()};
    }
    default:
        return {};
    }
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
    if (_window)
        _window->removeEventFilter(this);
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
    init3DView();
    if (_gate.open(StartupGate::GpuContext))
        setUp();
}

void main::init3DView()
{
    _sceneView = new BubbleScene(this);
    _sceneView->setMaxTextureSide(_maxTextureSide.load());
    QQmlComponent component(_window->engine(), QUrl(QStringLiteral("qrc:/qv/bubble/BubbleView3D.qml")));
    QObject *object = component.createWithInitialProperties(
        {{QStringLiteral("scene"), QVariant::fromValue<QObject *>(_sceneView)}});
    _view3D = qobject_cast<QQuickItem *>(object);
    if (!_view3D) {
        qWarning() << "qv: cannot build the 3D view:" << component.errorString();
        delete object;
        return;
    }
    // Below the 2D root, which is made later and so stacks above it.
    _view3D->setParent(_window->contentItem());
    _view3D->setParentItem(_window->contentItem());
    _sceneView->setView(_view3D);
    // The 3D view takes no keys: held by it, the focus would keep Back and Menu from the app.
    _view3D->setActiveFocusOnTab(false);
    _view3D->setFocus(false);
    connect(_window, &QQuickWindow::activeFocusItemChanged, this, &main::keepFocusOutOfView3D,
            Qt::UniqueConnection);
}

void main::keepFocusOutOfView3D()
{
    QQuickItem *focus = _window->activeFocusItem();
    if (!_view3D || !focus || (focus != _view3D && !_view3D->isAncestorOf(focus)))
        return;
    focus->setFocus(false);
    _view3D->setFocus(false);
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
    if (_view3D) {
        _view3D->setPosition(stage.topLeft());
        _view3D->setSize(stage.size());
    }

    _mainView = new MainView(_window->contentItem());
    QQmlEngine::setContextForObject(_mainView, _window->engine()->rootContext());
    _mainView->setPosition(stage.topLeft());
    _mainView->setSize(stage.size());

    // The 2D stage and its view port have the same size, so the content scale factor is 1.
    config()->setValue(QStringLiteral("scale"), StartupLayout::layoutScale(dev->dpi(), 1.0, dev->isTablet()));

    startFrameLoop();
    bus()->addEventListener(GlobalEvent::PANORAMA_SHOW, this, &main::showPanorama_Handler);
    bus()->addEventListener(GlobalEvent::PANORAMA_HIDE, this, &main::hidePanorama_Handler);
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
    if (showPanorama)
        onEnterFrame();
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

// --- the bubble view -------------------------------------------------------------------------

void main::showPanorama_Handler(GlobalEvent &event)
{
    currentBtn = QStringLiteral("Move");
    showPanorama = false;
    if (_sceneView)
        _sceneView->hideView();
    // A second picture before a hide replaces the first: its sphere, picture and listeners go.
    if (_sceneView && _sceneView->isBuilt()) {
        GlobalEvent hide(GlobalEvent::PANORAMA_HIDE);
        hidePanorama_Handler(hide);
    }
    delete preloader;
    preloader = new PictureLoader(this);
    connect(preloader, &PictureLoader::complete, this, &main::completeHandler);
    preloader->load(QUrl(event.value(QStringLiteral("source")).toString()), _maxTextureSide.load());
}

void main::completeHandler()
{
    if (!_sceneView || !_view3D || !preloader)
        return;
    btnLock = false;
    listenForTouches(true);
    initMaterials();
    initObjects();
    if (auto *statusBar = registryItem(QStringLiteral("slideDown")))
        slideDownHeight = statusBar->height();
    listenForTools(true);
    sendQvs(QvsRequests::labels(config()->scannerData()));
}

void main::initMaterials()
{
    _sceneView->setMaxTextureSide(_maxTextureSide.load());
    const QColor activeColor =
        QColor::fromRgb(QRgb(config()->getValue(QStringLiteral("activeColor")).toUInt()));
    _sceneView->build(preloader->texture(), activeColor);
}

void main::initObjects()
{
    hotspotArray.clear();
    areaArray.clear();
    scanLabel.clear();
    _listsMade = true;
    _labelPending = false;
    showPanorama = true;
    _sceneView->showView();
}

void main::hidePanorama_Handler(GlobalEvent &)
{
    listenForTools(false);
    showPanorama = false;
    // Also abandons a picture still loading: it is never built.
    delete preloader;
    preloader = nullptr;
    if (_sceneView) {
        _sceneView->clear();
        _sceneView->hideView();
    }
    hotspotArray.clear();
    areaArray.clear();
    scanLabel.clear();
    _labelPending = false;
    listenForTouches(false);
}

void main::listenForTouches(bool listen)
{
    if (listen == _listeningForTouches)
        return;
    _listeningForTouches = listen;
    if (listen)
        _window->installEventFilter(this);
    else
        _window->removeEventFilter(this);
    _touch.onMouseUp();
}

bool main::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != _window || !showPanorama)
        return QObject::eventFilter(watched, event);
    const PointerReport report = pointerReport(event);
    switch (report.kind) {
    case PointerReport::Down:
        onMouseDown(report.position);
        break;
    case PointerReport::Move:
        _pointer = report.position;
        // The frame step turns the camera; a frame must come while the finger moves.
        if (_touch.mouseDown)
            _window->update();
        break;
    case PointerReport::Up:
        onMouseUp(report.position);
        break;
    case PointerReport::None:
        break;
    }
    // The 2D UI gets every touch as well.
    return QObject::eventFilter(watched, event);
}

BubbleTouch::Surroundings main::touchSurroundings() const
{
    BubbleTouch::Surroundings s;
    s.slideDownHeight = slideDownHeight;
    if (auto *statusBar = registryItem(QStringLiteral("slideDown")))
        s.statusBarY = statusBar->y();
    s.ios7Fix = config()->number(QStringLiteral("ios7Fix"));
    s.stageWidth = config()->number(QStringLiteral("StageWidth"));
    if (auto *toolDrawer = qobject_cast<Drawer *>(config()->object(QStringLiteral("slideRight")))) {
        s.toolDrawerOpen = toolDrawer->_open;
        s.toolDrawerWidth = toolDrawer->width();
    }
    if (auto *leftDrawer = qobject_cast<Drawer *>(config()->object(QStringLiteral("slideLeft"))))
        s.leftDrawerOpen = leftDrawer->_open;
    return s;
}

void main::onMouseDown(QPointF pointer)
{
    _pointer = pointer;
    _touch.onMouseDown(pointer, {_sceneView->pan(), _sceneView->tilt()}, touchSurroundings());
}

void main::onMouseUp(QPointF pointer)
{
    _pointer = pointer;
    // The camera follows the finger up to its release, also when no frame came since its last move.
    if (showPanorama)
        onEnterFrame();
    _touch.onMouseUp();
    touchObject_Handler(pointer);
}

void main::touchObject_Handler(QPointF pointer)
{
    if (!showPanorama || !_view3D)
        return;
    const QPointF inView = _view3D->mapFromScene(pointer);
    const auto hit = _sceneView->pick(inView, _view3D->size());
    if (!hit || !_touch.tapCounts(pointer, btnLock))
        return;
    if (currentBtn == QLatin1String("Distance")) {
        addHotspots(*hit);
    } else if (currentBtn == QLatin1String("Mark")) {
        const BubbleAngles::Angles angles = BubbleAngles::twoFace(hit->u, hit->v);
        LabelEntry entry;
        entry.azimuth = angles.azimuth;
        entry.elevation = angles.elevation;
        // A tap while the dialog is open replaces the pending label.
        if (_labelPending)
            scanLabel.removeLast();
        scanLabel.append(entry);
        _labelPending = true;
        bus()->dispatchEvent(GlobalEvent::DIALOG_SHOW_DIALOG_INPUT);
    } else if (currentBtn == QLatin1String("AreaZoom")) {
        addAreaPoint(*hit);
    }
}

void main::onEnterFrame()
{
    double statusBarY = 0;
    if (auto *statusBar = registryItem(QStringLiteral("slideDown")))
        statusBarY = statusBar->y();
    if (const auto angles = _touch.dragStep(_pointer, slideDownHeight, statusBarY))
        _sceneView->setOrbit(angles->pan, angles->tilt);
}

void main::panoramaOrder_Handler(GlobalEvent &event)
{
    const QString order = event.value(QStringLiteral("order")).toString();
    if (order == QLatin1String("Move")) {
        currentBtn = order;
        bus()->dispatchEvent(GlobalEvent::UNDO_VISIBLE, QVariantMap{{QStringLiteral("visible"), false}});
        return;
    }
    if (const auto zoom = ZoomSteps::target(order, _sceneView->zoom()))
        animateCamera(*zoom);
    else if (order == QLatin1String("Distance") || order == QLatin1String("Mark") ||
             order == QLatin1String("AreaZoom"))
        chooseTool(order);
}

void main::animateCamera(double zoom)
{
    // The tween takes over from a running one, from the value reached so far; every step sets the lens.
    Tween::Vars vars;
    vars.easing = QEasingCurve(QEasingCurve::OutQuad);
    Tween::to(_sceneView, ZoomSteps::SECONDS, {{QStringLiteral("zoom"), zoom}}, vars);
}

} // namespace qv
