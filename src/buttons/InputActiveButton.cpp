/*
 * Puts a text input into the row, styled by the row's height, and writes its text into the user
 * setting that a key selects. Until buildValue has run, updateALL does nothing and text() answers
 * an empty string.
 */
#include "buttons/InputActiveButton.h"

#include "config/ScannerData.h"
#include "kit/TextInput.h"

InputActiveButton::InputActiveButton() = default;

void InputActiveButton::buildValue(const QString &creationText)
{
    // Only a height exactly equal to the standard row height counts as one line; any other takes
    // the multi-line style.
    const bool oneLine = rowHeight() == geometry().rowHeight();
    _input = addStyled(new TextInput, oneLine ? QStringLiteral("settings-textinput-input")
                                              : QStringLiteral("settings-textinput-multiline-input"));
    const QRectF place = geometry().textInputRect(rowHeight());
    _input->setPosition(place.topLeft());
    _input->setSize(place.size());
    _input->setPrompt(creationText);
    addValueBox(geometry().textBox(rowHeight()));
}

void InputActiveButton::updateALL(const QString &input, const QString &)
{
    if (_input)
        _input->setText(input);
}

QString InputActiveButton::text() const
{
    return _input ? _input->text() : QString();
}

void InputActiveButton::saveData(const QString &key)
{
    const QString value = text();
    writeScannerData([&](ScannerData &data) {
        UsersettingsRecord &settings = data.usersettings;
        // A key outside these four changes no setting, and "position" fills both position and
        // positionnext.
        if (key == QLatin1String("comment"))
            settings.comment = value;
        else if (key == QLatin1String("position"))
            settings.position = settings.positionnext = value;
        else if (key == QLatin1String("username"))
            settings.username = value;
        else if (key == QLatin1String("add"))
            settings.add = value;
    });
}
