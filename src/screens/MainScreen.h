/*
 * Puts a MainScreenState behind a Qt Quick screen. Most displayed values are read straight from
 * that state through the property getters, and its methods hand back an Effects that apply() takes
 * in. The bar's width is the exception: it is a member of its own with its own signal, so it can
 * move in small steps while the rest of the state stands still. Bus events and button taps are the
 * two inputs, each with its own handlers.
 */
#pragma once

#include "screens/MainScreenState.h"
#include "screens/ScreenFrame.h"

#include <QColor>
#include <QFont>
#include <QPointer>

// Forward declarations are enough here because the class uses these types only through pointers
// and references. Code that calls into a button needs its full header.
class Button;
class GlobalEvent;

// The home screen "mainMenu": which scanner is connected, the scan's progress and state, and the
// control bar with scan settings, play/pause and stop.
class MainScreen : public ScreenFrame
{
    Q_OBJECT
    Q_PROPERTY(QString scannerName READ scannerName NOTIFY stateChanged)
    Q_PROPERTY(QString serialLine READ serialLine NOTIFY stateChanged)
    Q_PROPERTY(QString stateText READ stateText NOTIFY stateChanged)
    Q_PROPERTY(QString percent READ percent NOTIFY stateChanged)
    Q_PROPERTY(QString elapsedTime READ elapsedTime NOTIFY stateChanged)
    Q_PROPERTY(bool timeVisible READ timeVisible NOTIFY stateChanged)
    Q_PROPERTY(bool barVisible READ barVisible NOTIFY stateChanged)
    Q_PROPERTY(double barWidth READ barWidth WRITE setBarWidth NOTIFY barWidthChanged)
    Q_PROPERTY(QColor panelColor READ panelColor NOTIFY stateChanged)
    Q_PROPERTY(double headerHeight READ headerHeight CONSTANT)
    Q_PROPERTY(double layoutScale READ layoutScale CONSTANT)
    Q_PROPERTY(QString logoSource READ logoSource CONSTANT)
    Q_PROPERTY(QSizeF logoSize READ logoSize CONSTANT)
public:
    static constexpr double BAR_TWEEN_SECONDS = 0.4;
    static constexpr double SLIDE_SECONDS = 1.0;
    static constexpr double PANEL_DELAY_SECONDS = 0.1;
    static constexpr double CONTROL_BAR_IN_DELAY_SECONDS = 0.5;
    static constexpr double CONTROL_BAR_OUT_DELAY_SECONDS = 0.1;
    static constexpr double PANEL_FREEZE_DELAY_SECONDS = 0.05;

    explicit MainScreen(QQuickItem *parent = nullptr);
    ~MainScreen() override;

    void initialize() override;
    void dispose() override;
    void onBackButton() override;

    // A live view and not a copy: a caller that keeps the reference sees later changes.
    const MainScreenState &state() const { return _state; }
    Button *playButton() const { return _play; }
    Button *stopButton() const { return _stop; }
    Button *settingsButton() const { return _settings; }
    QQuickItem *dataPanel() const { return _dataPanel; }
    QQuickItem *controlBar() const { return _controlBar; }

    QString scannerName() const { return _state.name; }
    QString serialLine() const { return _state.serialLine; }
    QString stateText() const { return _state.stateText; }
    QString percent() const { return _state.percent; }
    QString elapsedTime() const { return _state.time; }
    bool timeVisible() const { return _state.timeVisible; }
    bool barVisible() const { return _state.barVisible; }
    double barWidth() const { return _barWidth; }
    void setBarWidth(double width);
    // The state's colours carry no alpha byte. fromRgb ignores alpha and gives an opaque colour,
    // so 0xCC0000 becomes red 204, green 0, blue 0 at full opacity.
    QColor panelColor() const { return QColor::fromRgb(QRgb(_state.panelColor)); }
    // Declared CONSTANT above, like the three getters that follow: a QML binding does not read
    // them again, so their values must stay the same while the screen lives.
    double headerHeight() const;
    double layoutScale() const;
    QString logoSource() const;
    QSizeF logoSize() const;

    // The font and colour of a named label style, for the look.
    Q_INVOKABLE QFont labelFont(const QString &style) const;
    Q_INVOKABLE QColor labelColor(const QString &style) const;

public Q_SLOTS:
    void Button_triggeredHandler(Button *button);

Q_SIGNALS:
    void stateChanged();
    void barWidthChanged();

protected:
    void owner_transitionCompleteHandler() override;

private:
    void socketConnectionTrue_Handler(GlobalEvent &event);
    void socketConnectionFalse_Handler(GlobalEvent &event);
    void scannerUpdateInfo_Handler(GlobalEvent &event);
    void scannerUpdateScan_Handler(GlobalEvent &event);
    void scannerUpdateProgress_Handler(GlobalEvent &event);
    void scannerUpdateScanReady_Handler(GlobalEvent &event);
    void scannerUpdateScanRunning_Handler(GlobalEvent &event);

    // Shows the new state and carries out what it asks for.
    void apply(const MainScreenState::Effects &effects);
    void slideControlBarIn();
    void slideControlBarOut();
    void slideDataPanelIn();
    Button *makeButton(const QString &style);
    void layoutControlBar();
    double surfaceWidth() const;

    // The stateChanged getters read from here, so a change must be followed by that signal or the
    // bindings keep showing old values.
    MainScreenState _state;
    // A width, whereas the state deals in shares of the surface: a share of 0.45 on a surface 1000
    // wide is 450.
    double _barWidth = 0;
    // Effects ask for the bar again with every scan report, so the screen has to remember that it
    // is already in place.
    bool _controlBarIn = false;
    bool _dataPanelIn = false;
    // QPointer turns null when its item is destroyed elsewhere, so test it before use. The plain
    // pointers below give no such sign.
    QPointer<QQuickItem> _look;
    QPointer<QQuickItem> _dataPanel;
    QPointer<QQuickItem> _controlBar;
    Button *_settings = nullptr;
    Button *_play = nullptr;
    Button *_stop = nullptr;
    QQuickItem *_playBackground = nullptr;
};
