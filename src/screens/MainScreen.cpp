/*
 * Runs the scanner's main screen: a data panel, a progress bar width, and a control bar with
 * settings, play and stop. Button taps and bus events go to _state, which decides and returns
 * Effects; apply() carries them out on the buttons, the slides, the bus and the navigator.
 * initialize() builds the parts off the left edge, and the end of the slide-in adds the listeners,
 * resets positions and flags, and lets _state choose what comes in.
 */
#include "screens/MainScreen.h"

#include "config/DynamicConfig.h"
#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/Atlas.h"
#include "kit/Button.h"
#include "kit/Drawer.h"
#include "kit/ItemTree.h"
#include "kit/KitTime.h"
#include "kit/LayerFreeze.h"
#include "kit/LookLoader.h"
#include "kit/ScreenHeader.h"
#include "kit/ScrollContainer.h"
#include "kit/Theme.h"
#include "kit/Tween.h"
#include "locale/LocaleText.h"
#include "screens/MainScreenDialogCheck.h"

#include <QCoreApplication>

namespace
{
const QString kSettingsStyle = QStringLiteral("scanner-settings-button");
const QString kPlayStyle = QStringLiteral("scanner-play-button");
const QString kStopStyle = QStringLiteral("scanner-stop-button");

ScannerData &model()
{
    return DynamicConfig::instance()->scannerData();
}

// Gives none both when the theme lacks the style and when the style has no text format;
// labelFont() then falls back to a default font and labelColor() to white.
std::optional<LabelFormat> labelFormat(const QString &style)
{
    const auto found = Theme::instance()->style(ControlKind::Label, style);
    return found ? found->textFormat : std::nullopt;
}
} // namespace

MainScreen::MainScreen(QQuickItem *parent) : ScreenFrame(parent)
{
    _variant.subscribesMenuClick = false;
    _variant.thawAtOnceOnClose = true;
    _variant.openAtOnce = true;
}

// A navigator torn down with the app deletes its screen without disposing it first.
MainScreen::~MainScreen()
{
    GlobalEventDispatcher::instance()->removeAllListeners(this);
}

double MainScreen::surfaceWidth() const
{
    return DynamicConfig::instance()->number(QStringLiteral("StageWidth"));
}

double MainScreen::layoutScale() const
{
    return DynamicConfig::instance()->number(QStringLiteral("scale"));
}

double MainScreen::headerHeight() const
{
    return header() ? header()->height() : 0.0;
}

QString MainScreen::logoSource() const
{
    return Atlas::url(QStringLiteral("QV_Logo_Main_Screen"));
}

QSizeF MainScreen::logoSize() const
{
    return Atlas::textureSize(QStringLiteral("QV_Logo_Main_Screen"));
}

QFont MainScreen::labelFont(const QString &style) const
{
    const auto format = labelFormat(style);
    return format ? format->font() : QFont();
}

QColor MainScreen::labelColor(const QString &style) const
{
    const auto format = labelFormat(style);
    return format ? format->color : QColor(Qt::white);
}

void MainScreen::initialize()
{
    ScreenFrame::initialize();
    header()->setTitle(localeText(QStringLiteral("LABEL_SCANNER")));

    _look = LookLoader::load(this, QStringLiteral("qrc:/qv/screens/MainScreen.qml"));
    if (_look) {
        _look->setZ(-1); // the header, pulled down, lies over the content
        _dataPanel = _look->findChild<QQuickItem *>(QStringLiteral("dataPanel"));
        _controlBar = _look->findChild<QQuickItem *>(QStringLiteral("controlBar"));
    }
    // Without its look the screen still keeps its rules.
    if (!_dataPanel)
        _dataPanel = addChild(this, new QQuickItem);
    if (!_controlBar)
        _controlBar = addChild(this, new QQuickItem);

    _dataPanel->setX(-surfaceWidth() - 100);
    addFlatPart(_dataPanel);
    _controlBar->setX(-surfaceWidth());

    // Added before the buttons, so that it is painted beneath the play button.
    _playBackground =
        addChild(_controlBar.data(), Atlas::displayObject(QStringLiteral("background_main_btn")));
    _settings = makeButton(kSettingsStyle);
    _play = makeButton(kPlayStyle);
    _stop = makeButton(kStopStyle);
    _play->setSelected(_state.playSelected);
    _stop->setEnabled(_state.stopEnabled);
    _settings->setEnabled(_state.settingsEnabled);
    layoutControlBar();
    Q_EMIT stateChanged();
}

Button *MainScreen::makeButton(const QString &style)
{
    auto *button = new Button;
    button->addStyleName(style);
    addChild(_controlBar.data(), button);
    // layoutControlBar() reads the button's width and height soon after, so the button is
    // initialized here and not at its first showing.
    button->ensureInitialized();
    connect(button, &Button::triggered, this, [this, button] { Button_triggeredHandler(button); });
    return button;
}

