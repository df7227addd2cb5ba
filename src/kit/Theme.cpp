/*
 * Keeps a flat list of styles, each tagged with a control kind and a name, and turns it into
 * `ControlStyle` values on request. Registration stores only the function that builds a style;
 * both lookups call it afresh, so nothing built is kept. `stylesFor` collects each match for a
 * control and falls back on the stock look, while `style` answers for a single name. The list is
 * walked while style functions run, so those functions must not register or clear styles.
 */
#include "kit/Theme.h"

#include "kit/KitControl.h"

Theme *Theme::instance()
{
    static Theme theme;
    return &theme;
}

void Theme::registerStyle(ControlKind kind, StyleFunction style, const QString &name)
{
    // Names are not checked for duplicates: a second entry of the same kind and name is kept
    // behind the first. The function must not be empty, as calling an empty std::function throws.
    _entries.push_back({kind, std::move(style), name});
}

void Theme::clear()
{
    _entries.clear();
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
    // With duplicates the earliest registration wins here, whereas stylesFor returns them all.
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
    for (const Entry &e : _entries) {
        if (e.kind == control.kind() && names.contains(e.name)) {
            ControlStyle s = e.style();
            // The registered kind replaces whatever kind the style function filled in.
            s.kind = e.kind;
            styles.push_back(std::move(s));
        }
    }
    if (styles.empty())
        styles.push_back(stockLook(control.kind()));
    return styles;
}

ControlStyle Theme::stockLook(ControlKind kind)
{
    // Modelled on Qt Quick Controls' Basic style: light grey faces, dark text, the system font.
    ControlStyle s;
    s.kind = kind;
    const LabelFormat text{QString(), 16, QColor(0x26, 0x28, 0x2a), false, 0};
    switch (kind) {
    case ControlKind::Button:
        s.skins.set({ButtonState::Up, ButtonState::Hover}, Skin::rect({100, 40}, QColor(0xe0, 0xe0, 0xe0)));
        s.skins.set({ButtonState::Down, ButtonState::SelectedDown},
                    Skin::rect({100, 40}, QColor(0xd0, 0xd0, 0xd0)));
        s.skins[ButtonState::Selected] = Skin::rect({100, 40}, QColor(0x35, 0x35, 0x35));
        s.formats[ButtonState::Up] = text;
        // White text, because the selected face is dark.
        s.formats[ButtonState::Selected] = LabelFormat{QString(), 16, Qt::white, false, 0};
        s.formats[ButtonState::Disabled] = LabelFormat{QString(), 16, QColor(0xbd, 0xbe, 0xbf), false, 0};
        s.minWidth = 40;
        s.minHeight = 40;
        s.paddingLeft = 8;
        s.gap = 6;
        break;
    case ControlKind::Check:
        s.skins.set({ButtonState::Up, ButtonState::Down}, Skin::rect({28, 28}, QColor(0xf6, 0xf6, 0xf6)));
        s.skins[ButtonState::Selected] = Skin::rect({28, 28}, QColor(0x35, 0x35, 0x35));
        s.formats[ButtonState::Up] = text;
        s.minWidth = 28;
        s.minHeight = 28;
        break;
    case ControlKind::Label:
        s.textFormat = text;
        break;
    case ControlKind::TextInput:
        s.background = Skin::rect({200, 40}, Qt::white);
        s.editor = TextEditorSettings{false, false, false, QColor(0x35, 0x35, 0x35), QString(), 16};
        s.promptFormat = LabelFormat{QString(), 16, QColor(0xbd, 0xbe, 0xbf), false, 0};
        s.paddingLeft = 6;
        break;
    case ControlKind::None:
        break;
    }
    return s;
}
