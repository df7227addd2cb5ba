#pragma once

#include "buttons/PickerRow.h"

#include <QStringList>

// The app's language: one entry per language name, kept on the device by position; it applies from the
// next start of the app.
class DropDownButtonLanguage : public PickerRow
{
    Q_OBJECT
public:
    DropDownButtonLanguage();

    void updateALL(const QStringList &list, int listIndex, const QString &prompt = QString());
    // Stores the chosen position as the persisted "language"; nothing while none is chosen.
    void saveData();
    // The chosen language's name; "" while none is chosen.
    QString getData() const { return selectedText(); }
};
