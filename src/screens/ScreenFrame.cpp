/*
 * Gives derived screens a header, a pull-down status bar, drawer toggling and listeners that
 * follow the navigator's slides. initialize() builds the header and waits for the slide in to
 * complete; that handler then waits for the next slide to start, which ends the menu subscription,
 * and dispose() drops whatever is still connected. Touches on the header become a pull value that
 * moves header and status bar together until the release snaps both to a rest position. The drawer
 * button goes through the virtual flatAll() and unflatAll(), so a subclass can pause its own work
 * there.
 */
#include "screens/ScreenFrame.h"

#include "config/DynamicConfig.h"
#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"
#include "events/ScreenId.h"
#include "kit/Atlas.h"
#include "kit/Button.h"
#include "kit/Drawer.h"
#include "kit/ItemTree.h"
#include "kit/KitTime.h"
#include "kit/LayerFreeze.h"
#include "kit/ScreenHeader.h"
#include "kit/ScreenNavigator.h"
#include "kit/ScrollContainer.h"
#include "kit/Tween.h"

namespace
{
constexpr double kSnapSeconds = 0.2;
}

ScreenFrame::ScreenFrame(QQuickItem *parent) : Screen(parent)
{
    // The lambdas call virtual methods, so an override of onBackButton() or onMenuButton() takes
    // effect without setting a handler again.
    setBackButtonHandler([this] { onBackButton(); });
    setMenuButtonHandler([this] { onMenuButton(); });
}

ScreenFrame::~ScreenFrame()
{
    // A screen torn down with its navigator (not disposed by it) must not stay on the bus either.
    GlobalEventDispatcher::instance()->removeAllListeners(this);
}

void ScreenFrame::setOptionsData(QObject *drawer)
{
    // An object of another type casts to null, which leaves the drawer button and the Menu key
    // without effect.
    _optionsData = qobject_cast<Drawer *>(drawer);
}

QObject *ScreenFrame::optionsDataObject() const
{
    return _optionsData.data();
}

void ScreenFrame::setSlideDown(QObject *statusBar)
{
    _slideDown = qobject_cast<QQuickItem *>(statusBar);
}

void ScreenFrame::initialize()
{
    // The owner must be set by now, or no transition handler is ever connected. The handler is
    // virtual, so a subclass override is what runs.
    if (owner())
        _completeConnection = connect(owner(), &ScreenNavigator::transitionComplete, this,
                                      &ScreenFrame::owner_transitionCompleteHandler);

    auto *config = DynamicConfig::instance();
    const double scale = config->number(QStringLiteral("scale"));
    const double stageWidth = config->number(QStringLiteral("StageWidth"));

    _header = addChild(this, new ScreenHeader(scale));
    _header->setWidth(stageWidth);
    _header->setTopInset(kBarOpenOffset); // the parked status bar's strip lies over the header
    _menuButton = new Button;
    _menuButton->addStyleName(QStringLiteral("slide-menu-button"));
    connect(_menuButton, &Button::triggered, this, &ScreenFrame::menuButton_triggeredHandler);
    _header->setLeftItems({_menuButton});

    QQuickItem *handle = Atlas::displayObject(QStringLiteral("SlideMenuDownDrops"));
    _header->addPoints(handle);
    handle->setX(stageWidth / 2 - handle->width() / 2);
    handle->setY(100 * scale - 2.8 * handle->height());

    connect(_header->_quad, &TouchQuad::touched, this, &ScreenFrame::onTouch);

    // Read once here, so a subclass has to change its variant before calling this method.
    if (_variant.subscribesMenuClick)
        GlobalEventDispatcher::instance()->addEventListener(GlobalEvent::MENU_CLICK, this,
                                                            &ScreenFrame::menuClick_Handler);
}

void ScreenFrame::owner_transitionCompleteHandler()
{
    // One-shot, so a later slide does not repeat the arrival work. The start signal is connected
    // only now, which keeps the slide that brought the screen in from counting as its departure.
    disconnect(_completeConnection);
    if (owner())
        _startConnection = connect(owner(), &ScreenNavigator::transitionStart, this,
                                   &ScreenFrame::owner_transitionStartHandler);
}

void ScreenFrame::owner_transitionStartHandler()
{
    disconnect(_startConnection);
    GlobalEventDispatcher::instance()->removeEventListener(GlobalEvent::MENU_CLICK, this,
                                                           &ScreenFrame::menuClick_Handler);
}

void ScreenFrame::dispose()
{
    // Disposal may come before either transition handler has run; disconnecting an empty or
    // already dropped connection does nothing.
    disconnect(_completeConnection);
    disconnect(_startConnection);
    GlobalEventDispatcher::instance()->removeAllListeners(this);
    Tween::killTweensOf(_header);
}