void MainScreen::layoutControlBar()
{
    const double barHeight = 200 * layoutScale();
    const QList<Button *> row{_settings, _play, _stop};
    // The round image behind play may be wider than the button itself.
    const auto slotWidth = [this](Button *button) {
        return button == _play ? qMax(button->width(), _playBackground->implicitWidth()) : button->width();
    };
    // Example: 800 wide, scale 0.5, buttons of 100 and a play image of 150 make 350. The gap is
    // min(65, 112.5) = 65 and the row starts at 160, so play sits at 350, stop at 540, and 160
    // remains on the right. At a width of 450 the gap and both margins are 25.
    double buttonsWidth = 0;
    for (Button *button : row)
        buttonsWidth += slotWidth(button);
    // On a narrow window the gap shrinks to what keeps the row inside, as wide as the margins.
    const double gap = qMax(0.0, qMin(130 * layoutScale(), (surfaceWidth() - buttonsWidth) / 4));
    double x = (surfaceWidth() - buttonsWidth - 2 * gap) / 2;
    for (Button *button : row) {
        button->setX(x + (slotWidth(button) - button->width()) / 2);
        button->setY((barHeight - button->height()) / 2);
        x += slotWidth(button) + gap;
    }
    // The image is centred on the play button after the row is placed, since it depends on the
    // button's final position.
    _playBackground->setX(_play->x() + (_play->width() - _playBackground->implicitWidth()) / 2);
    _playBackground->setY(_play->y() + (_play->height() - _playBackground->implicitHeight()) / 2);
    _playBackground->setSize(QSizeF(_playBackground->implicitWidth(), _playBackground->implicitHeight()));
}

void MainScreen::owner_transitionCompleteHandler()
{
    ScreenFrame::owner_transitionCompleteHandler();
    auto *bus = GlobalEventDispatcher::instance();
    bus->addEventListener(GlobalEvent::SOCKET_CONNECTION_TRUE, this,
                          &MainScreen::socketConnectionTrue_Handler);
    bus->addEventListener(GlobalEvent::SOCKET_CONNECTION_FALSE, this,
                          &MainScreen::socketConnectionFalse_Handler);
    bus->addEventListener(GlobalEvent::SCANNER_UPDATE_INFO, this, &MainScreen::scannerUpdateInfo_Handler);
    bus->addEventListener(GlobalEvent::SCANNER_UPDATE_SCAN, this, &MainScreen::scannerUpdateScan_Handler);
    bus->addEventListener(GlobalEvent::SCANNER_UPDATE_PROGRESS, this,
                          &MainScreen::scannerUpdateProgress_Handler);
    bus->addEventListener(GlobalEvent::SCANNER_UPDATE_SCAN_READY, this,
                          &MainScreen::scannerUpdateScanReady_Handler);
    bus->addEventListener(GlobalEvent::SCANNER_UPDATE_SCAN_RUNNING, this,
                          &MainScreen::scannerUpdateScanRunning_Handler);

    // Positions and flags are reset together: a flag left true would make the slide-in return at
    // once and leave its part off screen.
    _dataPanel->setX(-surfaceWidth() - 100);
    _dataPanelIn = false;
    // The delayed call may outlive the panel, so it holds a guarded pointer, which reads null once
    // the panel is deleted.
    QPointer<QQuickItem> panel = _dataPanel;
    KitTime::delayedCall(PANEL_FREEZE_DELAY_SECONDS, this, [panel] { LayerFreeze::freeze(panel); });
    _controlBar->setX(-surfaceWidth());
    _controlBarIn = false;

    const auto effects = _state.enter(model());
    // The bar takes its starting width at once, without a tween; apply() may then animate it from
    // there.
    setBarWidth(_state.barShare * surfaceWidth());
    apply(effects);
    MainScreenDialogCheck::schedule();
}

void MainScreen::dispose()
{
    ScreenFrame::dispose();
    // The bar width is tweened on the screen itself, so the screen is a tween target like the two
    // sliding parts.
    Tween::killTweensOf(this);
    Tween::killTweensOf(_dataPanel);
    Tween::killTweensOf(_controlBar);
    // The look goes before its owner, so none of its bindings outlives the screen's properties.
    if (_look)
        _look->deleteLater();
}

void MainScreen::onBackButton()
{
    // The Back key ends the app here instead of leading to another screen.
    QCoreApplication::exit(0);
}

void MainScreen::setBarWidth(double width)
{
    // qFuzzyCompare() is relative and of no use against 0, so both sides are raised by 1. An
    // unchanged width sends no signal.
    if (qFuzzyCompare(_barWidth + 1, width + 1))
        return;
    _barWidth = width;
    Q_EMIT barWidthChanged();
}

