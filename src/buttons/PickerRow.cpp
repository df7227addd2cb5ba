/*
 * Builds a picker list over a value box and swaps its entries later. buildValue() creates the list
 * once, with one placeholder entry and the creation text as its prompt. Until then setEntries()
 * does nothing, selectedText() gives "" and selectedIndex() gives -1.
 */
#include "buttons/PickerRow.h"

#include "kit/ItemTree.h"
#include "kit/PickerList.h"

PickerRow::PickerRow() = default;

void PickerRow::buildValue(const QString &creationText)
{
    auto *picker = new PickerList;
    picker->setCustomButtonStyleName(QStringLiteral("settings-dropdown-button"));
    picker->setLabelField(QStringLiteral("text"));
    picker->setDataProvider({QVariantMap{{QStringLiteral("text"), QStringLiteral("List1")}}});
    picker->setPrompt(creationText);
    picker->setPopUpMaxHeight(popUpMaxHeight());
    picker->ensureInitialized();
    _picker = addChild(this, picker);
    _picker->setPosition(QPointF(geometry().valueX(), 0));
    // The whole row high, so the label and the arrow sit in the middle of the value box at every scale.
    _picker->setHeight(rowHeight());
    connect(_picker, &PickerList::picked, this, &PickerRow::picked);
    addValueBox(geometry().pickerBox());
}

QString PickerRow::selectedText() const
{
    return _picker && _picker->selectedIndex() >= 0 ? _picker->labelOf(_picker->selectedItem()) : QString();
}

int PickerRow::selectedIndex() const
{
    return _picker ? _picker->selectedIndex() : -1;
}

void PickerRow::setEntries(const QVariantList &entries, int selectedIndex)
{
    if (!_picker)
        return;
    // The choice is cleared before the entries are swapped, so an index into the old list is not
    // applied to the new one, which may be shorter.
    _picker->setSelectedIndex(-1);
    _picker->setDataProvider(entries);
    _picker->setSelectedIndex(selectedIndex);
}