double ScreenFrame::pullValue(QPointF scenePosition) const
{
    // Positions are those of the 2D surface: the root the navigator sits in.
    const QQuickItem *stage = owner() && owner()->parentItem() ? owner()->parentItem() : nullptr;
    const double y = stage ? stage->mapFromScene(scenePosition).y() : scenePosition.y();
    // Half the height is taken off to keep the header's middle under the finger: with a height of
    // 100, a touch at 80 gives 30.
    return y - _header->height() / 2;
}

void ScreenFrame::onTouch(TouchQuad::Phase phase, QPointF scenePosition)
{
    const double v = pullValue(scenePosition);
    switch (phase) {
    case TouchQuad::Phase::Began:
        if (_dragScroll)
            _dragScroll->setVerticalScrollEnabled(false);
        break;
    case TouchQuad::Phase::Moved:
        // Outside 2 to 50 the header stays where the last accepted move left it. At a pull of 30,
        // a status bar 60 high goes to 30 - 60 + 10 = -20.
        if (v > kPullMin && v < kPullMax) {
            _header->setY(v);
            if (_slideDown)
                _slideDown->setY(v - _slideDown->height() + kBarOpenOffset);
        }
        break;
    case TouchQuad::Phase::Ended:
        // The release position alone decides: 45 or more snaps down, even beyond 50, while 44 goes
        // back to rest.
        snap(v >= kPullSnap);
        break;
    }
}

void ScreenFrame::snap(bool pulledDown)
{
    // The callback keeps a guarded pointer because the container may be destroyed during the
    // tween. It hangs on the header's tween, so scrolling returns even when no status bar is set.
    QPointer<ScrollContainer> scroll = _dragScroll;
    Tween::Vars vars;
    if (scroll)
        vars.onComplete = [scroll] {
            if (scroll)
                scroll->setVerticalScrollEnabled(true);
        };
    Tween::to(_header, kSnapSeconds, {{QStringLiteral("y"), pulledDown ? kPullMax : 0.0}}, vars);
    if (_slideDown)
        Tween::to(_slideDown, kSnapSeconds, {{QStringLiteral("y"), pulledDown ? 0.0 : kBarRest}});
}

ScrollContainer *ScreenFrame::addFormScrollContainer()
{
    const DynamicConfig *config = DynamicConfig::instance();
    // With scale 0.5 and a stage 800 high, the container starts at 50 and is 750 high.
    const double headerHeight = 100 * config->number(QStringLiteral("scale"));
    auto *scroll = addChild(this, new ScrollContainer);
    scroll->setZ(-1);
    scroll->setPosition(QPointF(0, headerHeight));
    scroll->setSize(QSizeF(config->number(QStringLiteral("StageWidth")),
                           config->number(QStringLiteral("StageHeight")) - headerHeight));
    setDragScrollContainer(scroll);
    return scroll;
}

void ScreenFrame::tweenHeaderHome()
{
    Tween::to(_header, kSnapSeconds, {{QStringLiteral("y"), 0.0}});
    if (_slideDown)
        Tween::to(_slideDown, kSnapSeconds, {{QStringLiteral("y"), kBarRest}});
}

void ScreenFrame::menuButton_triggeredHandler()
{
    if (!_optionsData)
        return;
    if (_optionsData->isOpen()) {
        // The thaw comes either before hide() or 0.4 s after it, depending on thawAtOnceOnClose;
        // with thawOnClose off, neither happens here.
        if (_variant.thawOnClose && _variant.thawAtOnceOnClose)
            unflatAll();
        _optionsData->hide();
        if (_variant.thawOnClose && !_variant.thawAtOnceOnClose)
            KitTime::delayedCall(kThawDelaySeconds, this, [this] { unflatAll(); });
        return;
    }
    if (_variant.freezeOnOpen)
        flatAll();
    tweenHeaderHome();
    if (_variant.openAtOnce) {
        _optionsData->show();
        return;
    }
    // The drawer may be gone when the delayed call runs, hence the guarded copy and the second
    // check.
    QPointer<Drawer> drawer = _optionsData;
    KitTime::delayedCall(0.01, this, [drawer] {
        if (drawer)
            drawer->show();
    });
}

void ScreenFrame::onMenuButton()
{
    toggleDrawer(_optionsData);
}

void ScreenFrame::toggleDrawer(Drawer *drawer)
{
    if (!drawer)
        return;
    if (drawer->isOpen()) {
        drawer->hide();
        return;
    }
    tweenHeaderHome();
    drawer->show();
}

void ScreenFrame::onBackButton()
{
    BusRequests::changeNavigatorScreen(ScreenId::mainMenu);
}

void ScreenFrame::menuClick_Handler(GlobalEvent &)
{
    KitTime::delayedCall(kThawDelaySeconds, this, [this] { unflatAll(); });
}

void ScreenFrame::flatAll()
{
    for (const auto &part : std::as_const(_flatParts))
        LayerFreeze::freeze(part);
}

void ScreenFrame::unflatAll()
{
    for (const auto &part : std::as_const(_flatParts))
        LayerFreeze::thaw(part);
}
