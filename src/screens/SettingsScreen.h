#pragma once

#include "kit/Drawer.h" // the frame's inline drawer accessor needs the whole type
#include "screens/ScreenFrame.h"

#include <QDateTime>
#include <QTimer>

#include <functional>

class Button;
class DropDownButtonLanguage;
class DropDownButtonTemperature;
class DropDownButtonUnits;
class Label;
class ScrollContainer;

// "settingsScreen": the app's language and the scanner's length and temperature units, saved with the
// header's yes button; the phone's date and time, ticking every second, and the button that sets the
// scanner's clock to them.
class SettingsScreen : public ScreenFrame
{
    Q_OBJECT
public:
    static constexpr double FADE_SECONDS = 0.5;
    static constexpr double SECOND_FADE_DELAY_SECONDS = 0.1;
    static constexpr double CLOCK_RESTART_SECONDS = 0.4;

    explicit SettingsScreen(QQuickItem *parent = nullptr);
    ~SettingsScreen() override;

    void initialize() override;
    void dispose() override;
    void flatAll() override;
    void unflatAll() override;

    // Fills the rows (when the slide-in has completed) and fades the sections in.
    void insertElements();
    void saveButton_triggeredHandler();
    void clockButton_triggeredHandler();
    void getTime();

    // The phone's clock; tests put a fixed time in.
    void setClock(std::function<QDateTime()> clock) { _clock = std::move(clock); }

    Button *saveButton() const { return _saveButton; }
    Button *clockButton() const { return _clockButton; }
    DropDownButtonLanguage *languageRow() const { return _language; }
    DropDownButtonUnits *unitsRow() const { return _units; }
    DropDownButtonTemperature *temperatureRow() const { return _temperature; }
    Label *dateLabel() const { return _dateValue; }
    Label *timeLabel() const { return _timeValue; }
    QQuickItem *basicSection() const { return _basic; }
    QQuickItem *dateTimeSection() const { return _dateTime; }
    const QTimer &clockTimer() const { return _timer; }

protected:
    void owner_transitionCompleteHandler() override;

private:
    void fillBasicSection();
    void fillDateTimeSection();
    Label *addLabel(QQuickItem *section, const QString &text, QPointF position);
    void fadeIn();
    void showToast(const QString &key);

    std::function<QDateTime()> _clock = [] { return QDateTime::currentDateTime(); };
    QTimer _timer;
    bool _live = false; // the sections have come in and are drawn live
    ScrollContainer *_scroll = nullptr;
    QQuickItem *_basic = nullptr;
    QQuickItem *_dateTime = nullptr;
    Button *_saveButton = nullptr;
    Button *_clockButton = nullptr;
    DropDownButtonLanguage *_language = nullptr;
    DropDownButtonUnits *_units = nullptr;
    DropDownButtonTemperature *_temperature = nullptr;
    Label *_dateValue = nullptr;
    Label *_timeValue = nullptr;
    QList<Label *> _dateTimeCaptions;
};
