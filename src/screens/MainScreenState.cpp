/*
 * Turns screen entry, scanner reports and taps into display values, and returns an Effects that
 * tells the caller what to send, slide or tween. The ScannerData passed in is written as well as
 * read: scanProgress stays on through a pause, and scannerSteps keeps the status text for the next
 * entry. Scan reports are looked up in a table of flag changes, while the end of a scan has code
 * of its own. enter() raises buttonsActive, without which the tapped methods return empty Effects.
 */
#include "screens/MainScreenState.h"

#include "config/ScannerData.h"
#include "events/ScreenId.h"
#include "locale/LocaleText.h"

#include <algorithm>

namespace
{
// WhileScanning and UnlessScanning follow whether a scan is really running (or paused).
enum class Set { Keep, On, Off, WhileScanning, UnlessScanning };

// Takes `scanning` by value, so the same model field can be passed as both the flag to change and
// the condition.
void apply(Set change, bool &flag, bool scanning)
{
    switch (change) {
    case Set::Keep:
        return;
    case Set::On:
    case Set::Off:
        flag = change == Set::On;
        return;
    case Set::WhileScanning:
    case Set::UnlessScanning:
        // With no scan running, WhileScanning gives false == true, so the flag goes off, and
        // UnlessScanning gives false == false, so it goes on. A running scan reverses both.
        flag = scanning == (change == Set::WhileScanning);
        return;
    }
}

// The scanner's scan states and what each does to the screen; "fin" is the scan's end, any other
// state not listed changes nothing.
struct ScanRow {
    const char *event;
    const char *textKey; // nullptr: the text is built from the progress report
    Set play, stop, settings, scanProgress;
    bool storesText;
};

// Event names are matched exactly, case included. "Pause" takes the play mark off but leaves
// scanProgress on, and playTapped relies on that pair to tell a paused scan from none.
constexpr ScanRow kScanRows[] = {
    {"available", "LABEL_MAIN_AVAILABLE", Set::Keep, Set::On, Set::Keep, Set::On, true},
    {"Pause", "LABEL_MAIN_PAUSED", Set::Off, Set::Keep, Set::Off, Set::On, true},
    {"PlayPause", nullptr, Set::On, Set::On, Set::Off, Set::On, true},
    {"aborted", "LABEL_MAIN_ABORTED", Set::Off, Set::Off, Set::On, Set::Off, true},
    // A box can be ignored while no scan runs: that must not make the idle scanner look busy.
    {"ignored", "LABEL_MAIN_IGNORED", Set::Keep, Set::WhileScanning, Set::UnlessScanning, Set::Keep, false},
};

QString stepText(const PrgRecord &prg)
{
    return localeText("LABEL_MAIN_STEP") + ' ' + prg.step + ' ' + localeText("LABEL_MAIN_INFO") + ' ' +
           prg.info;
}
} // namespace

QString MainScreenState::connectedSerialLine(const ScannerData &data)
{
    // Until the serial number has arrived the line stays empty rather than showing a bare frame.
    if (data.serialno.device.isEmpty())
        return QString();
    return localeText("LABEL_MAIN_SERIAL") + ' ' + data.serialno.device + ' ' +
           localeText("LABEL_MAIN_CONNECTED");
}

MainScreenState::Effects MainScreenState::enter(ScannerData &data)
{
    Effects effects;
    effects.panelIn = true;
    if (data.active) {
        name = data.info.typ;
        serialLine = connectedSerialLine(data);
        // The text that the last report or tap left in the model, so a screen entered in mid-scan
        // shows the current step.
        stateText = data.scannerSteps;
        percent = QStringLiteral("100%");
        barShare = 1;
        barVisible = true;
        panelColor = PANEL_GREY;
        buttonsFollowScan(data);
        effects.controlBarIn = true;
    } else if (data.firstStart) {
        // Used up by the first entry without a connection: the next such entry falls through to
        // the red "connection failed" state.
        data.firstStart = false;
        name = localeText("LABEL_MAIN_CONNECTION_RUNNING");
        serialLine = localeText("LABEL_MAIN_WAIT");
        barVisible = false;
        panelColor = PANEL_GREY;
    } else {
        name = localeText("LABEL_MAIN_CONNECTION_FAILED");
        serialLine.clear();
        percent.clear();
        panelColor = PANEL_RED;
        barShare = 0;
        barVisible = false;
    }
    buttonsActive = true;

    // Has to follow the branches above, because showRunning overrides the status text and the stop
    // and settings flags they may have set.
    if (data.subscan) {
        showRunning(data, localeText("LABEL_MAIN_PROGRESS"));
        effects.order = QStringLiteral("startScanArea");
    }
    return effects;
}

MainScreenState::Effects MainScreenState::scanUpdate(ScannerData &data)
{
    Effects effects;
    effects.controlBarIn = true;
    // Kept out of the table because it also fills the bar and sets the percentage, which a row
    // cannot express.
    if (data.event == QLatin1String("fin")) {
        showScanEnded(data, effects);
        return effects;
    }
    const auto row = std::find_if(std::begin(kScanRows), std::end(kScanRows),
                                  [&](const ScanRow &r) { return data.event == QLatin1String(r.event); });
    // An unknown event leaves the state and the model alone, but the returned Effects still ask
    // for the control bar.
    if (row == std::end(kScanRows))
        return effects;

    stateText = row->textKey ? localeText(QString::fromLatin1(row->textKey)) : stepText(data.prg);
    // Settled before the buttons, so that a WhileScanning or UnlessScanning entry in the same row
    // would see the new value.
    apply(row->scanProgress, data.scanProgress, data.scanProgress);
    apply(row->play, playSelected, data.scanProgress);
    apply(row->stop, stopEnabled, data.scanProgress);
    apply(row->settings, settingsEnabled, data.scanProgress);
    // "ignored" is shown but not stored: scannerSteps keeps the earlier text, which comes back on
    // the next entry.
    if (row->storesText)
        data.scannerSteps = stateText;
    if (data.event == QLatin1String("aborted"))
        hideTime();
    return effects;
}

