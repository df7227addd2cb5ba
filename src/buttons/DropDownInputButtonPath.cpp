/*
 * Keeps the typed folder, the model's selected folder and the offered sub-folders in step. A
 * settled text goes out through sendListing(), and the answer comes back later in
 * listingArrived(), which refills the choices. `_oldInput` holds the folder last asked for, so
 * unchanged text orders nothing new, and `_btnActive` carries a button press over to the answer.
 */
#include "buttons/DropDownInputButtonPath.h"

#include "buttons/BrowseEntries.h"
#include "config/ScannerData.h"
#include "controllers/BusRequests.h"
#include "kit/TextInput.h"

namespace
{
const QString kNoFolder = QStringLiteral("LABEL_SCAN_SETTINGS_NOFOLDERPATH");
}

DropDownInputButtonPath::DropDownInputButtonPath() = default;

void DropDownInputButtonPath::updateALL(const QList<FtpEntry> &entries, int index, const QString &text)
{
    const QString folder = BrowseEntries::checkStringUrl(text);
    writeScannerData([&](ScannerData &data) { data.ftpFolder.selectedFolder = folder; });
    setEntries(BrowseEntries::folderPaths(entries, folder), index);
    input()->setText(folder);
    _oldInput = folder;
    _btnActive = false;
    // checkFTP() would order nothing here, since `_oldInput` already equals the input; firstFTP()
    // asks regardless.
    firstFTP();
}

void DropDownInputButtonPath::firstFTP()
{
    _oldInput = input()->text();
    sendListing(_oldInput);
}

QString DropDownInputButtonPath::settledInput()
{
    // "scans/" becomes "scans", and the input shows the shortened text, so both spellings compare
    // equal to `_oldInput`.
    input()->setText(BrowseEntries::checkStringUrl(input()->text()));
    return input()->text();
}

void DropDownInputButtonPath::checkFTP()
{
    const QString folder = settledInput();
    if (folder == _oldInput)
        return;
    _oldInput = folder;
    sendListing(folder);
}

void DropDownInputButtonPath::sendListing(const QString &folder)
{
    // The drive stays what the model names; the destination row changes it.
    writeScannerData([&](ScannerData &data) {
        data.ftpCommand = QStringLiteral("LIST");
        data.ftpFolder.selectedFolder = folder;
        data.ftpCommandParams = QLatin1Char('/') + folder;
    });
    BusRequests::sendOrderSequence(QStringList{QStringLiteral("FTPCommand")});
}

void DropDownInputButtonPath::listingArrived(const FtpFolderRecord &folder)
{
    // A "450" reply empties the choices, so a waiting button press ends in the toast instead of a
    // list.
    const bool refused = folder.ftpReturn == QLatin1String("450");
    setEntries(refused ? QStringList()
                       : BrowseEntries::folderPaths(BrowseEntries::withoutTemp(folder.currentFolder),
                                                    folder.selectedFolder),
               -1);
    // The flag is cleared as it is read: the first listing after the press opens the list, later
    // ones just refill it.
    if (std::exchange(_btnActive, false))
        showListOrSayNone();
}

void DropDownInputButtonPath::showListOrSayNone()
{
    if (entryTexts().isEmpty()) {
        _btnActive = false;
        showToast(kNoFolder);
        return;
    }
    showList(false);
}

void DropDownInputButtonPath::dropDown_triggeredHandler()
{
    _btnActive = true;
    const QString folder = settledInput();
    if (folder != _oldInput) {
        // The list opens when the listing arrives.
        _oldInput = folder;
        sendListing(folder);
        return;
    }
    // Stays active while the list is open.
    showListOrSayNone();
}

void DropDownInputButtonPath::input_focusOutHandler()
{
    mark(firstEqual(input()->text()));
    _btnActive = false;
    checkFTP();
}

void DropDownInputButtonPath::list_pickedHandler()
{
    if (markedIndex() >= 0)
        input()->setText(entryTexts().at(markedIndex()));
    // Cleared before the new listing is ordered, so its answer does not reopen the list. Picking
    // "a/b" while in "a" orders "/a/b", and the next choices lie below "a/b".
    _btnActive = false;
    checkFTP();
    closeList();
}
