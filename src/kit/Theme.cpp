/*
 * Keeps a flat list of style functions, each tagged with a kind and a name, and calls them to
 * build ControlStyle values on request. Lookups walk the list from front to back, so the order of
 * registration decides which entry is found first. The stock font family and scale are separate
 * state that feeds the built-in looks, which stylesFor falls back to when nothing matches.
 */
#include "kit/Theme.h"

#include "kit/KitControl.h"

Theme *Theme::instance()
{
    static Theme theme;
    return &theme;
}

// Duplicates are kept: with two entries of the same kind and name, style() uses the first, while
// stylesFor() yields both in turn.
void Theme::registerStyle(ControlKind kind, StyleFunction style, const QString &name)
{
    _entries.push_back({kind, std::move(style), name});
}

// The stock font and scale are reset too, so setStockFont has to be called again after clearing.
void Theme::clear()
{
    _entries.clear();
    setStockFont(QString(), 1);
}

QStringList Theme::styleNames(ControlKind kind) const
{
    QStringList names;
    for (const Entry &e : _entries) {
        if (e.kind == kind)
            names.append(e.name);
    }
    return names;
}

std::optional<ControlStyle> Theme::style(ControlKind kind, const QString &name) const
{
    for (const Entry &e : _entries) {
        if (e.kind == kind && e.name == name)
            return e.style();
    }
    return std::nullopt;
}

std::vector<ControlStyle> Theme::stylesFor(const KitControl &control) const
{
    std::vector<ControlStyle> styles;
    const QStringList names = control.styleNames();
    // Walking the registry, not the control's names, makes the order of those names irrelevant. A
    // style function run here must not register or clear styles, as that would invalidate the
    // iteration.
    for (const Entry &e : _entries) {
        if (e.kind == control.kind() && names.contains(e.name)) {
            ControlStyle s = e.style();
            // The entry's kind is the one that matched, so it overrides whatever the style
            // function left there.
            s.kind = e.kind;
            styles.push_back(std::move(s));
        }
    }
    if (styles.empty())
        styles.push_back(stockLook(control.kind()));
    return styles;
}

void Theme::setStockFont(const QString &family, double scale)
{
    _stockFamily = family;
    // Zero, negative and NaN scales all fail this comparison and become 1.
    _stockScale = scale > 0 ? scale : 1;
}

ControlStyle Theme::stockLook(ControlKind kind) const
{
    // Modelled on Qt Quick Controls' Basic style: light grey faces, dark text. Sizes are design sizes
    // (a row of 70, a text of 32) times the layout factor.
    const double s = _stockScale;
    // Text sizes are whole numbers: at scale 0.8 the text is 25.6 rounded to 26, while the face is
    // 56 by 56.
    const int textSize = qRound(32 * s);
    ControlStyle st;
    st.kind = kind;
    const QSizeF face(70 * s, 70 * s);
    const QSizeF box(56 * s, 56 * s);
    const auto text = [&](QColor color) { return LabelFormat{_stockFamily, textSize, color, false, 0}; };
    switch (kind) {
    case ControlKind::Button:
        st.skins.set({ButtonState::Up, ButtonState::Hover}, Skin::rect(face, QColor(0xe0, 0xe0, 0xe0)));
        st.skins.set({ButtonState::Down, ButtonState::SelectedDown},
                     Skin::rect(face, QColor(0xd0, 0xd0, 0xd0)));
        st.skins[ButtonState::Selected] = Skin::rect(face, QColor(0x35, 0x35, 0x35));
        st.formats[ButtonState::Up] = text(QColor(0x26, 0x28, 0x2a));
        st.formats[ButtonState::Selected] = text(Qt::white);
        st.formats[ButtonState::Disabled] = text(QColor(0xbd, 0xbe, 0xbf));
        st.minWidth = 70 * s;
        st.minHeight = 70 * s;
        st.paddingLeft = 16 * s;
        st.gap = 12 * s;
        break;
    case ControlKind::Check:
        st.skins.set({ButtonState::Up, ButtonState::Down}, Skin::rect(box, QColor(0xf6, 0xf6, 0xf6)));
        st.skins[ButtonState::Selected] = Skin::rect(box, QColor(0x35, 0x35, 0x35));
        st.formats[ButtonState::Up] = text(QColor(0x26, 0x28, 0x2a));
        st.minWidth = 56 * s;
        st.minHeight = 56 * s;
        break;
    case ControlKind::Label:
        st.textFormat = text(QColor(0x26, 0x28, 0x2a));
        break;
    case ControlKind::TextInput:
        st.background = Skin::rect({200 * s, 70 * s}, Qt::white);
        st.editor = TextEditorSettings{false, false, false, QColor(0x35, 0x35, 0x35), _stockFamily, textSize};
        st.promptFormat = text(QColor(0xbd, 0xbe, 0xbf));
        st.paddingLeft = 12 * s;
        break;
    // Leaves a style with only its kind set, so stylesFor still returns one element.
    case ControlKind::None:
        break;
    }
    return st;
}
