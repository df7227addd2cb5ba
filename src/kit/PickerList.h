#pragma once

#include "kit/KitControl.h"

#include <QPointer>
#include <QVariantList>

class Button;
class Callout;
class List;

// A button that shows the chosen entry (or the prompt while none is chosen) and, when tapped, a pop-up
// list of the entries. The pop-up list is at most `popUpMaxHeight` and at least `popUpMinHeight` high,
// as wide as the typical entry needs (or as the picker). `changed` follows every change of the chosen
// entry, also one made by the program; `picked` only the operator's picks in the pop-up list, so that a
// fill by the program can be told from an edit.
class PickerList : public KitControl
{
    Q_OBJECT
public:
    PickerList();

    Button *button() const { return _button; }
    // The picker adds its custom button name to its button, which takes that style.
    void setCustomButtonStyleName(const QString &name);

    void setPrompt(const QString &prompt);
    QString prompt() const { return _prompt; }
    void setLabelField(const QString &field);
    QString labelField() const { return _labelField; }
    void setDataProvider(const QVariantList &entries);
    QVariantList dataProvider() const { return _entries; }
    void setPopUpMaxHeight(double h) { _popUpMaxHeight = h; }
    void setPopUpMinHeight(double h) { _popUpMinHeight = h; }
    void setTypicalItem(const QVariant &entry) { _typicalItem = entry; }

    int selectedIndex() const { return _selectedIndex; }
    void setSelectedIndex(int index);
    QVariant selectedItem() const;
    QString labelOf(const QVariant &entry) const;

    bool isPopUpOpen() const;
    void openPopUp();
    void closePopUp();

Q_SIGNALS:
    void changed();
    void picked(int index);

protected:
    void initialize() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void updateButtonLabel();
    double popUpWidth() const;

    Button *_button;
    QString _prompt;
    QString _labelField = QStringLiteral("label");
    QVariantList _entries;
    QVariant _typicalItem;
    double _popUpMaxHeight = 0;
    double _popUpMinHeight = 0;
    int _selectedIndex = -1;
    QPointer<Callout> _callout;
};
