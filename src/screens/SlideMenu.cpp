/*
 * Runs the left navigation drawer: it slides in together with the view it pushes aside, dims and
 * locks the screen beneath, and turns a tap on an entry into a change of screen. The state of the
 * entries lives in _entries; handlers change it there and then call rebuildGroups(), which throws
 * the buttons away and draws them anew. Opening and closing meet in slide(), while _open follows a
 * timer of its own on closing. A change of screen waits for the end of the closing slide.
 * initialize() has to run before the drawer shows entries, as it makes the head and the first
 * buttons.
 */
#include "screens/SlideMenu.h"

#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/Button.h"
#include "kit/ItemTree.h"
#include "kit/KitTime.h"
#include "kit/ScreenNavigator.h"
#include "kit/SharedTextSize.h"
#include "kit/Tween.h"
#include "screens/RegistryColor.h"

namespace
{
// Both the slides and the fades of the lock screen use this easing, fast at first and slowing
// towards the end, so they move in step.
Tween::Vars slideVars(std::function<void()> onEnd = {})
{
    Tween::Vars vars;
    vars.easing = QEasingCurve(QEasingCurve::OutQuad);
    vars.onComplete = std::move(onEnd);
    return vars;
}

} // namespace

SlideMenu::SlideMenu(QQuickItem *view, int side, bool uncover, ScreenNavigator *navigator,
                     QQuickItem *lockScreen)
    : Drawer(view, side, uncover), _navigator(navigator), _lockScreen(lockScreen)
{
    _openFlagTimer.setSingleShot(true);
    // On closing, the flag drops by this timer and not by the end of a tween, so it falls even
    // when another slide takes the view over.
    connect(&_openFlagTimer, &QTimer::timeout, this, [this] { setOpen(false); });
    setClip(true);
    setVisible(false);
}

SlideMenu::~SlideMenu()
{
    // Withdraws the registrations made in initialize(), so that the shared bus holds none for a
    // destroyed drawer.
    GlobalEventDispatcher::instance()->removeAllListeners(this);
}

void SlideMenu::initialize()
{
    // Parks the drawer just outside the left edge, so its width must be set before this runs.
    setX(-width());
    auto *bus = GlobalEventDispatcher::instance();
    bus->addEventListener(GlobalEvent::SOCKET_CONNECTION_TRUE, this, &SlideMenu::connectionActive_Handler);
    bus->addEventListener(GlobalEvent::SCANNER_UPDATE_SCAN_READY, this, &SlideMenu::connectionActive_Handler);
    bus->addEventListener(GlobalEvent::SOCKET_CONNECTION_FALSE, this, &SlideMenu::connectionLost_Handler);
    bus->addEventListener(GlobalEvent::SCANNER_UPDATE_SCAN_RUNNING, this, &SlideMenu::connectionLost_Handler);
    _entries = SlideMenuEntries(); // the labels come from the bundles, loaded by now
    setOpen(false);
    setVisible(false);

    _head = new Button;
    _head->addStyleName(QStringLiteral("slide-menu-head"));
    addChild(this, _head);
    _head->ensureInitialized();
    _head->setWidth(width() - 1); // its title shrinks to the drawer rather than being cut by its edge
    rebuildGroups();
}

void SlideMenu::show(std::function<void()> callback)
{
    if (_lockScreen) {
        _lockScreen->setVisible(true);
        // The cover stays visible after this fade, since it has to hold off touches for as long as
        // the drawer is open.
        lockTo(0.1, false);
    }
    slide(true, callback);
    // A close that began just before must not take the flag away from the opened drawer.
    _openFlagTimer.stop();
    setOpen(true);
    setVisible(true);
}

void SlideMenu::hide(std::function<void()> callback)
{
    // Marks this as a plain close; hideChange() writes true under the same key.
    DynamicConfig::instance()->setValue(QStringLiteral("screenChange"), false);
    if (_lockScreen)
        lockTo(0.0, true);
    slide(false, callback);
    // The flag falls after 0.1 s and the slide ends after 0.3 s, so the end of the drawer's slide
    // finds _open false and hides the drawer.
    _openFlagTimer.start(KitTime::ms(OPEN_FLAG_DELAY_SECONDS));
}

void SlideMenu::hideChange(const QString &screenId, const std::function<void()> &callback)
{
    DynamicConfig::instance()->setValue(QStringLiteral("screenChange"), true);
    if (_lockScreen) {
        // Nearly clear, but it holds off touches below the header until the close has ended.
        _lockScreen->setVisible(true);
        lockTo(0.01, false);
    }
    // Runs when the view is back in place: first the caller's callback, then the cover goes, then
    // the new screen is asked for. If a newer slide takes the view over before that, none of it
    // happens and the change of screen is dropped. The id and callback are captured by value
    // because the closure outlives this call.
    slide(false, [this, screenId, callback] {
        if (callback)
            callback();
        if (_lockScreen)
            _lockScreen->setVisible(false);
        if (_navigator)
            _navigator->showScreen(screenId);
    });
    _openFlagTimer.start(KitTime::ms(OPEN_FLAG_DELAY_SECONDS));
}

