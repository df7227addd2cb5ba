/*
 * Shows the app's basic settings and a running clock in two sections that stay empty and hidden
 * until the screen has slid in. Then the rows are created once, filled from the locale texts and
 * the scanner data, and faded in; the end of the second fade marks the screen live and lets the
 * clock timer start. From then on freezing stops the timer and thawing restarts it, so the drawer
 * controls the clock through flatAll() and unflatAll(). Saving asks each row to store its own
 * value, while the clock button sends a time command to the scanner.
 */
#include "screens/SettingsScreen.h"

#include "buttons/DropDownButtonLanguage.h"
#include "buttons/DropDownButtonTemperature.h"
#include "buttons/DropDownButtonUnits.h"
#include "buttons/RowGeometry.h"
#include "buttons/SettingsRow.h"
#include "config/DynamicConfig.h"
#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/Button.h"
#include "kit/Drawer.h"
#include "kit/ItemTree.h"
#include "kit/Label.h"
#include "kit/ScreenHeader.h"
#include "kit/ScrollContainer.h"
#include "kit/SharedTextSize.h"
#include "kit/Tween.h"
#include "locale/LocaleText.h"
#include "screens/ClockText.h"
#include "screens/HeaderSettings.h"

namespace
{
constexpr int kTickMs = 1000;

double registryNumber(const char *name)
{
    return DynamicConfig::instance()->number(QString::fromLatin1(name));
}

// The rows' place in a section: one row height and a gap of 20 per row.
double rowY(int row)
{
    // With scale 0.5 and a row height of 40, row 2 starts at 2 * (40 + 10) = 100.
    const double scale = registryNumber("scale");
    return row * (RowGeometry::current().rowHeight() + 20 * scale);
}

template <class Row>
Row *createRow(QQuickItem *section, int row, const QString &caption, const QString &prompt)
{
    auto *r = addChild(section, new Row);
    r->create(caption, {prompt});
    r->setY(rowY(row));
    return r;
}
} // namespace

SettingsScreen::SettingsScreen(QQuickItem *parent) : ScreenFrame(parent)
{
    // Only the interval is set here; the timer starts in unflatAll() once the screen is live.
    _timer.setInterval(kTickMs);
    connect(&_timer, &QTimer::timeout, this, &SettingsScreen::getTime);
}

SettingsScreen::~SettingsScreen() = default;

void SettingsScreen::initialize()
{
    ScreenFrame::initialize();
    header()->setTitle(localeText(QStringLiteral("LABEL_SETTINGS")));
    _saveButton = new Button;
    _saveButton->addStyleName(QStringLiteral("slide-menu-yes-button"));
    connect(_saveButton, &Button::triggered, this, &SettingsScreen::saveButton_triggeredHandler);
    header()->setRightItems({_saveButton});

    const double scale = registryNumber("scale");
    const double stageWidth = registryNumber("StageWidth");
    _scroll = addFormScrollContainer();

    const double gap = 20 * scale;
    QQuickItem *content = _scroll->content();
    // The running offset is shared with the lambda by reference, so the order of the place() calls
    // is the order on screen. At scale 1 the first title sits at 0, the basic section at 0 + 90 +
    // 20 = 110 and the second title at 110 + 260 + 20 = 390.
    double y = 0;
    auto place = [&](QQuickItem *item, double height) {
        addChild(content, item);
        item->setY(y);
        y += height + gap;
    };
    place(createHeaderSettings(localeText(QStringLiteral("LABEL_SCAN_SETTINGS_BASIC"))), 90 * scale);
    _basic = new QQuickItem;
    _basic->setSize(QSizeF(stageWidth, 260 * scale));
    place(_basic, _basic->height());
    place(createHeaderSettings(localeText(QStringLiteral("LABEL_SETTINGS_HEADLINE_DATE_TIME"))), 90 * scale);
    _dateTime = new QQuickItem;
    // Three rows: the top of the third plus its height, without a gap after it.
    _dateTime->setSize(QSizeF(stageWidth, rowY(2) + RowGeometry::current().rowHeight()));
    place(_dateTime, _dateTime->height());
    // The list ends with a padding of 20 below its last section.
    auto *bottom = addChild(content, new QQuickItem);
    // The last place() call has already added a gap to the offset, so the padding starts one gap
    // back, directly at the section's lower edge.
    bottom->setY(y - gap);
    bottom->setHeight(gap);
    _scroll->updateContentHeight();

    // The sections are not frozen while the drawer is open: under Qt 6.4 a layer drops parts of the rows
    // (captions, borders, icons), so they stay live and only the clock stands still.
    _basic->setVisible(false);
    _dateTime->setVisible(false);
}

