/*
 * Runs the form for the scan settings: it fills rows from the scanner model and writes them back
 * when the yes button is tapped. initialize() lays out only headers and hidden, empty sections;
 * the rows are built and faded in by delayed calls after the slide-in. The sections are flattened
 * while the screen moves and thawed after the fade or after the drawer has closed. Saving depends
 * on a completed fill, which _filled records, and dispose() ends the tweens before it deletes the
 * rows.
 */
#include "screens/ScanSettingsScreen.h"

#include "buttons/CheckWithLabelButton.h"
#include "buttons/DropDownButton.h"
#include "buttons/DropDownButtonTCam.h"
#include "buttons/DropDownButtonTarget.h"
#include "buttons/InputActiveButton.h"
#include "buttons/PlusMinusButton.h"
#include "buttons/PlusMinusButtonQuality.h"
#include "buttons/PlusMinusButtonSubScan.h"
#include "buttons/SettingsRow.h"
#include "buttons/StepperRow.h"
#include "config/DynamicConfig.h"
#include "config/ScannerNumber.h"
#include "controllers/BusRequests.h"
#include "events/ScreenId.h"
#include "kit/Button.h"
#include "kit/ItemTree.h"
#include "kit/KitTime.h"
#include "kit/LayerFreeze.h"
#include "kit/ScreenHeader.h"
#include "kit/ScrollContainer.h"
#include "kit/SharedTextSize.h"
#include "kit/Tween.h"
#include "locale/LocaleText.h"
#include "screens/HeaderSettings.h"

namespace
{
const QString kYesStyle = QStringLiteral("slide-menu-yes-button");
const QString kNoStyle = QStringLiteral("slide-menu-no-button");
constexpr double kHeaderItemGap = 40;
constexpr double kBasicHeight = 524;
constexpr double kProjectHeight = 252;

double registryNumber(const char *name)
{
    return DynamicConfig::instance()->number(QString::fromLatin1(name));
}

double layoutScale()
{
    return registryNumber("scale");
}

// Rows go one under the other with a gap of 20.
class RowList
{
public:
    explicit RowList(QQuickItem *section) : _section(section) {}

    // `placed` false: the row is kept (filled and saved) but not shown.
    template <class Row> Row *add(const QString &captionKey, const QString &content, bool placed = true)
    {
        auto *row = new Row;
        row->create(localeText(captionKey), {content});
        if (!placed) {
            // Only the QObject parent is set, so the section deletes the row but does not draw it.
            // _bottom stays as it was, and the next row leaves no hole.
            row->setParent(_section);
            return row;
        }
        addChild(_section, row);
        // The first row starts at 0 without a gap. At scale 2, a first row 100 high puts the
        // second at 140.
        row->setY(_bottom > 0 ? _bottom + 20 * layoutScale() : 0);
        _bottom = row->y() + row->height();
        return row;
    }
    // Ends at the lower edge of the last placed row, with no gap after it; 0 when no row was
    // placed.
    double bottom() const { return _bottom; }

private:
    QQuickItem *_section;
    double _bottom = 0;
};

QString nameAt(const QList<ResolutionEntry> &list, int index, const QString &otherwise)
{
    // Only the "not found" value -1 is caught, so the index has to come from a search in this same
    // list.
    return index >= 0 ? list[index].name : otherwise;
}
} // namespace

ScanSettingsScreen::ScanSettingsScreen(QQuickItem *parent) : ScreenFrame(parent)
{
    // The drawer button's close thaws the sections itself (unless the close showed a screen).
    _variant.thawOnClose = false;
}

ScanSettingsScreen::~ScanSettingsScreen() = default;

int ScanSettingsScreen::findInArrayIDandCameraparams(const QList<CameraEntry> &list, const QString &id,
                                                     const QString &cameraparam)
{
    for (int i = 0; i < list.size(); ++i) {
        // Both must match: entries may share an id and differ only in cameraparam, and a match on
        // the id alone could select the wrong one.
        if (list[i].id == id && list[i].cameraparam == cameraparam)
            return i;
    }
    return -1;
}

