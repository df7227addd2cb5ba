/*
 * Fills the picker with language names and, on saving, hands the chosen position to local storage
 * through an event; reordering the names would therefore change which language a stored number
 * means.
 */
#include "buttons/DropDownButtonLanguage.h"

#include "buttons/TextEntries.h"
#include "controllers/GlobalEventDispatcher.h"

DropDownButtonLanguage::DropDownButtonLanguage() = default;

void DropDownButtonLanguage::updateALL(const QStringList &list, int listIndex, const QString &)
{
    setEntries(textEntries(list), listIndex);
}

void DropDownButtonLanguage::saveData()
{
    const int index = selectedIndex();
    if (index < 0)
        return;
    GlobalEventDispatcher::instance()->dispatchEvent(
        GlobalEvent::LOCAL_STORAGE_SAVE,
        QVariantMap{{QStringLiteral("item"), QStringLiteral("language")}, {QStringLiteral("data"), index}});
}
