/*
 * Fetches a scan's preview picture, fades it in once it has loaded, and lets fingers and device
 * rotation change it. After the slide-in, insertElements() either orders the last scan's result or
 * starts the download at once. A finished download builds a container with the picture in it, and
 * the loaded picture then gets its size, its fades and its gestures. Dragging and turning act on
 * the container, pinching on the picture's own node. The slide-out removes the picture, so the
 * gesture and rotation handlers check their guarded pointers first.
 */
#include "screens/FlatviewScreen.h"

#include "config/DynamicConfig.h"
#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/Drawer.h"
#include "kit/GestureArea.h"
#include "kit/ItemTree.h"
#include "kit/ScreenHeader.h"
#include "kit/ScrollContainer.h"
#include "kit/Tween.h"
#include "locale/LocaleText.h"
#include "screens/PreviewDownload.h"

namespace
{
ScannerData &model()
{
    return DynamicConfig::instance()->scannerData();
}
} // namespace

FlatviewScreen::FlatviewScreen(QQuickItem *parent) : ScreenFrame(parent) {}

// A navigator torn down with the app deletes its screen without disposing it first.
FlatviewScreen::~FlatviewScreen()
{
    GlobalEventDispatcher::instance()->removeAllListeners(this);
}

double FlatviewScreen::stageWidth() const
{
    return DynamicConfig::instance()->number(QStringLiteral("StageWidth"));
}

double FlatviewScreen::stageHeight() const
{
    return DynamicConfig::instance()->number(QStringLiteral("StageHeight"));
}

void FlatviewScreen::initialize()
{
    ScreenFrame::initialize();
    header()->setTitle(localeText(QStringLiteral("LABEL_VIEWFLAT")));
    header()->setZ(1); // the picture may be dragged under the header
    // The content spans the screen, so the picture's positions are the screen's; it scrolls only after
    // a header drag has ended.
    _content = addChild(this, new ScrollContainer);
    _content->setSize(QSizeF(stageWidth(), stageHeight()));
    _content->setVerticalScrollEnabled(false);
    setDragScrollContainer(_content);
}

void FlatviewScreen::owner_transitionCompleteHandler()
{
    ScreenFrame::owner_transitionCompleteHandler();
    auto *bus = GlobalEventDispatcher::instance();
    // Both listeners stand before insertElements() sends an order or starts a download, so a reply
    // that comes at once still finds its handler.
    bus->addEventListener(GlobalEvent::SCANNER_DOWNLOAD_SCAN_COMPLETE, this,
                          &FlatviewScreen::downloadComplete_Handler);
    bus->addEventListener(GlobalEvent::SCANNER_LAST_SCAN, this, &FlatviewScreen::lastScan_Handler);
    insertElements();
}

void FlatviewScreen::owner_transitionStartHandler()
{
    ScreenFrame::owner_transitionStartHandler();
    removeChild(_picture.data());
}

void FlatviewScreen::insertElements()
{
    const ScannerData &d = model();
    // For the last scan the path is not known yet: the answer to this order reaches
    // lastScan_Handler(), which starts the download. A picked scan already has its drive and path
    // in the model.
    if (d.lastScan) {
        BusRequests::sendOrderSequence(QStringList{QStringLiteral("getScanResult")});
        return;
    }
    startDownload(d.drive, d.picUrl, d.picLabel);
}

void FlatviewScreen::lastScan_Handler(GlobalEvent &event)
{
    const auto result = event.data().value<ScanresultRecord>();
    if (PreviewDownload::admitLastScan(result, ERROR_LIMIT))
        startDownload(result.drive, result.path, result.scan);
}

void FlatviewScreen::startDownload(const QString &drive, const QString &path, const QString &scan)
{
    PreviewDownload::start(drive, path, scan, PreviewDownload::JPG_BESIDE_SCAN);
}

void FlatviewScreen::downloadComplete_Handler(GlobalEvent &)
{
    if (!PreviewDownload::succeeded()) {
        PreviewDownload::toastNoPicture();
        return;
    }
    _container = addChild(_content->content(), new QQuickItem);
    _containerNode = NodeTransform::attach(_container);
    _picture = addChild(_container.data(), new ImageView);
    _picture->setOpacity(0);
    _picture->setVisible(false);
    // Connected before setSource(), so that a source that loads or fails at once is still
    // reported.
    connect(_picture, &ImageView::complete, this, &FlatviewScreen::loader_completeHandler);
    connect(_picture, &ImageView::error, this, &FlatviewScreen::loader_errorHandler);
    _picture->setSource(QUrl(PreviewDownload::localSource()));
}