void ScanSettingsScreen::initialize()
{
    ScreenFrame::initialize();
    header()->setTitle(localeText(QStringLiteral("LABEL_SCAN_SETTINGS")));
    _noButton = new Button;
    _noButton->addStyleName(kNoStyle);
    _yesButton = new Button;
    _yesButton->addStyleName(kYesStyle);
    // Both buttons share one handler, which tells them apart by their style name.
    for (Button *button : {_noButton, _yesButton})
        connect(button, &Button::triggered, this, [this, button] { Button_triggeredHandler(button); });
    header()->setItemGap(kHeaderItemGap);
    header()->setRightItems({_noButton, _yesButton});

    const double s = layoutScale();
    const double stageWidth = registryNumber("StageWidth");
    _scroll = addFormScrollContainer();

    auto section = [&](double height) {
        auto *container = new QQuickItem;
        container->setSize(QSizeF(stageWidth, height));
        // Hidden until fadeIn(), so the empty space is not shown as a finished section.
        container->setVisible(false);
        addFlatPart(container);
        return container;
    };
    _basic = section(kBasicHeight * s);
    _project = section(kProjectHeight * s);
    // Its height is known only after its rows exist; buildAdditionalRows() sets it.
    _additional = section(0);
    _content = {
        createHeaderSettings(localeText(QStringLiteral("LABEL_SCAN_SETTINGS_BASIC"))),      _basic,
        createHeaderSettings(localeText(QStringLiteral("LABEL_SCAN_SETTINGS_PROJECT"))),    _project,
        createHeaderSettings(localeText(QStringLiteral("LABEL_SCAN_SETTINGS_ADDITIONAL"))), _additional};
    // The list alternates header and section, and layoutContent() stacks the items in exactly this
    // order.
    for (QQuickItem *item : std::as_const(_content))
        addChild(_scroll->content(), item);
    _bottomPadding = addChild(_scroll->content(), new QQuickItem);
    _bottomPadding->setHeight(20 * s);
    layoutContent();
}

void ScanSettingsScreen::layoutContent()
{
    const double gap = 20 * layoutScale();
    double y = 0;
    for (QQuickItem *item : std::as_const(_content)) {
        item->setY(y);
        y += item->height() + gap;
    }
    // The loop adds a gap after the last item too, and this takes it back. At scale 1, with the
    // last item ending at 900, y is 920 and the 20 high padding sits at 900.
    _bottomPadding->setY(y - gap);
    // Comes last because the scroll range depends on the positions and heights set above.
    _scroll->updateContentHeight();
}

void ScanSettingsScreen::owner_transitionCompleteHandler()
{
    ScreenFrame::owner_transitionCompleteHandler();
    // Both calls start counting when the slide-in has ended, so neither building nor fading falls
    // into the slide.
    KitTime::delayedCall(BUILD_DELAY_SECONDS, this, [this] { insertElements(); });
    KitTime::delayedCall(FADE_DELAY_SECONDS, this, [this] { fadeIn(); });
}

void ScanSettingsScreen::owner_transitionStartHandler()
{
    ScreenFrame::owner_transitionStartHandler();
    flatAll();
}

void ScanSettingsScreen::insertElements()
{
    // The resolution row is the first one built and doubles as the "already built" mark. Without
    // this check, a repeated slide-in would add a second set of rows.
    if (_resolution)
        return;
    buildBasicRows();
    _projectRows.build(_project);
    buildAdditionalRows();
    // One size object serves all three sections, so their captions are fitted together and not
    // section by section.
    auto *captions = new SharedTextSize(this);
    for (QQuickItem *section : {_basic, _project, _additional})
        SettingsRow::shareCaptions(section, *captions);
    // The additional section had no height at the first layout. Without a second pass, the scroll
    // range would end above its rows.
    layoutContent();
    updateAllButtons();
    // Flattened only after filling, so the frozen picture holds the real values; the end of the
    // fade thaws it again.
    flatAll();
}