// Carries out one decision of _state. The buttons are brought up to date first and the screen
// change comes last, after any order has been sent. Unset or empty fields are skipped, and barTo
// is a share of the width: 0.25 on a surface 800 wide runs to 200.
void MainScreen::apply(const MainScreenState::Effects &effects)
{
    _play->setSelected(_state.playSelected);
    _stop->setEnabled(_state.stopEnabled);
    _settings->setEnabled(_state.settingsEnabled);
    Q_EMIT stateChanged();

    if (effects.barTo)
        Tween::to(this, BAR_TWEEN_SECONDS, {{QStringLiteral("barWidth"), *effects.barTo * surfaceWidth()}});
    if (effects.panelIn)
        slideDataPanelIn();
    if (effects.controlBarIn)
        slideControlBarIn();
    // Handled after the slide-in, so if both were set, the slide-out would win by ending the
    // other's tween.
    if (effects.controlBarOut)
        slideControlBarOut();
    if (effects.freezePanel)
        flatAll();

    if (!effects.order.isEmpty())
        BusRequests::sendOrderSequence(QStringList{effects.order});
    if (!effects.toScreen.isEmpty())
        BusRequests::changeNavigatorScreen(effects.toScreen);
}

void MainScreen::slideControlBarIn()
{
    if (_controlBarIn)
        return;
    _controlBarIn = true;
    // A slide still waiting out its delay would otherwise take the bar over later.
    Tween::killTweensOf(_controlBar);
    QPointer<QQuickItem> bar = _controlBar;
    Tween::Vars vars;
    // The bar is thawed only once it has arrived, so a frozen bar slides as a still drawing.
    vars.delay = CONTROL_BAR_IN_DELAY_SECONDS;
    vars.onComplete = [bar] { LayerFreeze::thaw(bar); };
    Tween::to(_controlBar, SLIDE_SECONDS, {{QStringLiteral("x"), 0.0}}, vars);
}

void MainScreen::slideControlBarOut()
{
    // Cleared at the start and not at the end of the slide, so a slide-in asked for meanwhile is
    // accepted and takes over. There is no check for a repeat: a second call starts the delay
    // again.
    _controlBarIn = false;
    Tween::killTweensOf(_controlBar);
    Tween::Vars vars;
    vars.delay = CONTROL_BAR_OUT_DELAY_SECONDS;
    Tween::to(_controlBar, SLIDE_SECONDS, {{QStringLiteral("x"), -surfaceWidth() - 100}}, vars);
}

void MainScreen::slideDataPanelIn()
{
    // A repeated effect must not restart the slide or its delay; the next entry to the screen
    // clears the flag.
    if (_dataPanelIn)
        return;
    _dataPanelIn = true;
    Tween::killTweensOf(_dataPanel);
    QPointer<QQuickItem> panel = _dataPanel;
    Tween::Vars vars;
    vars.delay = PANEL_DELAY_SECONDS;
    vars.onComplete = [panel] { LayerFreeze::thaw(panel); };
    Tween::to(_dataPanel, SLIDE_SECONDS, {{QStringLiteral("x"), 0.0}}, vars);
}

void MainScreen::Button_triggeredHandler(Button *button)
{
    // The buttons are told apart by name, compared with the styles handed to makeButton(); a
    // button with another name does nothing.
    if (button->name() == kPlayStyle)
        apply(_state.playTapped(model()));
    else if (button->name() == kStopStyle)
        apply(_state.stopTapped(model()));
    else if (button->name() == kSettingsStyle)
        apply(_state.settingsTapped());
}

void MainScreen::socketConnectionTrue_Handler(GlobalEvent &)
{
    // The event is only a signal: the state reads the shared scanner data, which must therefore be
    // up to date before the event is sent.
    apply(_state.connectionMade(model()));
}

void MainScreen::socketConnectionFalse_Handler(GlobalEvent &)
{
    apply(_state.connectionLost(model()));
}

void MainScreen::scannerUpdateInfo_Handler(GlobalEvent &)
{
    apply(_state.info(model()));
}

void MainScreen::scannerUpdateScan_Handler(GlobalEvent &)
{
    apply(_state.scanUpdate(model()));
}

void MainScreen::scannerUpdateProgress_Handler(GlobalEvent &event)
{
    // Progress is the one report whose values come from the event itself and not from the shared
    // scanner data.
    apply(_state.progress(event.map()));
}

void MainScreen::scannerUpdateScanReady_Handler(GlobalEvent &)
{
    apply(_state.scanReady(model()));
}

void MainScreen::scannerUpdateScanRunning_Handler(GlobalEvent &)
{
    apply(_state.scanRunning(model()));
}