void SlideMenu::slide(bool opening, std::function<void()> onEnd)
{
    // With a width of 400, opening moves the drawer from -400 to 0 and the view from 0 to 400;
    // closing goes the other way.
    const double drawerX = opening ? 0.0 : -width();
    const double viewX = opening ? width() : 0.0;
    // Visibility follows the flag once the drawer's own slide is over, even when something else has
    // taken the pushed view over in the meantime.
    Tween::to(this, SLIDE_SECONDS, {{QStringLiteral("x"), drawerX}},
              slideVars([this] { setVisible(_open); }));
    // Without a view there is no slide to wait for, so the end callback runs at once and a change
    // of screen still takes place.
    if (_view)
        Tween::to(_view, SLIDE_SECONDS, {{QStringLiteral("x"), viewX}}, slideVars(std::move(onEnd)));
    else if (onEnd)
        onEnd();
}

void SlideMenu::lockTo(double alpha, bool hideAtEnd)
{
    // The callers check that there is a lock screen. The end callback holds a guarded pointer of
    // its own, as the item may be destroyed while the fade runs.
    QPointer<QQuickItem> lock = _lockScreen;
    std::function<void()> onEnd;
    if (hideAtEnd)
        onEnd = [lock] {
            if (lock)
                lock->setVisible(false);
        };
    Tween::to(_lockScreen, SLIDE_SECONDS, {{QStringLiteral("opacity"), alpha}}, slideVars(std::move(onEnd)));
}

void SlideMenu::setOpen(bool open)
{
    // Repeated calls with the same value stay silent, so openChanged means a real change.
    if (_open == open)
        return;
    _open = open;
    Q_EMIT openChanged();
}

QString SlideMenu::activeScreenId() const
{
    return _navigator ? _navigator->activeScreenID() : QString();
}

void SlideMenu::Button_triggeredHandler(const QString &label)
{
    // An unknown label gives an empty id and the drawer stays open, but the marks have been
    // cleared by then and the rest of the handler still runs.
    const QString screenId = _entries.selectLabel(label);
    if (!screenId.isEmpty())
        hideChange(screenId);
    rebuildGroups();
    // Has to be asked on every tap, because the call also remembers the label. Tapping A, A sends
    // MENU_CLICK on the second tap; A, B, A sends none.
    if (_entries.tapRepeats(label))
        GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::MENU_CLICK);
    // The bubble and flat views then ask the scanner for its last scan.
    DynamicConfig::instance()->scannerData().lastScan = true;
}

void SlideMenu::setToScreen()
{
    const QString active = activeScreenId();
    // On the scan settings screen selectScreen() is not even called, so the earlier mark stays.
    // The drawer also stays as it is for a screen that no entry shows.
    if (active != ScreenId::scanSettingsScreen && _entries.selectScreen(active))
        hideChange(active);
    rebuildGroups();
}

void SlideMenu::connectionActive_Handler(GlobalEvent &)
{
    _entries.enableAll();
    rebuildGroups();
}

void SlideMenu::connectionLost_Handler(GlobalEvent &)
{
    // A running scan locks the entries just as a lost connection does; connectionActive_Handler()
    // frees them all again.
    _entries.lockAllBut(_ableArray, activeScreenId());
    rebuildGroups();
}

Button *SlideMenu::makeEntryButton(const SlideMenuEntry &entry)
{
    auto *button = new Button;
    button->addStyleName(QStringLiteral("slide-group-menu-button"));
    addChild(this, button);
    button->ensureInitialized();
    // The entry's own settings go over the style.
    button->setLabel(entry.label);
    button->setIcon(ButtonState::Up, Skin::image(entry.icon, registryColor(QStringLiteral("inActiveColor"))));
    const Skin active = Skin::image(entry.icon, registryColor(QStringLiteral("activeColor")));
    for (ButtonState state : {ButtonState::Down, ButtonState::Selected, ButtonState::SelectedDown})
        button->setIcon(state, active);
    button->setIcon(ButtonState::Disabled,
                    Skin::image(entry.icon, registryColor(QStringLiteral("disabledSliderColor"))));
    button->setEnabled(entry.enabled);
    button->setSelected(entry.selected);
    button->setWidth(width() - 1); // the edge line stays in view
    // The entry is a reference into a list that rebuildGroups() holds just for its loop, so the
    // connection needs its own copy of the label.
    const QString label = entry.label;
    connect(button, &Button::triggered, this, [this, label] { Button_triggeredHandler(label); });
    return button;
}

void SlideMenu::rebuildGroups()
{
    removeButtons();
    _separators.clear();
    // The entries' texts share one size: the one the longest needs to fit the drawer.
    _entryTextSize = std::make_unique<SharedTextSize>();

    const double gap = qRound(19 * DynamicConfig::instance()->number(QStringLiteral("scale")));
    // For a head ending at 100, a gap of 19 and one button 80 high in the first group: the button
    // sits at 119, the line at 199 + 19 = 218, and the second group starts at 218 + 1 + 19 = 238.
    // A group without entries still takes up its gap.
    double y = _head ? _head->y() + _head->height() + gap : 0;
    for (int g = 1; g <= SlideMenuEntries::GROUPS; ++g) {
        if (g > 1) {
            _separators << y;
            y += 1 + gap;
        }
        for (const SlideMenuEntry &entry : _entries.group(g)) {
            Button *button = makeEntryButton(entry);
            _entryTextSize->add(button);
            button->setY(y);
            y += button->height();
            _buttons << button;
        }
        y += gap;
    }
    Q_EMIT groupsChanged();
}
