/*
 * Moves a quality level, kept as an index shared by codes() and _texts, so both lists must stay in
 * the same order. updateALL() stores the pairs of resolution and quality on offer, and step()
 * checks the neighbouring level against them for _currentName. The resolution event changes that
 * name and, where needed, the level. The choice stays in the row until saveData() writes its code.
 */
#include "buttons/PlusMinusButtonQuality.h"

#include "config/ScannerData.h"
#include "controllers/GlobalEventDispatcher.h"
#include "locale/LocaleText.h"

namespace
{
// Has to match the length of codes(): isAvailable() reads that list with at(), which needs a valid
// index.
constexpr int kLevels = 4;
}

PlusMinusButtonQuality::PlusMinusButtonQuality() = default;

PlusMinusButtonQuality::~PlusMinusButtonQuality()
{
    // Takes back the listener added in buildValue(), so that no later resolution event reaches a
    // destroyed row.
    GlobalEventDispatcher::instance()->removeAllListeners(this);
}

const QStringList &PlusMinusButtonQuality::codes()
{
    static const QStringList list{QStringLiteral("l"), QStringLiteral("n"), QStringLiteral("h"),
                                  QStringLiteral("sh")};
    return list;
}

void PlusMinusButtonQuality::buildValue(const QString &creationText)
{
    StepperRow::buildValue(creationText);
    _texts = QStringList{localeText(QStringLiteral("LABEL_SCAN_SETTINGS_QUALITY_LOW")),
                         localeText(QStringLiteral("LABEL_SCAN_SETTINGS_QUALITY_NORMAL")),
                         localeText(QStringLiteral("LABEL_SCAN_SETTINGS_QUALITY_HIGH")),
                         localeText(QStringLiteral("LABEL_SCAN_SETTINGS_QUALITY_PREMIUM"))};
    GlobalEventDispatcher::instance()->addEventListener(
        GlobalEvent::BUTTON_CHANGE_RESOLUTION, this, &PlusMinusButtonQuality::buttonChangeResolution_Handler);
}

void PlusMinusButtonQuality::updateALL(const QList<ResolutionEntry> &list, int, const QString &input,
                                       const QString &currentname)
{
    _list = list;
    _currentName = currentname;
    // An unknown code gives -1, which blocks step() and saveData() until a resolution event finds
    // a level on offer.
    _position = int(codes().indexOf(input));
    if (_position >= 0)
        showLevel(_position);
    else
        setValueText(input);
}

bool PlusMinusButtonQuality::isAvailable(int level, const QString &name) const
{
    const QString &code = codes().at(level);
    return std::any_of(_list.cbegin(), _list.cend(), [&](const ResolutionEntry &entry) {
        return entry.name == name && entry.quality == code;
    });
}

void PlusMinusButtonQuality::showLevel(int level)
{
    _position = level;
    setValueText(_texts.value(level));
}

void PlusMinusButtonQuality::step(bool plus)
{
    if (_position < 0)
        return;
    // Only the neighbour counts: a missing level is not jumped over.
    const int next = plus ? _position + 1 : _position - 1;
    // At "n" with "l" and "sh" on offer but not "h", a plus changes nothing.
    if (next < 0 || next >= kLevels || !isAvailable(next, _currentName))
        return;
    showLevel(next);
}

void PlusMinusButtonQuality::buttonChangeResolution_Handler(GlobalEvent &event)
{
    const QString name = event.value(QStringLiteral("name")).toString();
    if (_position < 0 || !isAvailable(_position, name)) {
        // Tries 3, 2, then 1. Coming from "sh" to a name that has only "n" and "l", the row shows
        // level 1; if it has only "l", the level stays unchanged.
        for (int level = kLevels - 1; level >= 1; --level) {
            if (isAvailable(level, name)) {
                showLevel(level);
                break;
            }
        }
    }
    // Set after the search and even when no level fitted, so the next step() is checked against
    // the new resolution.
    _currentName = name;
}

void PlusMinusButtonQuality::saveData()
{
    if (_position < 0)
        return;
    const QString code = codes().at(_position);
    writeScannerData([&](ScannerData &data) { data.usersettings.quality = code; });
}
