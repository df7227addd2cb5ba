/*
 * Checks the registered named styles from two sides: directly in the Theme singleton's table, and
 * through real controls that carry a style name. Before each test or data row, init() resets the
 * shared config, sets the scale, builds a matching FakeAtlas and registers the styles anew;
 * cleanup() then drops the atlas and the styles. Because config and theme are process-wide, a test
 * that needs another scale calls setScale() before it creates its control. The expected sizes,
 * tints and image names are written out as literals, so a deliberate change to a style has to be
 * repeated here.
 */
#include "support/ui/FakeAtlas.h"

#include "config/DynamicConfig.h"
#include "kit/Button.h"
#include "kit/Check.h"
#include "kit/Label.h"
#include "kit/ListRow.h"
#include "kit/TextInput.h"
#include "kit/Theme.h"
#include "viewcontroller/MainView.h"
#include "viewcontroller/NamedStyles.h"

#include <QFontInfo>
#include <QtTest>

using S = ButtonState;

namespace
{
QString firstImage(const std::optional<Skin> &skin)
{
    if (!skin)
        return QStringLiteral("<none>");
    for (const SkinLayer &layer : skin->layers) {
        if (layer.type == SkinLayer::Type::Image)
            return layer.image;
    }
    return QString();
}

// The name is added before ensureInitialized(), so that the control is set up with its style
// already named. The caller owns the control, which is destroyed at the end of the test body,
// before cleanup() runs.
template <class T> std::unique_ptr<T> styled(const QString &name)
{
    auto control = std::make_unique<T>();
    control->addStyleName(name);
    control->ensureInitialized();
    return control;
}
} // namespace

// The style table and what its styles resolve to, state by state.
class NamedStylesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void tableInRegistrationOrder();
    // QtTest pairs a _data slot with its test by name, so the two must be renamed together.
    void roundingHalvesUp_data();
    void roundingHalvesUp();
    void controlBarSkinsByState_data();
    void controlBarSkinsByState();
    void drawerEntryLabelColours_data();
    void drawerEntryLabelColours();
    void sizesAtScaleOneAndAHalf();
    void squareButtonLooks();
    void headerButtonTintsAndTouchArea();
    void imprintLabelReadsHtml();
    void everyTextTakesTheAppsOwnFaces();

private:
    void setScale(double scale);
    // Replaced by each setScale() call and released in cleanup(), so a test body always has one
    // that fits the current scale.
    std::unique_ptr<FakeAtlas> _atlas;
};

void NamedStylesTest::init()
{
    // The reset comes first, so that the scale and stage width set below start from a clean
    // config.
    DynamicConfig::instance()->resetForTests();
    setScale(1.0);
    DynamicConfig::instance()->setValue("StageWidth", 540);
    // Emptying the singleton before registering keeps the table to exactly one registration, which
    // the full list comparisons in tableInRegistrationOrder() rely on.
    Theme::instance()->clear();
    NamedStyles::registerAll(*Theme::instance());
}

void NamedStylesTest::cleanup()
{
    _atlas.reset();
    Theme::instance()->clear();
}

// Config and atlas change together, so texture sizes and the configured scale agree. The new atlas
// is constructed before the assignment destroys the old one.
void NamedStylesTest::setScale(double scale)
{
    DynamicConfig::instance()->setValue("scale", scale);
    _atlas = std::make_unique<FakeAtlas>(FakeAtlas::styleTextures(scale));
}

void NamedStylesTest::tableInRegistrationOrder()
{
    const QStringList buttons{"normal-button",
                              "slide-menu-button",
                              "slide-menu-right-button",
                              "slide-menu-right-undo-button",
                              "sd-card-right-button",
                              "back-right-button",
                              "slide-menu-yes-button",
                              "slide-menu-no-button",
                              "slide-group-menu-button",
                              "slide-menu-head",
                              "scanner-settings-button",
                              "scanner-stop-button",
                              "scanner-play-button",
                              "settings-plus-button",
                              "settings-minus-button",
                              "settings-dropdown-button",
                              "settings-dropdown-input-button",
                              "datamanger-button",
                              "settings-check-button",
                              "bugreport-button"};
    const QStringList labels{"imprint-label",
                             "scanner-label-data",
                             "scanner-label-data-subline",
                             "scanner-label-data-progress",
                             "scanner-label-data-procent",
                             "settings-label-Header",
                             "settings-label-Element",
                             "status-label-Element",
                             "settings-label-Element-input"};
    const QStringList inputs{"settings-textinput-input", "settings-textinput-multiline-input"};
    // The lists are compared whole, so a missing, extra or moved name fails. A new style has to be
    // entered above at the place where it is registered.
    QCOMPARE(Theme::instance()->styleNames(ControlKind::Button), buttons);
    QCOMPARE(Theme::instance()->styleNames(ControlKind::Label), labels);
    QCOMPARE(Theme::instance()->styleNames(ControlKind::TextInput), inputs);
    QCOMPARE(Theme::instance()->styleNames(ControlKind::Check), QStringList{"check-button"});
}