void SettingsScreen::owner_transitionCompleteHandler()
{
    // The base goes first because it swaps the transition connections; the rows are built only
    // after the slide has ended.
    ScreenFrame::owner_transitionCompleteHandler();
    insertElements();
}

void SettingsScreen::insertElements()
{
    // The language row doubles as the "filled" flag, being the first row created. A second call
    // would otherwise stack a new set of rows on the old one.
    if (_language)
        return;
    fillBasicSection();
    fillDateTimeSection();
    // Captions of both sections join one group, which needs the labels to exist already. The date
    // and time values are not part of it.
    auto *captions = new SharedTextSize(this);
    SettingsRow::shareCaptions(_basic, *captions);
    for (Label *caption : std::as_const(_dateTimeCaptions))
        captions->add(caption);
    fadeIn();
}

void SettingsScreen::fillBasicSection()
{
    const QString available = localeText(QStringLiteral("LABEL_SETTINGS_LANGUAGE_AVAILABLE"));
    // The locale text is a comma-separated list, and the current language is found by exact match:
    // "Deutsch,English" with "English" gives 1. A name that is not in the list gives -1, and a
    // space after a comma would count as part of the name.
    const QStringList names = available.split(QLatin1Char(','));
    _language = createRow<DropDownButtonLanguage>(
        _basic, 0, localeText(QStringLiteral("LABEL_SETTINGS_LANGUAGE")), available);
    _language->updateALL(names,
                         int(names.indexOf(localeText(QStringLiteral("LABEL_SETTINGS_LANGUAGE_CURRENT")))));

    const ScannerData &data = DynamicConfig::instance()->scannerData();
    // The row is created even without an active scanner and merely stays unfilled, because saving
    // calls all three rows without a null check. The temperature row follows the same rule.
    _units = createRow<DropDownButtonUnits>(_basic, 1, localeText(QStringLiteral("LABEL_SETTINGS_UNIT")),
                                            QStringLiteral("unit"));
    if (data.active && !data.units.units.isEmpty())
        _units->updateALL(data.units.units, int(data.units.units.indexOf(data.units.currentUnitID)));

    _temperature = createRow<DropDownButtonTemperature>(
        _basic, 2, localeText(QStringLiteral("LABEL_SETTINGS_TEMPERATURE")), QStringLiteral("temperature"));
    if (data.active && !data.temperature.temperature.isEmpty()) {
        const QList<TemperatureEntry> &list = data.temperature.temperature;
        // Entries are compared by id and the first match wins; when none matches, the row gets -1
        // as its index.
        const auto match = std::find_if(list.cbegin(), list.cend(), [&](const TemperatureEntry &entry) {
            return entry.id == data.temperature.currentTemperatureID;
        });
        _temperature->updateALL(list, match == list.cend() ? -1 : int(match - list.cbegin()));
    }
}

Label *SettingsScreen::addLabel(QQuickItem *section, const QString &text, QPointF position)
{
    auto *label = new Label;
    label->addStyleName(QStringLiteral("settings-label-Element"));
    label->ensureInitialized();
    addChild(section, label);
    label->setText(text);
    label->setPosition(position);
    return label;
}

