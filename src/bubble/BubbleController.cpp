/*
 * Builds the 3D view, swaps panorama pictures in and out, and routes taps, orders and scanner
 * replies to the tool that currentBtn names. init3DView comes first; then a show event starts a
 * PictureLoader, whose completion builds the sphere and opens the tools, and a hide event takes
 * all of that down again. Two flags steer the input: showPanorama is true from the end of a build
 * to the hide, and btnLock is set while a Distance tap waits for the scanner's point.
 */
#include "bubble/BubbleController.h"

#include "bubble/BubbleScene.h"
#include "bubble/PictureLoader.h"
#include "bubble/QvsRequests.h"
#include "bubble/ZoomSteps.h"
#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/Tween.h"

#include <QQmlComponent>
#include <QQuickWindow>

namespace
{
DynamicConfig *config()
{
    return DynamicConfig::instance();
}

GlobalEventDispatcher *bus()
{
    return GlobalEventDispatcher::instance();
}
} // namespace

BubbleController::BubbleController(QQuickWindow *window, QObject *parent)
    : BubbleTools(parent), _window(window)
{
    _context.owner = this;
    // The tools know only the context; this turns their reports about the undo button into the
    // controller's own signal.
    _context.undoVisible = [this](bool visible) { Q_EMIT undoVisible(visible); };
}

BubbleController::~BubbleController()
{
    bus()->removeAllListeners(this);
}

void BubbleController::init3DView(QQmlEngine *engine, int maxTextureSide)
{
    _maxTextureSide = maxTextureSide;
    _sceneView = new BubbleScene(this);
    _sceneView->setMaxTextureSide(_maxTextureSide);
    _context.scene = _sceneView;
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qv/bubble/BubbleView3D.qml")));
    QObject *object = component.createWithInitialProperties(
        {{QStringLiteral("scene"), QVariant::fromValue<QObject *>(_sceneView)}});
    // The cast gives null both when creation failed and when the root is no QQuickItem; in the
    // second case the object exists and has to be deleted here.
    _view3D = qobject_cast<QQuickItem *>(object);
    if (!_view3D) {
        qWarning() << "qv: cannot build the 3D view:" << component.errorString();
        delete object;
        return;
    }
    // Below the 2D root, which is made later and so stacks above it.
    _view3D->setParent(_window->contentItem());
    // setParent only settles ownership; the view is drawn and receives input through its parent
    // item.
    _view3D->setParentItem(_window->contentItem());
    _sceneView->setView(_view3D);
    // The 3D view takes no keys: held by it, the focus would keep Back and Menu from the app.
    _view3D->setActiveFocusOnTab(false);
    _view3D->setFocus(false);
    // Over the 3D view, so that every item of the 2D UI, made later, lies above it.
    _pointer = new BubblePointer(_view3D);
    _pointer->setScene(_sceneView);
    _pointer->setTapHandler([this](QPointF pointer) { touchObject_Handler(pointer); });
    // An item does not take its parent's size by itself. The first fill() copies the present size,
    // the two signals carry later ones, such as the stage size set during set-up.
    const auto fill = [this] { _pointer->setSize(_view3D->size()); };
    connect(_view3D, &QQuickItem::widthChanged, _pointer, fill);
    connect(_view3D, &QQuickItem::heightChanged, _pointer, fill);
    fill();
    connect(_window, &QQuickWindow::activeFocusItemChanged, this, &BubbleController::keepFocusOutOfView3D,
            Qt::UniqueConnection);
}

void BubbleController::keepFocusOutOfView3D()
{
    QQuickItem *focus = _window->activeFocusItem();
    // isAncestorOf does not count the item itself, so focus on the view needs its own comparison.
    if (!_view3D || !focus || (focus != _view3D && !_view3D->isAncestorOf(focus)))
        return;
    focus->setFocus(false);
    _view3D->setFocus(false);
}

void BubbleController::listenForPanorama()
{
    bus()->addEventListener(GlobalEvent::PANORAMA_SHOW, this, &BubbleController::showPanorama_Handler);
    bus()->addEventListener(GlobalEvent::PANORAMA_HIDE, this, &BubbleController::hidePanorama_Handler);
}

