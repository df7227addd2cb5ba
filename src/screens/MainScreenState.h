#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

struct ScannerData;

// What the home screen shows and the rules that change it, kept apart from drawing and timing so
// they can be checked without a window. Handlers read and write the shared scanner model.
class MainScreenState
{
public:
    static constexpr unsigned PANEL_GREY = 0x727374;
    static constexpr unsigned PANEL_RED = 0xCC0000;

    // What the screen has to do beyond showing the new state.
    struct Effects {
        QString order;               // one order for the scanner, "" for none
        bool controlBarIn = false;   // slide the control bar in, unless it is already in place
        bool controlBarOut = false;  // slide it out of view
        bool panelIn = false;        // slide the data panel in, unless it is already in place
        std::optional<double> barTo; // tween the progress bar to this share of the width
        bool freezePanel = false;
        QString toScreen; // ask for this screen, "" for none
    };

    // Slide-in ended: one of the three entry states, then a pending area scan.
    Effects enter(ScannerData &data);

    Effects scanUpdate(ScannerData &data);
    Effects scanReady(ScannerData &data);
    Effects scanRunning(ScannerData &data);
    Effects progress(const QVariantMap &report);
    Effects info(ScannerData &data);
    Effects connectionLost(ScannerData &data);
    Effects connectionMade(const ScannerData &data);

    Effects playTapped(ScannerData &data);
    Effects stopTapped(ScannerData &data);
    Effects settingsTapped();

    QString name, serialLine, stateText, percent, time;
    bool timeVisible = false;
    bool barVisible = false;
    double barShare = 0; // the bar's width as a share of the surface width, where it is set at once
    unsigned panelColor = PANEL_GREY;
    bool playSelected = false;
    bool stopEnabled = false; // only a running or paused scan can be stopped
    bool settingsEnabled = true;
    bool buttonsActive = false; // taps count only once the screen has slid in

private:
    static QString connectedSerialLine(const ScannerData &data);
    void showScanEnded(ScannerData &data, Effects &effects);
    void showRunning(ScannerData &data, const QString &text);
    void buttonsFollowScan(const ScannerData &data);
    void hideTime();
};
