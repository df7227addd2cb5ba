/*
 * Turns style names into ready control styles by pairing each name with a small maker function. A
 * maker first takes a snapshot of scale, stage width and colours from the registry, then fills a
 * fresh ControlStyle, often through a helper shared by its family of buttons or labels. Measures
 * are written in design units and multiplied by the scale as the style is made; stage width is
 * used as it stands. No style is kept here: registration hands the theme the makers, not their
 * results. The atlas has to be installed before a maker runs, because most skins and icons name
 * textures in it.
 */
#include "viewcontroller/NamedStyles.h"

#include "config/DynamicConfig.h"
#include "kit/Theme.h"
#include "locale/LocaleText.h"
#include "screens/RegistryColor.h"
#include "viewcontroller/MainView.h"
#include "viewcontroller/RegistryAtlas.h"

#include <QtMath>

namespace
{
using S = ButtonState;

// One reading of the registry values that the makers need. It is filled by position in env(), and
// the four colours share a type, so reordering the fields here alone would still compile and
// silently swap colours.
struct Env {
    double scale;
    double stageWidth;
    QColor active, inActive, inActiveSlider, disabledSlider;
};

Env env()
{
    // Read afresh on each call and never cached, so a style made after the scale or a colour
    // changes uses the new value. A style that was already made keeps its old numbers.
    auto *config = DynamicConfig::instance();
    return {config->number(QStringLiteral("scale")),
            config->number(QStringLiteral("StageWidth")),
            registryColor(QStringLiteral("activeColor")),
            registryColor(QStringLiteral("inActiveColor")),
            registryColor(QStringLiteral("inActiveSliderColor")),
            registryColor(QStringLiteral("disabledSliderColor"))};
}

LabelFormat format(const Env &e, const char *family, double size, QColor color, double leftMargin = 0)
{
    // Callers pass design units for both size and margin; passing a scaled value would scale it
    // twice. Only the font size is rounded: at scale 0.5, size 39 becomes 20, while a margin of 25
    // would stay 12.5.
    return {QString::fromLatin1(family), NamedStyles::fontSize(size, e.scale), color, true,
            leftMargin * e.scale};
}

QSizeF scaled(const Env &e, double w, double h)
{
    return {w * e.scale, h * e.scale};
}

// Most small buttons are kept at least 35 x 35 and are touched within 45 x 45.
void smallHitArea(ControlStyle &s, const Env &e)
{
    // Overwrites minimum sizes and touch area set earlier, so a style that needs its own values
    // must assign them after this call. At scale 0.5 the minimum is 17.5 x 17.5 and the touch area
    // 22.5 x 22.5.
    s.minWidth = 35 * e.scale;
    s.minHeight = 35 * e.scale;
    s.touchArea = scaled(e, 45, 45);
}

// Family A: header icon buttons, skins only.
ControlStyle headerIcon(const char *texture, QSizeF min, QSizeF touch, std::optional<double> width = {},
                        std::optional<double> maxHeight = {})
{
    const Env e = env();
    ControlStyle s;
    const QString name = QString::fromLatin1(texture);
    // One texture serves the three states and only its tint changes, so a new header icon needs a
    // single atlas item.
    s.skins[S::Up] = Skin::image(name, e.inActiveSlider);
    s.skins.set({S::Down, S::Selected}, Skin::image(name, e.active));
    s.minWidth = min.width() * e.scale;
    s.minHeight = min.height() * e.scale;
    // Without a value the field keeps ControlStyle's default. The two icons that pass 0 x 0 as
    // minimum rely on these instead: at scale 0.5 their 42 and 50 give a width of 21 and a height
    // limit of 25.
    if (width)
        s.width = *width * e.scale;
    if (maxHeight)
        s.maxHeight = *maxHeight * e.scale;
    s.touchArea = scaled(e, touch.width(), touch.height());
    s.y = 10 * e.scale;
    return s;
}

// Family B: the home screen's control-bar buttons; skins are atlas items in their own colours.
ControlStyle controlBar(const char *up, const char *down, const char *selected, const char *selectedDown,
                        const char *disabled)
{
    const Env e = env();
    ControlStyle s;
    auto item = [](const char *name) { return Skin::image(QString::fromLatin1(name)); };
    s.skins[S::Up] = item(up);
    s.skins[S::Down] = item(down);
    s.skins[S::Selected] = item(selected);
    // A null name means the state gets no skin entry of its own; without the check an image with
    // an empty name would be entered. The first three names are not checked and must be given.
    if (selectedDown)
        s.skins[S::SelectedDown] = item(selectedDown);
    if (disabled)
        s.skins[S::Disabled] = item(disabled);
    s.minWidth = 55 * e.scale;
    s.minHeight = 45 * e.scale;
    s.y = 10 * e.scale;
    return s;
}

// Family C: the square with a symbol; up (and selected) and down looks.
struct SquareLooks {
    // Finished skins, square and symbol already combined, usable either as a button's skin or as
    // its icon.
    Skin up, down;
};
SquareLooks squareLooks(const Env &e, const char *symbol)
{
    const QString quad = QStringLiteral("Quad_icon");
    const QString sym = QString::fromLatin1(symbol);
    // Pressing swaps the colours: at rest the square is tinted and the symbol is left untinted;
    // when down, the square turns near-white and the symbol takes the active colour.
    return {Skin::centred(Skin::image(quad, e.active), Skin::image(sym)),
            Skin::centred(Skin::image(quad, QColor(0xFF, 0xFF, 0xF1)), Skin::image(sym, e.active))};
}

ControlStyle squareSkinButton(const char *symbol)
{
    const Env e = env();
    const SquareLooks looks = squareLooks(e, symbol);
    ControlStyle s;
    s.skins.set({S::Up, S::Selected}, looks.up);
    s.skins[S::Down] = looks.down;
    // The button takes the size of its combined picture as it stands, with no scale applied here,
    // unlike the sizes written as design units. A different square texture therefore needs no
    // change in this function.
    s.width = looks.up.size.width();
    s.height = looks.up.size.height();
    smallHitArea(s, e);
    return s;
}

ControlStyle squareIconButton(bool withLabel)
{
    const Env e = env();
    const SquareLooks looks = squareLooks(e, "DropDown_icon");
    ControlStyle s;
    // Here the square is the icon, not the skin, so that a label can stand to its left.
    s.icons.set({S::Up, S::Selected}, looks.up);
    s.icons[S::Down] = looks.down;
    s.iconPosition = IconPosition::Right;
    s.touchArea = scaled(e, 45, 45);
    if (withLabel) {
        s.formats[S::Up] = format(e, "RobotoLight", 38, QColor::fromRgb(0xB8B8B8u), 20);
        // Two thirds of the stage width less 90 scaled units, which leaves room for the square.
        // With a stage width of 600 and scale 1 that is 600 - 200 - 90 = 310.
        s.labelWidth = e.stageWidth - e.stageWidth / 3 - 90 * e.scale;
        s.minWidth = looks.up.size.width();
        s.minHeight = 35 * e.scale;
    } else {
        s.labelVisible = false;
        s.minWidth = 35 * e.scale;
        s.minHeight = 35 * e.scale;
    }
    return s;
}

LabelFormat upDownSelectedDisabled(ControlStyle &s, const Env &e, double size)
{
    // Writes four states into the caller's style. Hover and SelectedDown get no entry here, so a
    // style that needs its own text look for them must add it.
    LabelFormat up = format(e, "RobotoLight", size, e.inActive);
    s.formats[S::Up] = up;
    s.formats.set({S::Down, S::Selected}, format(e, "RobotoLight", size, e.active));
    s.formats[S::Disabled] = format(e, "RobotoLight", size, e.disabledSlider);
    return up;
}

ControlStyle normalButton()
{
    const Env e = env();
    ControlStyle s;
    s.minWidth = 45 * e.scale;
    s.minHeight = 45 * e.scale;
    // Twice the minimum size in each direction. The style sets no skin, icon or text format, so it
    // contributes measures only.
    s.touchArea = scaled(e, 90, 90);
    return s;
}

ControlStyle slideGroupMenuButton()
{
    const Env e = env();
    ControlStyle s;
    // The same white in the three states: a press shows in the label colour, not in the
    // background. The rectangle's 100 x 80 is not scaled; the row height is set separately below
    // and rounded to a whole number, 39 at scale 0.5.
    s.skins.set({S::Up, S::Down, S::Hover}, Skin::rect({100, 80}, Qt::white));
    s.height = qRound(78 * e.scale);
    s.minWidth = 40 * e.scale;
    s.minHeight = 40 * e.scale;
    s.iconPosition = IconPosition::Left;
    s.gap = 40 * e.scale;
    s.paddingLeft = 42 * e.scale;
    s.alignLeft = true;
    s.icons[S::Up] = Skin::image(QStringLiteral("BugReport_icon"));
    upDownSelectedDisabled(s, e, 39);
    return s;
}

ControlStyle slideMenuHead()
{
    const Env e = env();
    ControlStyle s;
    s.skins.set({S::Up, S::Down, S::Hover}, Skin::rect({100, 30}, Qt::white));
    s.paddingTop = 20 * e.scale;
    s.paddingLeft = 20 * e.scale;
    s.minWidth = 30 * e.scale;
    s.minHeight = 20 * e.scale;
    s.alignLeft = true;
    s.icons[S::Up] = Skin::image(QStringLiteral("QV_Logo_Main_inactive"));
    s.iconPosition = IconPosition::Left;
    s.gap = 20 * e.scale;
    // The text is looked up when the style is made, so the language texts must be loaded by then,
    // and a later change of language does not reach a style that already exists.
    s.label = localeText(QStringLiteral("LABEL_NAVIGATION"));
    s.formats[S::Up] = format(e, "RobotoLight", 58, e.inActive);
    return s;
}

ControlStyle scannerSettingsButton()
{
    // Down and Selected share one texture, and the null leaves a press on the selected button
    // without a look of its own.
    return controlBar("Settings_main_btn_inactive", "Settings_main_btn", "Settings_main_btn", nullptr,
                      "Settings_main_btn_disabled");
}

ControlStyle scannerStopButton()
{
    return controlBar("Stop_main_btn_inactive", "Stop_main_btn", "Stop_main_btn", nullptr,
                      "Stop_main_btn_disabled");
}

ControlStyle scannerPlayButton()
{
    // Selection switches the picture from play to pause, so this button needs the fourth look to
    // show a press while pause is displayed. It passes no disabled look.
    ControlStyle s = controlBar("Play_main_btn_inactive", "Play_main_btn", "Pause_main_btn_inactive",
                                "Pause_main_btn", nullptr);
    const double scale = env().scale;
    // A fixed square on top of the 55 x 45 minimum that controlBar has already set; at scale 0.5
    // it is 67.5 x 67.5.
    s.width = 135 * scale;
    s.height = 135 * scale;
    return s;
}

ControlStyle datamangerButton()
{
    const Env e = env();
    ControlStyle s;
    s.height = qRound(78 * e.scale);
    s.iconPosition = IconPosition::Top;
    // Icon and label are stacked without space between them. The style supplies neither skin nor
    // icon, only their arrangement and the text looks.
    s.gap = 0;
    upDownSelectedDisabled(s, e, 39);
    smallHitArea(s, e);
    return s;
}

ControlStyle settingsCheckButton()
{
    const Env e = env();
    ControlStyle s;
    // Already scaled, and used for both the fill and the control so that the two match: 110 x 35
    // at scale 0.5.
    const QSizeF size = scaled(e, 220, 70);
    s.skins.set({S::Up, S::Selected}, Skin::rect(size, e.active));
    s.skins[S::Down] = Skin::rect(size, Qt::white);
    s.width = size.width();
    s.height = size.height();
    s.label = QStringLiteral("Check");
    s.formats[S::Up] = format(e, "RobotoLight", 38, Qt::white);
    s.formats.set({S::Down, S::Selected}, format(e, "RobotoLight", 38, e.active));
    smallHitArea(s, e);
    return s;
}

ControlStyle bugreportButton()
{
    const Env e = env();
    ControlStyle s;
    // Only the height is scaled. The stage width is a measured size, not a design unit, and
    // multiplying it would make the bar narrower than the stage at a scale below 1.
    const QSizeF size(e.stageWidth, 70 * e.scale);
    s.skins.set({S::Up, S::Selected}, Skin::rect(size, e.active));
    s.skins[S::Down] = Skin::rect(size, Qt::white);
    s.formats[S::Up] = format(e, "RobotoLight", 38, Qt::white, 20);
    s.formats.set({S::Down, S::Selected}, format(e, "RobotoLight", 38, e.active, 20));
    smallHitArea(s, e);
    return s;
}

ControlStyle label(const char *family, double size, QColor color, double leftMargin = 0)
{
    const Env e = env();
    ControlStyle s;
    // Labels carry one textFormat instead of the per-state formats that the buttons use.
    s.textFormat = format(e, family, size, color, leftMargin);
    return s;
}

ControlStyle dataLabel(double size)
{
    ControlStyle s = label("RobotoLight", size, QColor::fromRgb(0xEFEFEFu));
    s.touchable = false;
    return s;
}

ControlStyle imprintLabel()
{
    const Env e = env();
    ControlStyle s = label("RobotoLight", 32, e.inActiveSlider);
    s.html = true;
    s.wordWrap = true;
    // Together with word wrap this breaks long text at the stage width instead of letting it run
    // past the edge.
    s.maxWidth = e.stageWidth;
    s.paddingLeft = 10 * e.scale;
    s.touchable = false;
    return s;
}

ControlStyle settingsElementLabel()
{
    ControlStyle s = label("Roboto", 38, QColor::fromRgb(0x828282u), 10);
    s.wordWrap = true;
    return s;
}

ControlStyle textInput(bool multiline)
{
    const Env e = env();
    ControlStyle s;
    s.background = Skin::rect({100, 20}, Qt::white);
    s.paddingLeft = 20 * e.scale;
    s.editor = multiline ? MainView::globalTextEditorFactoryMultiline() : MainView::globalTextEditorFactory();
    // Built by hand because format() sets the fourth value to true and the prompt needs false. The
    // size goes through the same rounding, so the prompt follows the scale like other text.
    s.promptFormat = LabelFormat{QStringLiteral("Helvetica"), NamedStyles::fontSize(38, e.scale),
                                 QColor::fromRgb(0xB8B8B8u), false, 0};
    return s;
}

ControlStyle checkButton()
{
    const Env e = env();
    // The scale applies to the 70s, but not to the extra 2 in height or to the border thickness.
    // At scale 0.5 the box is 35 x 37 with a border of 2, leaving a plain area of 31 x 33.
    const Skin box = MainView::getBoxWithBorder(70 * e.scale, 70 * e.scale + 2, QColor::fromRgb(0xFFFFFFu),
                                                QColor::fromRgb(0xB8B8B8u), 2);
    ControlStyle s;
    s.skins.set({S::Up, S::Down}, box);
    // Drawn over the same box as the unselected look, so ticking the control does not change its
    // frame.
    s.skins[S::Selected] = Skin::centred(box, Skin::image(QStringLiteral("Yes_icon"), e.active));
    s.width = 70 * e.scale;
    s.height = 70 * e.scale;
    smallHitArea(s, e);
    return s;
}
} // namespace