void BubbleController::frameStep()
{
    // showPanorama turns true only after completeHandler has found a _view3D, and _pointer is made
    // together with that view, so no null check is needed.
    if (showPanorama)
        _pointer->onEnterFrame();
}

void BubbleController::showPanorama_Handler(GlobalEvent &event)
{
    // Each picture starts with "Move", under which a tap reaches no tool until an order chooses
    // one.
    currentBtn = QStringLiteral("Move");
    showPanorama = false;
    if (_sceneView)
        _sceneView->hideView();
    // A second picture before a hide replaces the first: its sphere, picture and listeners go.
    if (_sceneView && _sceneView->isBuilt()) {
        // Called directly and not sent over the bus, so other listeners do not take the
        // replacement for a real hide.
        GlobalEvent hide(GlobalEvent::PANORAMA_HIDE);
        hidePanorama_Handler(hide);
    }
    // Still set here when the earlier picture has not finished loading. Deleting the loader also
    // ends its connection, so that picture cannot complete over the new one.
    delete preloader;
    preloader = new PictureLoader(this);
    connect(preloader, &PictureLoader::complete, this, &BubbleController::completeHandler);
    preloader->load(QUrl(event.value(QStringLiteral("source")).toString()), _maxTextureSide);
}

void BubbleController::completeHandler()
{
    if (!_sceneView || !_view3D || !preloader)
        return;
    btnLock = false;
    auto *statusBar = qobject_cast<QQuickItem *>(config()->object(QStringLiteral("slideDown")));
    _pointer->listenForTouches(true, statusBar ? statusBar->height() : 0);
    // The sphere must be built before initObjects shows it, and the tools must listen before the
    // labels are requested, or the answer could find no listener.
    initMaterials();
    initObjects();
    listenForTools(true);
    BubbleToolContext::sendQvs(QvsRequests::labels(config()->scannerData()));
}

void BubbleController::initMaterials()
{
    _sceneView->setMaxTextureSide(_maxTextureSide);
    // fromRgb ignores the alpha bits, so a plain 0x00FF00 gives an opaque green. A missing value
    // converts to 0, which is black.
    const QColor activeColor =
        QColor::fromRgb(QRgb(config()->getValue(QStringLiteral("activeColor")).toUInt()));
    _sceneView->build(preloader->texture(), activeColor);
}

void BubbleController::initObjects()
{
    _distance.clear();
    // The tool gets the loader's texture, not the scene's, as the clean picture it restores after
    // painting.
    _area.begin(preloader->texture());
    _mark.begin();
    showPanorama = true;
    _sceneView->showView();
}

// Also runs when no picture was completed or no 3D view exists, hence the null checks. The scene
// is cleared before the tools, which then only have to forget their entries.
void BubbleController::hidePanorama_Handler(GlobalEvent &)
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
    _distance.clear();
    _area.clear();
    _mark.clear();
    if (_pointer)
        _pointer->listenForTouches(false);
}

// --- the tools -------------------------------------------------------------------------------

void BubbleController::listenForTools(bool listen)
{
    auto *b = bus();
    // Listening lasts only as long as a picture is up, so a scanner reply that comes after the
    // hide does not reach the tools.
    if (listen) {
        b->addEventListener(GlobalEvent::SCANNER_UPDATE_POINT, this,
                            &BubbleController::panoramaPoint_Handler);
        b->addEventListener(GlobalEvent::SCANNER_UPDATE_LABEL, this,
                            &BubbleController::panoramaLabel_Handler);
        b->addEventListener(GlobalEvent::DIALOG_CLOSE_DIALOG_INPUT, this,
                            &BubbleController::dialogInputClose_Handler);
    } else {
        b->removeEventListener(GlobalEvent::SCANNER_UPDATE_POINT, this,
                               &BubbleController::panoramaPoint_Handler);
        b->removeEventListener(GlobalEvent::SCANNER_UPDATE_LABEL, this,
                               &BubbleController::panoramaLabel_Handler);
        b->removeEventListener(GlobalEvent::DIALOG_CLOSE_DIALOG_INPUT, this,
                               &BubbleController::dialogInputClose_Handler);
    }
}

