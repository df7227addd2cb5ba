#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariantList>

#include <array>
#include <optional>

// The data of a named style: what a style sets on one control. (A Qt Quick item always takes touches on
// its whole rectangle, so "whole-box touch" needs no setting.) The kit's controls resolve their look for
// the current state from it; nothing of a style lives in QML.

enum class ControlKind { None, Button, Label, TextInput, Check };

// Font family, pixel size, colour, bold flag, left margin. "RobotoLight" is the Light face; "Roboto" with
// the bold flag the Bold face; any other family is a system font.
struct LabelFormat {
    QString family;
    int size = 0;
    QColor color;
    bool bold = true;
    double leftMargin = 0;

    QFont font() const;
    bool operator==(const LabelFormat &) const = default;
};

// One filled rectangle or one atlas image (tinted when `tint` is valid), placed in the skin's own frame.
struct SkinLayer {
    enum class Type { Rect, Image };
    Type type = Type::Rect;
    QRectF rect;
    QColor color;  // Rect
    QString image; // Image: atlas name
    QColor tint;   // Image: invalid shows the texture's own colours
    bool operator==(const SkinLayer &) const = default;
};

// A drawing of layers in its own frame of `size`; a skin is stretched to the control, an icon drawn at
// its size.
struct Skin {
    QSizeF size;
    QList<SkinLayer> layers;

    static Skin rect(QSizeF size, QColor color);
    static Skin image(const QString &name, QColor tint = QColor());
    // `symbol` centred on `base` (half the size difference, unrounded).
    static Skin centred(const Skin &base, const Skin &symbol);
    // Two filled rectangles: the border colour over ww x hh, the plain colour inset by the thickness.
    // Sizes and thickness are cut to whole numbers.
    static Skin boxWithBorder(double ww, double hh, QColor plainColor, QColor borderColor,
                              double borderThickness);

    bool isNull() const { return layers.isEmpty(); }
    QVariantList
    toVariant() const; // for the looks: one map per layer with x, y, width, height, color, source
    bool operator==(const Skin &) const = default;
};

// A button's states. A state without its own setting shows the selected setting when the button is
// selected, else the up setting.
enum class ButtonState { Up, Down, Hover, Disabled, Selected, SelectedDown };

template <class T> struct PerState {
    std::array<std::optional<T>, 6> values;

    std::optional<T> &operator[](ButtonState s) { return values[static_cast<size_t>(s)]; }
    const std::optional<T> &operator[](ButtonState s) const { return values[static_cast<size_t>(s)]; }
    void set(std::initializer_list<ButtonState> states, const T &value)
    {
        for (ButtonState s : states)
            (*this)[s] = value;
    }
    std::optional<T> resolve(bool selected, bool enabled, bool down, bool hover) const
    {
        const ButtonState own = !selected
                                    ? (!enabled ? ButtonState::Disabled
                                       : down   ? ButtonState::Down
                                       : hover  ? ButtonState::Hover
                                                : ButtonState::Up)
                                    : (enabled && down ? ButtonState::SelectedDown : ButtonState::Selected);
        if ((*this)[own])
            return (*this)[own];
        if (selected && (*this)[ButtonState::Selected])
            return (*this)[ButtonState::Selected];
        return (*this)[ButtonState::Up];
    }
};

enum class IconPosition { Left, Right, Top };

// The native text editor a text input uses.
struct TextEditorSettings {
    bool multiline = false;
    bool autoCapitalize = false;
    bool autoCorrect = false;
    QColor color;
    QString family;
    int size = 0;
};

struct ControlStyle {
    ControlKind kind = ControlKind::None;

    // buttons and the check box
    PerState<Skin> skins;
    PerState<Skin> icons;
    PerState<LabelFormat> formats;
    std::optional<QString> label;
    bool labelVisible = true;
    IconPosition iconPosition = IconPosition::Left;
    double gap = 0;
    bool alignLeft = false;
    std::optional<double> labelWidth;

    // sizes (any control)
    std::optional<double> width, height, minWidth, minHeight, maxHeight, y;
    QSizeF touchArea;
    double paddingLeft = 0;
    double paddingTop = 0;

    // labels
    std::optional<LabelFormat> textFormat;
    bool html = false;
    bool wordWrap = false;
    std::optional<double> maxWidth;
    bool touchable = true;

    // text inputs
    Skin background;
    std::optional<TextEditorSettings> editor;
    std::optional<LabelFormat> promptFormat;
};