int NamedStyles::fontSize(double designSize, double scale)
{
    // Adding a half before rounding down sends halves up: 39 at scale 0.5 is 19.5 and gives 20,
    // while 38 gives 19. A product below 0.5 gives 0, as a scale of 0 would.
    return qFloor(designSize * scale + 0.5);
}

const std::vector<NamedStyles::Entry> &NamedStyles::table()
{
    using K = ControlKind;
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. It holds names and function pointers only and reads nothing from the registry.
    // The lambdas must stay without captures, or they no longer convert to the plain pointer in
    // Entry. Names are lookup keys: keep their exact spelling, "datamanger-button" included,
    // unless the users change too.
    static const std::vector<Entry> entries = {
        {QStringLiteral("normal-button"), K::Button, &normalButton},
        {QStringLiteral("slide-menu-button"), K::Button,
         [] {
             return headerIcon("SlideMenuIcon", {55, 45}, {135, 155});
         }},
        {QStringLiteral("slide-menu-right-button"), K::Button,
         [] {
             return headerIcon("MenueRight_icon", {45, 45}, {135, 155});
         }},
        {QStringLiteral("slide-menu-right-undo-button"), K::Button,
         [] {
             return headerIcon("Folder_back_icon", {45, 45}, {135, 155});
         }},
        {QStringLiteral("sd-card-right-button"), K::Button,
         [] {
             // No minimum size; the fixed width and the height limit shape this icon, while the
             // touch area stays as large as that of the menu buttons.
             return headerIcon("Sd_icon", {0, 0}, {135, 155}, 42, 50);
         }},
        {QStringLiteral("back-right-button"), K::Button,
         [] {
             return headerIcon("Back_icon", {0, 0}, {135, 155}, 42, 50);
         }},
        {QStringLiteral("slide-menu-yes-button"), K::Button,
         [] {
             return headerIcon("Yes_icon", {40, 40}, {70, 155});
         }},
        {QStringLiteral("slide-menu-no-button"), K::Button,
         [] {
             return headerIcon("No_icon", {40, 40}, {70, 155});
         }},
        {QStringLiteral("slide-group-menu-button"), K::Button, &slideGroupMenuButton},
        {QStringLiteral("slide-menu-head"), K::Button, &slideMenuHead},
        {QStringLiteral("scanner-settings-button"), K::Button, &scannerSettingsButton},
        {QStringLiteral("scanner-stop-button"), K::Button, &scannerStopButton},
        {QStringLiteral("scanner-play-button"), K::Button, &scannerPlayButton},
        {QStringLiteral("settings-plus-button"), K::Button, [] { return squareSkinButton("Plus_icon"); }},
        {QStringLiteral("settings-minus-button"), K::Button, [] { return squareSkinButton("Minus_icon"); }},
        {QStringLiteral("settings-dropdown-button"), K::Button, [] { return squareIconButton(true); }},
        {QStringLiteral("settings-dropdown-input-button"), K::Button, [] { return squareIconButton(false); }},
        {QStringLiteral("datamanger-button"), K::Button, &datamangerButton},
        {QStringLiteral("settings-check-button"), K::Button, &settingsCheckButton},
        {QStringLiteral("bugreport-button"), K::Button, &bugreportButton},
        {QStringLiteral("imprint-label"), K::Label, &imprintLabel},
        {QStringLiteral("scanner-label-data"), K::Label, [] { return dataLabel(32); }},
        {QStringLiteral("scanner-label-data-subline"), K::Label, [] { return dataLabel(26); }},
        {QStringLiteral("scanner-label-data-progress"), K::Label, [] { return dataLabel(36); }},
        {QStringLiteral("scanner-label-data-procent"), K::Label, [] { return dataLabel(56); }},
        {QStringLiteral("settings-label-Header"), K::Label,
         [] { return label("RobotoLight", 42, QColor::fromRgb(0x727374u)); }},
        {QStringLiteral("settings-label-Element"), K::Label, &settingsElementLabel},
        {QStringLiteral("status-label-Element"), K::Label,
         [] { return label("Roboto", 28, QColor::fromRgb(0xFFFFFFu), 10); }},
        {QStringLiteral("settings-label-Element-input"), K::Label,
         [] { return label("RobotoLight", 38, QColor::fromRgb(0xB8B8B8u), 20); }},
        {QStringLiteral("settings-textinput-input"), K::TextInput, [] { return textInput(false); }},
        {QStringLiteral("settings-textinput-multiline-input"), K::TextInput, [] { return textInput(true); }},
        {QStringLiteral("check-button"), K::Check, &checkButton},
    };
    return entries;
}

void NamedStyles::registerAll(Theme &theme)
{
    // Comes first so that the atlas is in place before the theme can call a maker.
    RegistryAtlas::install(); // the styles' skins are atlas textures
    // Lists, pop-up lists and callouts carry no style name: they take the app's face and layout factor.
    theme.setStockFont(QStringLiteral("Roboto"), DynamicConfig::instance()->number(QStringLiteral("scale")));
    // Passes the function itself, so the registry is read when a style is made. The scale given to
    // setStockFont above is different: it is read once, during this call.
    for (const Entry &entry : table())
        theme.registerStyle(entry.kind, entry.make, entry.name);
}