MainScreenState::Effects MainScreenState::scanReady(ScannerData &data)
{
    Effects effects;
    showScanEnded(data, effects);
    return effects;
}

// Shared by the "fin" report and scanReady, so both leave the same state. The elapsed time stays
// on view, unlike after an abort or a stop tap.
void MainScreenState::showScanEnded(ScannerData &data, Effects &effects)
{
    stateText = localeText("LABEL_MAIN_READY");
    playSelected = false;
    stopEnabled = false;
    settingsEnabled = true;
    data.scanProgress = false;
    data.scannerSteps = stateText;
    percent = QStringLiteral("100%");
    effects.barTo = 1;
}

MainScreenState::Effects MainScreenState::scanRunning(ScannerData &data)
{
    showRunning(data, localeText("LABEL_MAIN_PROGRESS"));
    return {};
}

// Leaves playSelected alone; playTapped sets the mark itself before calling this.
void MainScreenState::showRunning(ScannerData &data, const QString &text)
{
    stateText = text;
    data.scanProgress = true;
    data.scannerSteps = text;
    stopEnabled = true;
    settingsEnabled = false;
}

// A report of 45 gives "45%" and a bar target of 0.45; 104 gives "104%" with the target held at 1.
// A missing or unreadable value counts as 0.
MainScreenState::Effects MainScreenState::progress(const QVariantMap &report)
{
    const double value = report.value(QStringLiteral("progress")).toDouble();
    barVisible = true;
    percent = QString::number(value) + '%';
    timeVisible = true;
    time = report.value(QStringLiteral("time")).toString();
    Effects effects;
    // The estimate may run past 100; the bar never runs past the panel.
    effects.barTo = std::clamp(value / 100.0, 0.0, 1.0);
    return effects;
}

MainScreenState::Effects MainScreenState::info(ScannerData &data)
{
    name = data.info.typ;
    serialLine = connectedSerialLine(data);
    stateText.clear();
    panelColor = PANEL_GREY;
    data.scannerIP = serialLine;
    Effects effects;
    effects.panelIn = true;
    return effects;
}

// Clears scannerSteps too, so that a later entry does not bring back the status of the lost
// connection. The button flags are left as they are until connectionMade derives them from the
// model again.
MainScreenState::Effects MainScreenState::connectionLost(ScannerData &data)
{
    name = localeText("LABEL_MAIN_CONNECTION_FAILED");
    serialLine.clear();
    stateText.clear();
    percent.clear();
    hideTime();
    panelColor = PANEL_RED;
    data.scannerSteps.clear();
    Effects effects;
    effects.barTo = 0;
    effects.panelIn = true;
    effects.controlBarOut = true;
    return effects;
}

MainScreenState::Effects MainScreenState::connectionMade(const ScannerData &data)
{
    buttonsFollowScan(data);
    Effects effects;
    effects.controlBarIn = true;
    return effects;
}

MainScreenState::Effects MainScreenState::playTapped(ScannerData &data)
{
    Effects effects;
    if (!buttonsActive)
        return effects;
    if (playSelected) {
        // Shows pause: the scanner's "Pause" report takes the mark off.
        data.scanProgress = true;
        effects.order = QStringLiteral("pauseScan");
        return effects;
    }
    playSelected = true;
    // A scan that is paused or already reported resumes rather than starting anew.
    effects.order = data.scanProgress ? QStringLiteral("pauseScan") : QStringLiteral("startScan");
    // Must come after the order is chosen: showRunning turns scanProgress on, which would make
    // every fresh start go out as "pauseScan".
    showRunning(data, localeText("LABEL_MAIN_PROGRESS"));
    return effects;
}

// Shows the stopped state at once, without waiting for the scanner to confirm. An ignored tap
// returns empty Effects and leaves the model unchanged.
MainScreenState::Effects MainScreenState::stopTapped(ScannerData &data)
{
    Effects effects;
    if (!buttonsActive || !stopEnabled)
        return effects;
    data.scanProgress = false;
    stateText = localeText("LABEL_MAIN_READY");
    data.scannerSteps = stateText;
    hideTime();
    playSelected = false;
    stopEnabled = false;
    settingsEnabled = true;
    effects.order = QStringLiteral("stopScan");
    return effects;
}

MainScreenState::Effects MainScreenState::settingsTapped()
{
    Effects effects;
    if (!buttonsActive || !settingsEnabled)
        return effects;
    effects.freezePanel = true;
    effects.toScreen = ScreenId::scanSettingsScreen;
    return effects;
}

void MainScreenState::buttonsFollowScan(const ScannerData &data)
{
    playSelected = data.scanProgress;
    stopEnabled = data.scanProgress;
    settingsEnabled = !data.scanProgress;
}

void MainScreenState::hideTime()
{
    timeVisible = false;
    time.clear();
}
