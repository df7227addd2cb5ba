/*
 * Walks a list of resolutions cut down to one entry per name and announces each move on the global
 * dispatcher. updateALL() sets the list and the position that step() moves and saveData() reads,
 * so both do nothing before it has run.
 */
#include "buttons/PlusMinusButton.h"

#include "config/ScannerData.h"
#include "controllers/GlobalEventDispatcher.h"

#include <QSet>

PlusMinusButton::PlusMinusButton() = default;

void PlusMinusButton::updateALL(const QList<ResolutionEntry> &list, int, const QString &input,
                                const QString &)
{
    setValueText(input);
    // The list holds one entry per resolution and quality; the stepper walks the resolutions.
    _list.clear();
    QSet<QString> names;
    for (const ResolutionEntry &entry : list) {
        if (!names.contains(entry.name)) {
            names.insert(entry.name);
            _list.append(entry);
        }
    }
    _position = -1;
    for (int i = 0; i < _list.size() && _position < 0; ++i) {
        if (_list[i].name == input)
            _position = i;
    }
}

void PlusMinusButton::step(bool plus)
{
    // From -1 a plus gives 0 and shows the first entry, while a minus gives -2 and is refused.
    // With three entries, a plus at position 2 gives 3 and is refused too.
    const int next = plus ? _position + 1 : _position - 1;
    if (next < 0 || next >= _list.size())
        return;
    _position = next;
    setValueText(_list[next].name);
    GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::BUTTON_CHANGE_RESOLUTION,
                                                     QVariantMap{{QStringLiteral("name"), _list[next].name}});
}

void PlusMinusButton::saveData()
{
    if (_position < 0)
        return;
    saveId(_list[_position].id);
}

void PlusMinusButton::saveId(const QString &id)
{
    writeScannerData([&](ScannerData &data) { data.usersettings.resolution = id; });
}
