#pragma once

#include "buttons/BrowseRow.h"

// The browse rows that offer names found in the path row's folder (scans, projects): they ask for no
// listing of their own and mark the choice that equals the typed text.
class BrowseNameRow : public BrowseRow
{
    Q_OBJECT
public:
    // The names, the marked one and the stored value.
    void updateALL(const QList<FtpEntry> &entries, int index, const QString &text);

protected:
    // The row's own names in a listing.
    virtual const QList<FtpEntry> &namesIn(const FtpFolderRecord &folder) const = 0;
    virtual QString emptyListKey() const = 0;

    void listingArrived(const FtpFolderRecord &folder) override;
    void dropDown_triggeredHandler() override;
    void input_focusOutHandler() override;
    void list_pickedHandler() override;
};
