/*
 * Runs the bubble view's tool drawer at the right edge, which pushes the view to the left as it
 * opens. _tools keeps the marks, and rebuildButtons() draws the buttons from it after a change. A
 * tap goes to _tools first, which decides whether the drawer closes, and then on to the bubble
 * view in either case. The drawer also closes by itself when the navigator moves to another
 * screen.
 */
#include "screens/SlideMenuRight.h"

#include "config/DynamicConfig.h"
#include "events/ScreenId.h"
#include "kit/Button.h"
#include "kit/ItemTree.h"
#include "kit/KitTime.h"
#include "kit/ScreenNavigator.h"
#include "kit/Tween.h"
#include "screens/RegistryColor.h"

SlideMenuRight::SlideMenuRight(QQuickItem *view, int side, bool uncover, ScreenNavigator *navigator)
    : Drawer(view, side, uncover), _navigator(navigator)
{
    _openFlagTimer.setSingleShot(true);
    connect(&_openFlagTimer, &QTimer::timeout, this, [this] { setOpen(false); });
    // The buttons are made far wider than this drawer; clipping cuts them off at its edge.
    setClip(true);
    setVisible(false);
    // Without a navigator the drawer closes just by a tap or by a call of hide().
    if (_navigator)
        connect(_navigator, &ScreenNavigator::transitionStart, this,
                &SlideMenuRight::navigator_transitionStartHandler);
}

// MainView gives this drawer a width but no height, so the height is taken from the view here. The
// x position is left to the owner, which parks the drawer at the right edge.
void SlideMenuRight::initialize()
{
    // As high as the window: the view it pushes aside fills it.
    if (_view && height() <= 0)
        setHeight(_view->height());
    setOpen(false);
    setVisible(false);
    _head = new Button;
    _head->addStyleName(QStringLiteral("slide-menu-head"));
    _head->setLabel(QString());
    addChild(this, _head);
    _head->ensureInitialized();
    rebuildButtons();
}

double SlideMenuRight::viewWidth() const
{
    return _view ? _view->width() : 0.0;
}

void SlideMenuRight::show(std::function<void()> callback)
{
    // With a view 1000 wide and a drawer 150 wide, the drawer goes to 850 and the view to -150, so
    // their edges stay together.
    slide(viewWidth() - width(), -width(), std::move(callback));
    // A close begun less than 0.1 s ago still has its timer running, which would clear the flag of
    // the reopened drawer.
    _openFlagTimer.stop();
    setOpen(true);
    setVisible(true);
}

void SlideMenuRight::hide(std::function<void()> callback)
{
    slide(viewWidth(), 0.0, std::move(callback));
    _openFlagTimer.start(KitTime::ms(OPEN_FLAG_DELAY_SECONDS));
}

void SlideMenuRight::slide(double drawerX, double viewX, std::function<void()> onEnd)
{
    Tween::Vars vars;
    vars.easing = QEasingCurve(QEasingCurve::OutQuad);
    // The flag is read when the slide ends, not when it starts: a drawer reopened in the meantime
    // stays visible, a closed one disappears.
    vars.onComplete = [this] { setVisible(_open); };
    Tween::to(this, SLIDE_SECONDS, {{QStringLiteral("x"), drawerX}}, vars);
    if (!_view) {
        if (onEnd)
            onEnd();
        return;
    }
    vars.onComplete = std::move(onEnd);
    Tween::to(_view, SLIDE_SECONDS, {{QStringLiteral("x"), viewX}}, vars);
}

void SlideMenuRight::setOpen(bool open)
{
    if (_open == open)
        return;
    _open = open;
    Q_EMIT openChanged();
}

void SlideMenuRight::resetButton()
{
    _tools.reset();
    rebuildButtons();
}

void SlideMenuRight::Button_triggeredHandler(const QString &order)
{
    // True for tools that keep a mark: the new mark is drawn and the drawer closes. The zoom steps
    // return false, so the drawer stays open for further taps.
    if (_tools.tap(order)) {
        rebuildButtons();
        hide();
    }
    if (_bubbleTools)
        _bubbleTools->panoramaOrder_Handler(order);
}

void SlideMenuRight::navigator_transitionStartHandler()
{
    // Relies on the navigator naming the incoming screen as active when the transition starts. The
    // test of _open keeps a closed drawer from starting a needless slide of the view.
    if (_open && _navigator && _navigator->activeScreenID() != ScreenId::panoramaScreen)
        hide();
}

void SlideMenuRight::rebuildButtons()
{
    removeButtons();

    const double gap = 20 * DynamicConfig::instance()->number(QStringLiteral("scale"));
    // As wide as the left drawer, so the texts start near this narrow drawer's edge and only icons show.
    const double buttonWidth = DynamicConfig::instance()->number(QStringLiteral("slideWidth"));
    // For a head ending at 60, a gap of 10 and buttons 40 high, the buttons sit at 70, 120, 170
    // and so on.
    double y = _head ? _head->y() + _head->height() + gap : 0;
    for (const SlideMenuRightTool &tool : _tools.tools()) {
        auto *button = new Button;
        button->addStyleName(QStringLiteral("slide-group-menu-button"));
        addChild(this, button);
        button->ensureInitialized();
        button->setLabel(tool.order);
        button->setIcon(ButtonState::Up,
                        Skin::image(tool.icon, registryColor(QStringLiteral("inActiveColor"))));
        const Skin active = Skin::image(tool.icon, registryColor(QStringLiteral("activeColor")));
        for (ButtonState state : {ButtonState::Down, ButtonState::Selected, ButtonState::SelectedDown})
            button->setIcon(state, active);
        button->setSelected(tool.selected);
        // The width comes from the configuration, where MainView has to put it before this drawer
        // is initialized.
        button->setWidth(buttonWidth);
        button->setX(1); // the edge line stays in view
        button->setY(y);
        y += button->height() + gap;
        const QString order = tool.order;
        connect(button, &Button::triggered, this, [this, order] { Button_triggeredHandler(order); });
        _buttons << button;
    }
}
