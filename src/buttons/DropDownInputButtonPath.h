#pragma once

#include "buttons/BrowseRow.h"

// The folder the next scan goes into. It also drives the folder listings: whenever its value settles
// on a new folder it asks for that folder's listing, and it offers the sub-folders as full paths, so
// each pick goes one folder deeper.
class DropDownInputButtonPath : public BrowseRow
{
    Q_OBJECT
public:
    DropDownInputButtonPath();

    // The stored folder (without its trailing "/") and its listing, which is asked for again at once.
    void updateALL(const QList<FtpEntry> &entries, int index, const QString &text);

    QString oldInput() const { return _oldInput; }
    bool btnActive() const { return _btnActive; }

protected:
    QString promptKey() const override { return QStringLiteral("LABEL_SCAN_SETTINGS_FOLDER_PROMPT"); }
    void writeValue(UsersettingsRecord &settings, const QString &value) const override
    {
        settings.path = value;
    }
    void listingArrived(const FtpFolderRecord &folder) override;
    void dropDown_triggeredHandler() override;
    void input_focusOutHandler() override;
    void list_pickedHandler() override;
    void callout_closedHandler() override { _btnActive = false; }

private:
    void firstFTP();
    void checkFTP();
    // The input after the trailing-slash rule.
    QString settledInput();
    static void sendListing(const QString &folder);
    void showListOrSayNone();

    QString _oldInput;
    bool _btnActive = false;
};