void NamedStylesTest::roundingHalvesUp_data()
{
    QTest::addColumn<double>("design");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("size");
    // This row tells halves-up from rounding to the even neighbour, which would give 58. The 19.5
    // rows give 20 under both rules, and 28.42 rules out always rounding up.
    QTest::newRow("39 at 1.5 is 58.5 -> 59") << 39.0 << 1.5 << 59;
    QTest::newRow("38 at 0.5 is 19") << 38.0 << 0.5 << 19;
    QTest::newRow("39 at 0.5 is 19.5 -> 20") << 39.0 << 0.5 << 20;
    QTest::newRow("26 at 0.75 is 19.5 -> 20") << 26.0 << 0.75 << 20;
    QTest::newRow("58 at 0.49 is 28.42 -> 28") << 58.0 << 0.49 << 28;
}

void NamedStylesTest::roundingHalvesUp()
{
    QFETCH(double, design);
    QFETCH(double, scale);
    QFETCH(int, size);
    QCOMPARE(NamedStyles::fontSize(design, scale), size);
}

void NamedStylesTest::controlBarSkinsByState_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("down");
    QTest::addColumn<QString>("skin");

    QTest::newRow("play up") << "scanner-play-button" << true << false << false << "Play_main_btn_inactive";
    QTest::newRow("play pressed") << "scanner-play-button" << true << false << true << "Play_main_btn";
    QTest::newRow("play disabled shows up")
        << "scanner-play-button" << false << false << false << "Play_main_btn_inactive";
    QTest::newRow("play selected shows pause")
        << "scanner-play-button" << true << true << false << "Pause_main_btn_inactive";
    QTest::newRow("play selected and pressed")
        << "scanner-play-button" << true << true << true << "Pause_main_btn";
    QTest::newRow("play selected and disabled")
        << "scanner-play-button" << false << true << false << "Pause_main_btn_inactive";
    // Unlike play, which shows its up image when disabled, stop has an image of its own for that
    // state.
    QTest::newRow("stop disabled") << "scanner-stop-button" << false << false << false
                                   << "Stop_main_btn_disabled";
    QTest::newRow("stop selected and pressed falls to selected")
        << "scanner-stop-button" << true << true << true << "Stop_main_btn";
}

void NamedStylesTest::controlBarSkinsByState()
{
    QFETCH(QString, style);
    QFETCH(bool, enabled);
    QFETCH(bool, selected);
    QFETCH(bool, down);
    QFETCH(QString, skin);

    auto button = styled<Button>(style);
    button->setEnabled(enabled);
    button->setSelected(selected);
    // resolve() takes selected before enabled, the reverse of the column order. Asking the table
    // directly also covers the pressed rows, since the test never presses the button itself.
    QCOMPARE(firstImage(Theme::instance()
                            ->style(ControlKind::Button, style)
                            ->skins.resolve(selected, enabled, down, false)),
             skin);
    // The live button is only unpressed here, so it can be compared just for the rows with down
    // false.
    if (!down)
        QCOMPARE(firstImage(button->currentSkin()), skin);
}

void NamedStylesTest::drawerEntryLabelColours_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("normal") << true << false << QColor(0x878888u);
    QTest::newRow("disabled") << false << false << QColor(0xCCCCCCu);
    QTest::newRow("selected") << true << true << QColor(0x3E83BAu);
    // Selected wins over disabled: the colour is that of the selected row, not 0xCCCCCC.
    QTest::newRow("selected and disabled") << false << true << QColor(0x3E83BAu);
}

void NamedStylesTest::drawerEntryLabelColours()
{
    QFETCH(bool, enabled);
    QFETCH(bool, selected);
    QFETCH(QColor, colour);
    auto button = styled<Button>("slide-group-menu-button");
    button->setEnabled(enabled);
    button->setSelected(selected);
    QCOMPARE(button->labelColor(), colour);
}

void NamedStylesTest::sizesAtScaleOneAndAHalf()
{
    // The styles are still those init() registered at scale 1.0, yet the sizes below are for 1.5.
    // A style therefore has to read the scale when it is applied, not when it is registered.
    setScale(1.5);
    auto entry = styled<Button>("slide-group-menu-button");
    QCOMPARE(entry->labelFont().pixelSize(), 59);
    QCOMPARE(entry->height(), 117.0);

    auto check = styled<Check>("check-button");
    const auto box = check->currentSkin();
    QVERIFY(box);
    QCOMPARE(box->size, QSizeF(105, 107));
    QCOMPARE(box->layers[0].rect, QRectF(0, 0, 105, 107));
    QCOMPARE(box->layers[0].color, QColor(0xB8B8B8u));
    // The white layer sits 2 in from each edge (105 - 4 = 101, 107 - 4 = 103), which leaves the
    // grey layer beneath visible as a border.
    QCOMPARE(box->layers[1].rect, QRectF(2, 2, 101, 103));
    QCOMPARE(box->layers[1].color, QColor(Qt::white));
    QCOMPARE(check->size(), QSizeF(105, 105)); // the box is stretched to the control
    check->setChecked(true);
    QCOMPARE(firstImage(check->currentSkin()), QString("Yes_icon"));
    QCOMPARE(check->currentSkin()->layers.last().tint, QColor(0x3E83BAu));
}

