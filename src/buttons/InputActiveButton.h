#pragma once

#include "buttons/SettingsRow.h"

class TextInput;

// A caption and a text input, one line high, or several lines when the screen gives a taller height.
// Saved by key into the scan's user settings, or read by its screen through text().
class InputActiveButton : public SettingsRow
{
    Q_OBJECT
public:
    InputActiveButton();

    void updateALL(const QString &input, const QString &prombt = QString());
    QString text() const;
    // "comment", "position" (also the next position), "username" or "add"; any other key changes nothing.
    void saveData(const QString &key);

    TextInput *input() const { return _input; }

protected:
    void buildValue(const QString &creationText) override;

private:
    TextInput *_input = nullptr;
};
