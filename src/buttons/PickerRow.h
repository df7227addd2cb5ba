#pragma once

#include "buttons/SettingsRow.h"

#include <QVariantList>

class PickerList;

// The picker family of the row frame: a picker list at the value column over a value box that ends one
// row height short of the right margin. It starts with the placeholder entry and nothing chosen, so it
// shows its prompt (`content`'s first text) until its kind fills it with setEntries().
class PickerRow : public SettingsRow
{
    Q_OBJECT
public:
    PickerRow();

    PickerList *picker() const { return _picker; }
    // The shown text of the chosen entry; "" while none is chosen.
    QString selectedText() const;
    int selectedIndex() const;

Q_SIGNALS:
    // The operator picked an entry in the pop-up list (never sent for a fill).
    void picked(int index);

protected:
    void buildValue(const QString &creationText) override;
    // The pop-up list's height limit; 0 for none.
    virtual double popUpMaxHeight() const { return geometry().pickerPopUpMaxHeight(); }
    // New entries (maps with at least `text`), then the chosen one: -1, or a position outside the
    // entries, chooses nothing.
    void setEntries(const QVariantList &entries, int selectedIndex);

private:
    PickerList *_picker = nullptr;
};