void ScanSettingsScreen::buildBasicRows()
{
    const ScannerData &data = DynamicConfig::instance()->scannerData();
    RowList rows(_basic);
    _resolution =
        rows.add<PlusMinusButton>(QStringLiteral("LABEL_SCAN_SETTINGS_RESOLUTION"), QStringLiteral("6.3mm"));
    _quality = rows.add<PlusMinusButtonQuality>(QStringLiteral("LABEL_SCAN_SETTINGS_QUALITY"),
                                                QStringLiteral("Normal"));
    _destination = rows.add<DropDownButtonTarget>(QStringLiteral("LABEL_SCAN_SETTINGS_DESTINATION"),
                                                  QStringLiteral("Intern"));
    _camera = rows.add<DropDownButton>(QStringLiteral("LABEL_SCAN_SETTINGS_CAMERA"), QStringLiteral("..."));
    _thermal = rows.add<DropDownButtonTCam>(QStringLiteral("LABEL_SCAN_SETTINGS_THERMOCAMERA"),
                                            QStringLiteral("..."));
    // The value is compared as a number. Only 1 gives the compensator caption; any other value, or
    // none, gives the level caption.
    const std::optional<double> compensator = scannerNumber(data.info.compensator);
    _level = rows.add<CheckWithLabelButton>(compensator && *compensator == 1
                                                ? QStringLiteral("LABEL_SCAN_SETTINGS_COMPENSATOR")
                                                : QStringLiteral("LABEL_SCAN_SETTINGS_LEVEL"),
                                            localeText(QStringLiteral("LABEL_SCAN_SETTINGS_CHECK")));
}

void ScanSettingsScreen::buildAdditionalRows()
{
    const ScannerData &data = DynamicConfig::instance()->scannerData();
    RowList rows(_additional);
    const QString blank = QStringLiteral(" ");
    _comment = rows.add<InputActiveButton>(QStringLiteral("LABEL_SCAN_SETTINGS_COMMENT"), blank);
    _position = rows.add<InputActiveButton>(QStringLiteral("LABEL_SCAN_SETTINGS_POSITION"), blank);
    _operator = rows.add<InputActiveButton>(QStringLiteral("LABEL_SCAN_SETTINGS_OPERATOR"), blank);
    // Created even when the scanner does not show this field, so filling and saving can use the
    // row without a null check.
    _add =
        rows.add<InputActiveButton>(QStringLiteral("LABEL_SCAN_SETTINGS_ADD"), blank, data.showAdd.visible);
    _subScan = rows.add<PlusMinusButtonSubScan>(QStringLiteral("LABEL_SCAN_SETTINGS_SUBSCAN"),
                                                QStringLiteral("6.3mm"));
    // Unlike the basic and project sections, whose heights are fixed, this one follows its rows,
    // because the "add" row may take no space.
    _additional->setHeight(rows.bottom());
}

void ScanSettingsScreen::updateAllButtons()
{
    const ScannerData &data = DynamicConfig::instance()->scannerData();
    const UsersettingsRecord &settings = data.usersettings;
    // Settings equal to a default record mean that nothing has been read into them yet. Leaving
    // here keeps _filled false, so saveAll() cannot write creation texts such as "6.3mm" back as
    // settings.
    if (!_resolution || settings == UsersettingsRecord{})
        return;
    const QList<ResolutionEntry> &resolutions = data.resolutions.resolution;
    // A stored resolution the list lacks keeps the row's creation text.
    const int r = findInArrayID(resolutions, settings.resolution);
    const QString name = nameAt(resolutions, r, _resolution->valueText());
    _resolution->updateALL(resolutions, r, name);
    // Quality gets the same index and resolution name as the row above, since it is shown in
    // relation to that resolution.
    _quality->updateALL(resolutions, r, settings.quality, name);

    // An empty list leaves the row at its creation text; the two camera lists below are guarded in
    // the same way.
    if (!data.userstatus.mounted.intern.send.isEmpty())
        _destination->updateALL(data.userstatus.mounted, settings.drive);

    _comment->updateALL(settings.comment);
    _position->updateALL(settings.positionnext);
    _operator->updateALL(settings.username);
    _add->updateALL(settings.add);
    _level->updateALL(settings.uselevel);

    // Camera first: its choice sets the thermal row's state before that row is filled.
    const SupportRecord &support = data.support;
    if (!support.camera.isEmpty())
        _camera->updateALL(support.camera, findInArrayIDandCameraparams(support.camera, settings.cameratyp,
                                                                        settings.cameraparam));
    if (!support.tcamera.isEmpty())
        _thermal->updateALL(support.tcamera, findInArrayID(support.tcamera, settings.tcamera));

    _projectRows.fill(data);

    // The sub-scan choice comes from the app's local store and not from the user settings. If the
    // list lacks it, the row keeps the text it already shows.
    const int sub = findInArrayID(resolutions, data.localStore.subScan);
    _subScan->updateALL(resolutions, r, nameAt(resolutions, sub, _subScan->valueText()));
    // Set only at the very end, so saving is possible only once each row has been through the fill
    // above.
    _filled = true;
}