void NamedStylesTest::squareButtonLooks()
{
    auto plus = styled<Button>("settings-plus-button");
    const auto up = plus->currentSkin();
    // The layer count is checked first because the lines below index both layers.
    QVERIFY(up && up->layers.size() == 2);
    QCOMPARE(up->layers[0].image, QString("Quad_icon"));
    QCOMPARE(up->layers[0].tint, QColor(0x3E83BAu));
    QCOMPARE(up->layers[1].image, QString("Plus_icon"));
    // An invalid colour means the plus image carries no tint.
    QVERIFY(!up->layers[1].tint.isValid());
    // With 17.5 free on both sides of the 70 wide button, 35 remains for the icon.
    QCOMPARE(up->layers[1].rect.topLeft(), QPointF(17.5, 17.5)); // centred, unrounded
    QCOMPARE(plus->size(), QSizeF(70, 70));

    // Read from the table, as no press is simulated. Pressing moves the blue from the square to
    // the plus sign.
    const auto down = Theme::instance()->style(ControlKind::Button, "settings-plus-button")->skins[S::Down];
    QVERIFY(down);
    QCOMPARE(down->layers[0].tint, QColor(0xFFFFF1u));
    QCOMPARE(down->layers[1].tint, QColor(0x3E83BAu));

    auto dropdown = styled<Button>("settings-dropdown-button");
    // This style draws its square as an icon instead of a skin, so the skin must be absent.
    QVERIFY(!dropdown->currentSkin());
    QCOMPARE(firstImage(dropdown->currentIcon()), QString("Quad_icon"));
    QCOMPARE(dropdown->labelColor(), QColor(0xB8B8B8u));
}

void NamedStylesTest::headerButtonTintsAndTouchArea()
{
    auto menu = styled<Button>("slide-menu-button");
    QCOMPARE(menu->currentSkin()->layers[0].tint, QColor(0x717474u));
    menu->setSelected(true);
    QCOMPARE(menu->currentSkin()->layers[0].tint, QColor(0x3E83BAu));
    // The touch area exceeds the 55 by 45 button by 80 across and 110 down.
    QCOMPARE(menu->touchArea(), QSizeF(135, 155));
    QCOMPARE(menu->y(), 10.0);
    QCOMPARE(menu->size(), QSizeF(55, 45));
}

void NamedStylesTest::imprintLabelReadsHtml()
{
    auto label = styled<Label>("imprint-label");
    label->setText("one<br/>two");
    QVERIFY(label->isHtml());
    QVERIFY(!label->isTouchable());
    const double twoLines = label->implicitHeight();
    label->setText("one two");
    // Two lines are about twice as high as one, so a factor of 1.5 separates them without
    // depending on the font's exact metrics.
    QVERIFY(twoLines > label->implicitHeight() * 1.5);
}

void NamedStylesTest::everyTextTakesTheAppsOwnFaces()
{
    // The fonts are registered before any control is styled, so that the family is available when
    // its font is matched.
    MainView::registerFonts();
    setScale(0.5);
    Theme::instance()->clear();
    NamedStyles::registerAll(*Theme::instance());
    // The text inputs name "Helvetica", which this desktop has not got.
    auto input = styled<TextInput>("settings-textinput-input");
    // QFontInfo reports the font actually matched, whereas QFont would only repeat the requested
    // family.
    QCOMPARE(QFontInfo(input->editorFont()).family(), QString("Roboto"));
    QCOMPARE(QFontInfo(input->promptFont()).family(), QString("Roboto"));
    QCOMPARE(input->editorFont().pixelSize(), 19);
    // A list row without a look of its own (the data manager's) matches the rows of the forms.
    auto row = styled<ListRow>("datamanager-items");
    QCOMPARE(QFontInfo(row->font()).family(), QString("Roboto"));
    QCOMPARE(row->font().pixelSize(), 16);
    // So does a picker's pop-up entry, the list's stock button.
    auto entry = styled<Button>("no-such-style");
    QCOMPARE(QFontInfo(entry->labelFont()).family(), QString("Roboto"));
    QCOMPARE(entry->labelFont().pixelSize(), 16);
    QCOMPARE(entry->height(), 35.0);
}

// QTEST_MAIN creates the application object before the tests run, which font handling needs. The
// moc include follows because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(NamedStylesTest)
#include "tst_NamedStyles.moc"
