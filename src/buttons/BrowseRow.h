#pragma once

#include "buttons/SettingsRow.h"

#include "config/ScannerRecords.h"

#include <QPointer>

class Button;
class Callout;
class GlobalEvent;
class List;
class TextInput;

// The type-or-browse family of the row frame: a one-line text input with a drop-down button at its right
// end that shows the row's choices in a modal callout. Every folder listing that comes back, whoever
// asked for it, refills the choices; a kind decides what it offers, which choice it marks and what its
// input, its button and a pick do.
class BrowseRow : public SettingsRow
{
    Q_OBJECT
public:
    BrowseRow();
    ~BrowseRow() override;

    // Writes the typed text into the user settings; nothing when the scanner never sent them.
    void saveData();

    TextInput *input() const { return _input; }
    Button *dropDownButton() const { return _button; }
    QStringList entryTexts() const { return _entries; }
    // The marked choice, -1 for none.
    int markedIndex() const { return _marked; }
    // The list in the open callout; nullptr while it is closed.
    List *openList() const;

    void ftpChangeFolder_Handler(GlobalEvent &event);

protected:
    void buildValue(const QString &creationText) override;

    virtual QString promptKey() const = 0;
    virtual void writeValue(UsersettingsRecord &settings, const QString &value) const = 0;
    virtual void listingArrived(const FtpFolderRecord &folder) = 0;
    virtual void dropDown_triggeredHandler() = 0;
    virtual void input_focusOutHandler() = 0;
    // A choice was tapped in the list; it is marked already.
    virtual void list_pickedHandler() = 0;
    virtual void callout_closedHandler() {}

    // New choices and the marked one (-1, or a position outside them: none).
    void setEntries(const QStringList &texts, int marked);
    void mark(int index);
    int firstEqual(const QString &text) const;
    int lastEqual(const QString &text) const;
    // Shows the choices under the input; `scrollToMarked` brings the marked one into view over 1 s.
    void showList(bool scrollToMarked);
    void closeList();
    static void showToast(const QString &key);

private:
    TextInput *_input = nullptr;
    Button *_button = nullptr;
    QStringList _entries;
    int _marked = -1;
    QPointer<Callout> _callout;
    QPointer<List> _list;
};