void ScanSettingsScreen::fadeIn()
{
    for (QQuickItem *section : {_basic, _project, _additional}) {
        // Opacity goes to 0 before the section becomes visible; the other way round, it could show
        // at full strength before the tween starts.
        section->setOpacity(0);
        section->setVisible(true);
    }
    Tween::Vars vars;
    // Attached to the last section's tween only. All three run for the same time, so one callback
    // is enough to thaw everything once the fade is over.
    vars.onComplete = [this] { unflatAll(); };
    for (QQuickItem *section : {_basic, _project, _additional})
        Tween::to(section, FADE_SECONDS, {{QStringLiteral("opacity"), 1.0}},
                  section == _additional ? vars : Tween::Vars{});
}

void ScanSettingsScreen::Button_triggeredHandler(Button *button)
{
    // The no button skips the save and only leaves. For yes, the values are written before the
    // screen change is requested.
    if (button->styleNames().contains(kYesStyle))
        saveAll();
    BusRequests::changeNavigatorScreen(ScreenId::mainMenu);
}

void ScanSettingsScreen::saveAll()
{
    // Rows not built or not filled yet hold nothing of the scanner's to write back.
    if (!_filled)
        return;
    _resolution->saveData();
    _quality->saveData();
    _destination->saveData();
    // The four text rows are of one class and do not know their setting, so each save passes the
    // key it belongs to.
    _comment->saveData(QStringLiteral("comment"));
    _position->saveData(QStringLiteral("position"));
    _operator->saveData(QStringLiteral("username"));
    _add->saveData(QStringLiteral("add"));
    _level->saveData();
    _camera->saveData();
    _thermal->saveData();
    _projectRows.save();
    _subScan->saveData();
}

void ScanSettingsScreen::menuButton_triggeredHandler()
{
    // Both values are read before the base handler runs, because that call operates the drawer and
    // would change what isOpen() reports.
    const bool closing = optionsData() && optionsData()->isOpen();
    const bool screenChange = DynamicConfig::instance()->getValue(QStringLiteral("screenChange")).toBool();
    ScreenFrame::menuButton_triggeredHandler();
    // Thaws only when the drawer was closed and this screen stays. Opening it, or closing it
    // during a screen change, leaves the sections flat.
    if (closing && !screenChange)
        KitTime::delayedCall(THAW_DELAY_SECONDS, this, [this] { unflatAll(); });
}

void ScanSettingsScreen::dispose()
{
    // Must come while the sections still exist: a tween left running would work on deleted items,
    // and its callback would thaw a disposed screen.
    for (QQuickItem *section : {_basic, _project, _additional})
        Tween::killTweensOf(section);
    ScreenFrame::dispose();
    // The rows leave the bus now, not when the screen object goes.
    delete _scroll;
    _scroll = nullptr;
    // The headers, sections and rows were deleted along with the scroll container, so these plain
    // pointers would dangle. The project rows need no reset here, as their section holds them in
    // QPointers.
    _content.clear();
    _basic = _project = _additional = _bottomPadding = nullptr;
    _resolution = nullptr;
    _quality = nullptr;
    _destination = nullptr;
    _camera = nullptr;
    _thermal = nullptr;
    _level = nullptr;
    _comment = _position = _operator = _add = nullptr;
    _subScan = nullptr;
}
