/*
 * Keeps the entries and a chosen index, and mirrors the choice in the label of an inner button. A
 * tap builds a new list from the current entries and shows it in a callout; a pick there goes back
 * through setSelectedIndex() and closes the callout. The index is either -1 or a position within
 * the entries, which setDataProvider() and setSelectedIndex() both enforce.
 */
#include "kit/PickerList.h"

#include "kit/Button.h"
#include "kit/Callout.h"
#include "kit/ItemTree.h"
#include "kit/List.h"

#include <QFontMetricsF>

PickerList::PickerList() : KitControl(ControlKind::None)
{
    // Made here and not in initialize(), because the setters and geometryChange() use the button
    // and may run earlier.
    _button = new Button;
    connect(_button, &Button::triggered, this, &PickerList::openPopUp);
    connect(this, &QQuickItem::enabledChanged, this, [this] {
        if (!isEnabled())
            closePopUp();
    });
}

void PickerList::setCustomButtonStyleName(const QString &name)
{
    _button->addStyleName(name);
}

void PickerList::initialize()
{
    // The button's style first, then the picker's own label over it.
    _button->ensureInitialized();
    addChild(this, _button);
    updateButtonLabel();
    setImplicitSize(_button->implicitWidth(), _button->implicitHeight());
}

void PickerList::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    KitControl::geometryChange(newGeometry, oldGeometry);
    _button->setSize(newGeometry.size());
}

void PickerList::setPrompt(const QString &prompt)
{
    _prompt = prompt;
    updateButtonLabel();
}

void PickerList::setLabelField(const QString &field)
{
    _labelField = field;
    updateButtonLabel();
}

void PickerList::setDataProvider(const QVariantList &entries)
{
    // The index is kept, not the entry: index 4 stays through a change to five other entries,
    // without changed(), while a change to three entries resets it to -1.
    _entries = entries;
    if (_selectedIndex >= entries.size()) {
        _selectedIndex = -1;
        Q_EMIT changed();
    }
    updateButtonLabel();
}

void PickerList::setSelectedIndex(int index)
{
    if (index < -1 || index >= _entries.size())
        index = -1;
    if (index == _selectedIndex)
        return;
    _selectedIndex = index;
    updateButtonLabel();
    Q_EMIT changed();
}

QVariant PickerList::selectedItem() const
{
    return _selectedIndex >= 0 ? _entries.value(_selectedIndex) : QVariant();
}

QString PickerList::labelOf(const QVariant &entry) const
{
    if (entry.typeId() == QMetaType::QVariantMap)
        return entry.toMap().value(_labelField).toString();
    return entry.toString();
}

void PickerList::updateButtonLabel()
{
    _button->setLabel(_selectedIndex >= 0 ? labelOf(_entries.value(_selectedIndex)) : _prompt);
}

double PickerList::popUpWidth() const
{
    if (!_typicalItem.isValid())
        return width();
    const QFontMetricsF metrics(_button->labelFont());
    return qMax(width(), metrics.horizontalAdvance(labelOf(_typicalItem)) + 40);
}

bool PickerList::isPopUpOpen() const
{
    return _callout;
}

void PickerList::openPopUp()
{
    if (_callout || !isEnabled() || !window())
        return;
    auto *list = new List;
    list->setLabelField(_labelField);
    list->setWidth(popUpWidth());
    list->setDataProvider(_entries);
    list->setSelectedIndex(_selectedIndex);
    double h = list->implicitHeight();
    if (_popUpMaxHeight > 0)
        h = qMin(h, _popUpMaxHeight);
    // The minimum is applied last, so it wins over the maximum. With limits 100 and 600, a list of
    // 900 gets 600 and one of 50 gets 100.
    h = qMax(h, _popUpMinHeight);
    list->setHeight(h);
    // Picking the entry that is already chosen emits picked() but not changed().
    connect(list, &List::itemTriggered, this, [this](int index) {
        setSelectedIndex(index);
        closePopUp();
        Q_EMIT picked(index);
    });
    _callout = Callout::show(list, this);
}

void PickerList::closePopUp()
{
    if (_callout)
        _callout->close();
    _callout = nullptr;
}
