/*
 * Fills the row's choices from a folder listing and keeps the marked choice in step with the typed
 * text.
 */
#include "buttons/BrowseNameRow.h"

#include "buttons/BrowseEntries.h"
#include "kit/TextInput.h"

void BrowseNameRow::updateALL(const QList<FtpEntry> &entries, int index, const QString &text)
{
    setEntries(BrowseEntries::names(entries), index);
    input()->setText(text);
}

void BrowseNameRow::listingArrived(const FtpFolderRecord &folder)
{
    // This reply empties the choices but leaves the typed text alone.
    if (folder.ftpReturn == QLatin1String("450")) {
        setEntries({}, -1);
        return;
    }
    setEntries(BrowseEntries::names(namesIn(folder)), -1);
    // Marks only after the new entries are set, since an index belongs to the current list.
    mark(lastEqual(input()->text()));
}

void BrowseNameRow::dropDown_triggeredHandler()
{
    if (entryTexts().isEmpty())
        showToast(emptyListKey());
    else
        showList(true);
}

void BrowseNameRow::input_focusOutHandler()
{
    mark(firstEqual(input()->text()));
}

void BrowseNameRow::list_pickedHandler()
{
    // Without a marked choice the typed text stays, and the list still closes.
    if (markedIndex() >= 0)
        input()->setText(entryTexts().at(markedIndex()));
    closeList();
}
