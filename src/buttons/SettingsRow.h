#pragma once

#include "buttons/RowGeometry.h"
#include "kit/ControlStyle.h"
#include "kit/ItemTree.h"

#include <QColor>
#include <QQuickItem>
#include <QStringList>

#include <functional>

class Check;
class Label;
class SharedTextSize;
class SkinView;
struct ScannerData;

// The frame every settings row is built on: a caption on the left and a value part from the value
// column on, over an optional white value box with a grey border. A row kind derives from it, builds its
// value part in buildValue() with the helpers below and adds its own fill (`updateALL`) and write-back
// (`saveData`), whose arguments differ by kind. The screen calls create() once, places the row, fills it
// from the scanner model when it has the data, and saves it when the operator confirms; until then the
// row keeps its value to itself.
class SettingsRow : public QQuickItem
{
    Q_OBJECT
public:
    SettingsRow();

    // Builds the frame once. `content`'s first text is the row kind's creation text (its value until the
    // fill, its prompt, or nothing); `height` 0 means one standard row.
    void create(const QString &label, const QStringList &content = {}, double height = 0);
    bool isCreated() const { return _caption; }

    // One batch of two rectangles: the border colour over ww x hh, the plain colour inset by the
    // thickness; sizes, colours and thickness are whole numbers (fractions cut toward zero).
    static Skin getBoxWithBorder(double ww, double hh, QColor plainColor = QColor::fromRgb(0xFFFFFFu),
                                 QColor borderColor = QColor::fromRgb(0x000000u), double borderThickness = 1);

    Label *caption() const { return _caption; }
    // The captions of every row shown under `form` join `group`: the captions of one form share a size.
    static void shareCaptions(QQuickItem *form, SharedTextSize &group);
    // nullptr for the kinds without one (check rows).
    SkinView *valueBox() const { return _valueBox; }
    const RowGeometry &geometry() const { return _geometry; }
    double rowHeight() const { return _rowHeight; }

protected:
    virtual void buildValue(const QString &creationText) = 0;

    // The white box with its 2-px grey border at the value column, beneath the caption and the value.
    void addValueBox(QSizeF size);
    // A check box in style "check-button" at the check place.
    Check *addCheck(bool checked);
    // Adds `control` to the row with its style applied at once, so that what the row sets afterwards
    // (places, texts) stays.
    template <class T> T *addStyled(T *control, const QString &styleName)
    {
        control->addStyleName(styleName);
        control->ensureInitialized();
        return addChild(this, control);
    }

    // Changes the shared scanner model and stores it back in the registry.
    static void writeScannerData(const std::function<void(ScannerData &)> &change);

private:
    RowGeometry _geometry;
    double _rowHeight = 0;
    Label *_caption = nullptr;
    SkinView *_valueBox = nullptr;
};
