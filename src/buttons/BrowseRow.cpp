/*
 * Lays out a text input with a drop-down button and keeps a list of choices with one marked
 * position, which a callout shows on demand. A folder-listing event flows into the subclass hook
 * listingArrived, which can refill the choices through setEntries; a press of the button flows
 * into another hook, which can call showList. setEntries, mark and a tap in the list share one
 * range check, and an open list is kept in step with them. buildValue has to run before showList,
 * because the callout takes its width and its anchor from the input.
 */
#include "buttons/BrowseRow.h"

#include "buttons/TextEntries.h"
#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/Button.h"
#include "kit/Callout.h"
#include "kit/List.h"
#include "kit/ScrollContainer.h"
#include "kit/SkinView.h"
#include "kit/TextInput.h"
#include "locale/LocaleText.h"

namespace
{
constexpr double kScrollSeconds = 1;
}

BrowseRow::BrowseRow() = default;

BrowseRow::~BrowseRow()
{
    GlobalEventDispatcher::instance()->removeAllListeners(this);
    if (_callout) {
        // Disconnecting first keeps the closed signal from running callout_closedHandler on a row
        // whose derived part is already destroyed.
        disconnect(_callout, nullptr, this, nullptr);
        _callout->close();
    }
}

void BrowseRow::buildValue(const QString &)
{
    const RowGeometry &g = geometry();
    const double h = g.rowHeight();
    // With scale 1, a stage 1000 wide, a row 60 high and the value column at 400, the button lands
    // at 930. The box is then 530 + 4 - 1 = 533 wide, and the input runs from 402 with a width of
    // 534 - 6 = 528, so it ends at 930, where the button begins.
    const double buttonX = g.stageWidth - 10 * g.scale - h;
    const double inputX = g.valueX();
    // This family's box starts at the value column itself, not a little left of it.
    addValueBox(QSizeF(RowGeometry::round(buttonX - inputX + 4 * g.scale - 1), h));
    valueBox()->setX(inputX);

    _button = addStyled(new Button, QStringLiteral("settings-dropdown-input-button"));
    _button->setPosition(QPointF(buttonX, 0));
    connect(_button, &Button::triggered, this, [this] { dropDown_triggeredHandler(); });

    _input = addStyled(new TextInput, QStringLiteral("settings-textinput-input"));
    _input->setPosition(QPointF(inputX + 2, g.captionY() - 2));
    _input->setSize(QSizeF(RowGeometry::round(buttonX - inputX + 4 * g.scale) - 6, h - 14));
    _input->setPrompt(localeText(promptKey()));
    connect(_input, &TextInput::focusOut, this, [this] { input_focusOutHandler(); });

    GlobalEventDispatcher::instance()->addEventListener(GlobalEvent::FTP_CHANGE_FOLDER, this,
                                                        &BrowseRow::ftpChangeFolder_Handler);
}

void BrowseRow::ftpChangeFolder_Handler(GlobalEvent &event)
{
    listingArrived(event.data().value<FtpFolderRecord>());
}

void BrowseRow::saveData()
{
    if (!_input)
        return;
    const QString value = _input->text();
    writeScannerData([&](ScannerData &data) {
        // A record equal to a default-constructed one counts as never received and stays as it is.
        if (!(data.usersettings == UsersettingsRecord{}))
            writeValue(data.usersettings, value);
    });
}

void BrowseRow::setEntries(const QStringList &texts, int marked)
{
    _entries = texts;
    _marked = -1;
    // An open list shows the new choices, so that a pick names one of them.
    if (_list)
        _list->setDataProvider(textEntries(_entries));
    mark(marked);
}

void BrowseRow::mark(int index)
{
    // With three choices, 2 is kept, while 3 and -1 both become -1.
    _marked = index >= 0 && index < _entries.size() ? index : -1;
    if (_list)
        _list->setSelectedIndex(_marked);
}

int BrowseRow::firstEqual(const QString &text) const
{
    // An exact match; without one the result is -1, which mark takes as "none".
    return int(_entries.indexOf(text));
}

int BrowseRow::lastEqual(const QString &text) const
{
    return int(_entries.lastIndexOf(text));
}

List *BrowseRow::openList() const
{
    return _callout ? _list.data() : nullptr;
}

void BrowseRow::showList(bool scrollToMarked)
{
    // One callout at a time, and none while the row is not in a window.
    if (_callout || !window())
        return;
    auto *list = new List;
    list->setLabelField(QStringLiteral("text"));
    list->setWidth(_input->width());
    list->setDataProvider(textEntries(_entries));
    list->setSelectedIndex(_marked);
    list->setHeight(qMin(list->implicitHeight(), geometry().pickerPopUpMaxHeight()));
    connect(list, &List::itemTriggered, this, [this](int index) {
        // Marking comes first because the pick handler reads the choice through markedIndex().
        mark(index);
        list_pickedHandler();
    });
    _list = list;
    _callout = Callout::show(list, _input);
    if (!_callout)
        return;
    connect(_callout, &Callout::closed, this, [this] { callout_closedHandler(); });
    if (scrollToMarked && _marked >= 0)
        list->scrollToIndex(_marked, kScrollSeconds);
}

void BrowseRow::closeList()
{
    if (_callout)
        _callout->close();
    // Clearing the pointer here lets showList open a new callout even if the closed one has not
    // been deleted yet.
    _callout = nullptr;
}

void BrowseRow::showToast(const QString &key)
{
    GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::DIALOG_SHOW_TOAST,
                                                     QVariantMap{{QStringLiteral("msg"), localeText(key)}});
}