void SettingsScreen::fillDateTimeSection()
{
    const RowGeometry geometry = RowGeometry::current();
    const double captionY = geometry.captionY();
    _dateTimeCaptions = {addLabel(_dateTime, localeText(QStringLiteral("LABEL_SETTINGS_DATE")),
                                  QPointF(0, rowY(0) + captionY)),
                         addLabel(_dateTime, localeText(QStringLiteral("LABEL_SETTINGS_TIME")),
                                  QPointF(0, rowY(1) + captionY))};
    // The value labels start empty and share their caption's height in the row. The getTime() call
    // at the end fills them, since the timer is not running yet.
    _dateValue = addLabel(_dateTime, QString(), QPointF(geometry.valueX(), rowY(0) + captionY));
    _timeValue = addLabel(_dateTime, QString(), QPointF(geometry.valueX(), rowY(1) + captionY));

    _clockButton = new Button;
    _clockButton->addStyleName(QStringLiteral("bugreport-button"));
    _clockButton->ensureInitialized();
    addChild(_dateTime, _clockButton);
    _clockButton->setLabel(localeText(QStringLiteral("LABEL_SETTINGS_BTN")));
    _clockButton->setY(rowY(2));
    connect(_clockButton, &Button::triggered, this, &SettingsScreen::clockButton_triggeredHandler);
    getTime();
}

void SettingsScreen::fadeIn()
{
    _timer.stop();
    for (QQuickItem *section : {_basic, _dateTime}) {
        // Opacity drops to 0 before the section becomes visible, so it never appears at full
        // strength ahead of its fade.
        section->setOpacity(0);
        section->setVisible(true);
    }
    Tween::to(_basic, FADE_SECONDS, {{QStringLiteral("opacity"), 1.0}});
    Tween::Vars second;
    second.delay = SECOND_FADE_DELAY_SECONDS;
    second.onComplete = [this] {
        // Until this is set, a thaw caused by closing the drawer during the fade does not start
        // the clock.
        _live = true;
        // With the drawer opened meanwhile, its close brings the sections and the clock back.
        if (!optionsData() || !optionsData()->isOpen())
            unflatAll();
    };
    Tween::to(_dateTime, FADE_SECONDS, {{QStringLiteral("opacity"), 1.0}}, second);
}

void SettingsScreen::flatAll()
{
    ScreenFrame::flatAll();
    // The displayed time stands still from here until the next thaw.
    _timer.stop();
}

void SettingsScreen::unflatAll()
{
    ScreenFrame::unflatAll();
    if (!_live)
        return;
    // The first tick comes a full second after start(), so the labels are refreshed at once to
    // replace the time left from the freeze. Starting a timer that already runs just restarts its
    // interval, which makes repeated thaws harmless.
    getTime();
    _timer.start();
}

void SettingsScreen::getTime()
{
    if (!_dateValue)
        return;
    // One reading serves both labels, so around midnight the date and the time cannot come from
    // different days.
    const QDateTime now = _clock();
    _dateValue->setText(ClockText::dateText(now));
    _timeValue->setText(ClockText::timeText(now));
}

void SettingsScreen::saveButton_triggeredHandler()
{
    // Before the rows are filled there is nothing to save.
    if (!_language)
        return;
    _language->saveData();
    _units->saveData();
    _temperature->saveData();
    // Compares the language of the loaded locale with the row's choice: with "English" loaded and
    // "Deutsch" chosen, the toast asks for an app restart instead of confirming the save.
    const bool languageChanged =
        localeText(QStringLiteral("LABEL_SETTINGS_LANGUAGE_CURRENT")) != _language->getData();
    showToast(languageChanged ? QStringLiteral("MSG_REBOOT_APP") : QStringLiteral("LABEL_SETTINGS_SAVED"));
}

void SettingsScreen::clockButton_triggeredHandler()
{
    // The clock is read again at the press, so the command does not depend on the displayed text,
    // which may be up to a second old.
    BusRequests::sendOrderSequence(QStringList{QStringLiteral("setClock")},
                                   ClockText::returnTimeCommand(_clock()));
    showToast(QStringLiteral("MSG_REBOOT_SCANNER_DATE"));
}

void SettingsScreen::showToast(const QString &key)
{
    GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::DIALOG_SHOW_TOAST,
                                                     QVariantMap{{QStringLiteral("msg"), localeText(key)}});
}

void SettingsScreen::dispose()
{
    _timer.stop();
    // A thaw that still arrives after this, such as the one delayed by 0.4 s when the drawer
    // closes, finds the flag cleared and leaves the timer stopped.
    _live = false;
    Tween::killTweensOf(_basic);
    Tween::killTweensOf(_dateTime);
    ScreenFrame::dispose();
}