void BubbleController::panoramaOrder_Handler(const QString &order)
{
    // Orders count from the end of a build to the hide, as the scanner's answers do.
    if (!showPanorama)
        return;
    if (order == QLatin1String("Move")) {
        currentBtn = order;
        Q_EMIT undoVisible(false);
        return;
    }
    // Zoom orders leave currentBtn alone, so the chosen tool stays active. The target is worked
    // out from the zoom reached at this moment, also in the middle of a running tween.
    if (const auto zoom = ZoomSteps::target(order, _sceneView->zoom()))
        animateCamera(*zoom);
    else if (order == QLatin1String("Distance") || order == QLatin1String("Mark") ||
             order == QLatin1String("AreaZoom"))
        chooseTool(order);
}

void BubbleController::animateCamera(double zoom)
{
    // The tween takes over from a running one, from the value reached so far; every step sets the lens.
    Tween::Vars vars;
    vars.easing = QEasingCurve(QEasingCurve::OutQuad);
    Tween::to(_sceneView, ZoomSteps::SECONDS, {{QStringLiteral("zoom"), zoom}}, vars);
}

void BubbleController::chooseTool(const QString &order)
{
    // Choosing the active tool again confirms the area for "AreaZoom" and does nothing for the
    // other two.
    if (order == currentBtn) {
        if (order == QLatin1String("AreaZoom"))
            _area.confirmArea();
        return;
    }
    currentBtn = order;
    if (order == QLatin1String("Distance"))
        _distance.chosen();
    else if (order == QLatin1String("Mark"))
        _mark.chosen();
    else
        _area.chosen();
}

void BubbleController::panoramaPoint_Handler(GlobalEvent &)
{
    // Unlocked before the point is looked at: a reply without a point must free the next Distance
    // tap too.
    btnLock = false;
    const std::optional<QvsPoint> &point = config()->scannerData().qvs.point;
    if (!point)
        return;
    if (currentBtn == QLatin1String("Distance"))
        _distance.pointReply(*point);
    else if (currentBtn == QLatin1String("Mark"))
        _mark.pointReply(*point);
}

void BubbleController::panoramaLabel_Handler(GlobalEvent &)
{
    // Labels go to the mark tool whichever tool is chosen, because they are requested as soon as
    // the picture is built, when "Move" is still the usual state.
    _mark.panoramaLabel_Handler(config()->scannerData().qvs.labels);
    // Stored labels can be taken back too: the button shows them as soon as they are in.
    if (currentBtn == QLatin1String("Mark") && !_mark.labels().isEmpty())
        Q_EMIT undoVisible(true);
}

void BubbleController::dialogInputClose_Handler(GlobalEvent &event)
{
    _mark.dialogInputClose_Handler(event.value(QStringLiteral("show")).toBool(),
                                   event.value(QStringLiteral("text")).toString());
}

void BubbleController::undoClick_Handler()
{
    if (!showPanorama)
        return;
    if (currentBtn == QLatin1String("Distance")) {
        // While a tap waits for its point, Distance undo is ignored, so the reply still finds the
        // entry it belongs to.
        if (!btnLock)
            _distance.undo();
    } else if (currentBtn == QLatin1String("Mark")) {
        _mark.undo();
    } else if (currentBtn == QLatin1String("AreaZoom")) {
        _area.undo();
    }
}

void BubbleController::touchObject_Handler(QPointF pointer)
{
    if (!showPanorama || !_view3D)
        return;
    // Picking needs view coordinates: with the view at y 40, a tap at (100, 240) in the window
    // becomes (100, 200). tapCounts gets the unmapped point, and is asked only when the sphere was
    // hit.
    const QPointF inView = _view3D->mapFromScene(pointer);
    const auto hit = _sceneView->pick(inView, _view3D->size());
    if (!hit || !_pointer->tapCounts(pointer, btnLock))
        return;
    if (currentBtn == QLatin1String("Distance")) {
        // Only Distance sets the lock, which panoramaPoint_Handler or the next completed picture
        // releases.
        _distance.addHotspots(*hit);
        btnLock = true;
    } else if (currentBtn == QLatin1String("Mark")) {
        _mark.tap(*hit);
    } else if (currentBtn == QLatin1String("AreaZoom")) {
        _area.addAreaPoint(*hit);
    }
}