void FlatviewScreen::loader_completeHandler()
{
    // Only the current picture may go on: a late signal from an earlier one, or a direct call
    // without a sender, ends here.
    auto *picture = qobject_cast<ImageView *>(sender());
    if (!picture || picture != _picture || !_container)
        return;
    const QSizeF reported = picture->pictureSize();
    // A picture that reports no width has no shape to keep: it is shown flat rather than endless.
    _ratio = reported.width() > 0 ? reported.height() / reported.width() : 0;
    _orientation = DynamicConfig::instance()->text(QStringLiteral("StageOrientation"));
    picture->setPosition(QPointF(0, 0));
    // The picture takes the stage's full width and keeps its shape: 1000 x 500 on a stage 750 wide
    // gives a ratio of 0.5 and a size of 750 x 375.
    picture->setSize(QSizeF(stageWidth(), stageWidth() * _ratio));
    // Rotation is followed only from here on, because rotation_Handler() needs the picture's size
    // for the pivot.
    GlobalEventDispatcher::instance()->addEventListener(GlobalEvent::APP_CHANGE_ROTATION, this,
                                                        &FlatviewScreen::rotation_Handler);
    _containerNode->setPivotX(picture->width() / 2);
    _containerNode->setPivotY(picture->height() / 2);
    _container->setOpacity(0);
    _container->setPosition(QPointF(stageWidth() / 2, stageHeight() / 2));

    // The picture fades in from 0.1 to 0.6 s while its container is still at opacity 0. What the
    // user sees is the container's fade from 0.7 to 1.2 s.
    Tween::Vars pictureFade;
    pictureFade.delay = PICTURE_FADE_DELAY;
    pictureFade.onComplete = [this] { setPoint(); };
    Tween::to(picture, FADE_SECONDS, {{Tween::FADE_AND_HIDE, 1.0}}, pictureFade);
    Tween::Vars containerFade;
    containerFade.delay = CONTAINER_FADE_DELAY;
    Tween::to(_container, FADE_SECONDS, {{QStringLiteral("opacity"), 1.0}}, containerFade);
    linkGesture();
}

void FlatviewScreen::loader_errorHandler()
{
    toast(localeText(QStringLiteral("MSG_DOWNLOAD_ERROR")));
}

// Runs when the picture's fade ends and records the position that a double tap returns to. The
// picture may be gone by then, hence the check.
void FlatviewScreen::setPoint()
{
    if (!_picture || !_containerNode)
        return;
    _containerNode->setPivotX(_picture->width() / 2);
    _containerNode->setPivotY(_picture->height() / 2);
    _oldPosi = _picture->position();
}

void FlatviewScreen::linkGesture()
{
    GestureArea *gestures = GestureArea::attach(_picture);
    connect(gestures, &GestureArea::pinched, this, &FlatviewScreen::onTapRecognized);
    connect(gestures, &GestureArea::panned, this, &FlatviewScreen::onTabChange);
    // The gesture area belongs to one picture, but the double tap belongs to the screen, so it is
    // attached once even if another picture is linked later.
    if (!_doubleTap) {
        _doubleTap = DoubleTap::attach(this);
        connect(_doubleTap, &DoubleTap::doubleTapped, this, &FlatviewScreen::onDoubleTab);
    }
}

void FlatviewScreen::onTapRecognized(double ratio, QPointF centre)
{
    if (!_picture)
        return;
    NodeTransform *node = _picture->node();
    // The midpoint is mapped through the node's matrix first, and scaling about the mapped point
    // keeps it still under the fingers. From an untouched matrix, a ratio of 2 about (100, 50)
    // leaves that point alone and moves (110, 50) to (120, 50).
    const QPointF p = node->matrix().map(centre);
    node->setMatrix(NodeTransform::scaledAbout(node->matrix(), p, ratio));
}

void FlatviewScreen::onTabChange(QPointF movement, bool began)
{
    // The first report of a drag moves nothing. Later reports are steps, not totals, since each is
    // added to the current position.
    if (began || !_container)
        return;
    _container->setPosition(_container->position() + movement);
}

// Puts position and zoom back on both levels, container and picture, but leaves the angle alone,
// which rotation_Handler() controls.
void FlatviewScreen::onDoubleTab()
{
    if (_orientation == QLatin1String("unknown") || !_picture || !_container)
        return;
    Tween::to(_container, RESET_SECONDS,
              {{QStringLiteral("x"), stageWidth() / 2}, {QStringLiteral("y"), stageHeight() / 2}});
    Tween::to(_containerNode, RESET_SECONDS,
              {{QStringLiteral("scaleX"), 1.0}, {QStringLiteral("scaleY"), 1.0}});
    Tween::to(_picture, RESET_SECONDS,
              {{QStringLiteral("x"), _oldPosi.x()}, {QStringLiteral("y"), _oldPosi.y()}});
    Tween::to(_picture->node(), RESET_SECONDS,
              {{QStringLiteral("scaleX"), 1.0}, {QStringLiteral("scaleY"), 1.0}});
}

void FlatviewScreen::rotation_Handler(GlobalEvent &event)
{
    // Stored before the check, so that onDoubleTab() also sees an "unknown" word, while _rotation
    // keeps the last known one.
    _orientation = event.value(QStringLiteral("orientation")).toString();
    if (_orientation == QLatin1String("unknown") || !_picture || !_containerNode)
        return;
    const NodeTransform *picture = _picture->node();
    // The pivot is half the zoomed size: a 750 x 375 picture zoomed by 2 gives (750, 375).
    _containerNode->movePivotInPlace(
        QPointF(_picture->width() * picture->scaleX() / 2, _picture->height() * picture->scaleY() / 2));
    if (const auto angle = _rotation.report(_orientation))
        Tween::to(_containerNode, TURN_SECONDS, {{QStringLiteral("angle"), *angle}});
}

void FlatviewScreen::toast(const QString &text)
{
    GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::DIALOG_SHOW_TOAST,
                                                     QVariantMap{{QStringLiteral("msg"), text}});
}

void FlatviewScreen::dispose()
{
    if (_doubleTap)
        _doubleTap->detach();
    for (GestureArea *gestures : findChildren<GestureArea *>())
        disconnect(gestures, nullptr, this, nullptr);
    ScreenFrame::dispose();
    if (_content) {
        // childItems() returns a list of its own, so removing children does not disturb the loop.
        // Tweens on a child end before it is removed.
        for (QQuickItem *child : _content->content()->childItems()) {
            Tween::killTweensOf(child);
            removeChild(child);
        }
    }
}
