/*
 * Checks when a registered style reaches a control and which style wins. A control collects style
 * names, and joining a window makes the theme apply the styles registered for its kind under those
 * names, overwriting what code had set before. Each test therefore adds the names first, joins the
 * item to the shared window and then reads the result. init() registers the same three styles
 * before each test, and cleanup() empties the theme, which is a single instance shared by the
 * whole process.
 */
#include "kit/Button.h"
#include "kit/ItemTree.h"
#include "kit/Label.h"
#include "kit/ListRow.h"
#include "kit/TextInput.h"
#include "kit/Theme.h"

#include <QFontInfo>
#include <QGuiApplication>

#include <QQuickWindow>
#include <QtTest>

// When and how named styles reach a control.
class ThemeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    // QtTest runs this after a failed test too, so a style or stock font set in one test does not
    // reach the next.
    void cleanup() { Theme::instance()->clear(); }

    void styleOverwritesCodeBeforeJoiningOnly();
    void appliedOnceAlsoWhenMoved();
    void appliedWhenContainerJoins();
    void onlyExactKindMatches();
    void stylesApplyInRegistrationOrder();
    void noMatchingNameGetsStockLook();
    void stockLookTakesTheAppsFaceAndLayoutFactor();
    void aFormatWithoutFamilyIsTheAppsFont();
    void nameJoinsStyleNames();

private:
    // Never shown: its content item only serves as the place to join. It outlives the single
    // tests, so each one deletes the items it put there.
    QQuickWindow _window;
};

void ThemeTest::init()
{
    Theme::instance()->clear();
    Theme::instance()->registerStyle(
        ControlKind::Button,
        [] {
            ControlStyle s;
            s.label = QStringLiteral("styled");
            s.width = 50;
            s.skins[ButtonState::Up] = Skin::rect({10, 10}, Qt::red);
            return s;
        },
        QStringLiteral("red"));
    // Sets a width as "red" does, but no label or skin. The clash over the width, 50 against 70,
    // is what the test of the registration order looks at.
    Theme::instance()->registerStyle(
        ControlKind::Button,
        [] {
            ControlStyle s;
            s.width = 70;
            return s;
        },
        QStringLiteral("wide"));
    // Shares the name "red" with a button style on purpose, so that a lookup by name alone,
    // without the kind, would be noticed.
    Theme::instance()->registerStyle(
        ControlKind::Label,
        [] {
            ControlStyle s;
            s.textFormat = LabelFormat{QStringLiteral("Roboto"), 12, Qt::blue, true, 0};
            return s;
        },
        QStringLiteral("red"));
}

void ThemeTest::styleOverwritesCodeBeforeJoiningOnly()
{
    auto *button = new Button;
    button->addStyleName("red");
    button->setLabel("mine");
    button->setWidth(10);
    addChild(_window.contentItem(), button);
    QCOMPARE(button->label(), QString("styled"));
    QCOMPARE(button->width(), 50.0);
    // The style is applied at the moment of joining and not enforced afterwards, so a value set
    // from now on stays.
    button->setLabel("later");
    QCOMPARE(button->label(), QString("later"));
    delete button;
}

void ThemeTest::appliedOnceAlsoWhenMoved()
{
    auto *button = new Button;
    button->addStyleName("red");
    addChild(_window.contentItem(), button);
    // This value differs from the style's "styled", so a second application in the other window
    // would show.
    button->setLabel("kept");
    QQuickWindow other;
    button->setParentItem(other.contentItem());
    QCOMPARE(button->label(), QString("kept"));
    delete button;
}

void ThemeTest::appliedWhenContainerJoins()
{
    auto *container = new QQuickItem;
    auto *button = addChild(container, new Button);
    button->addStyleName("red");
    // The container is in no window yet, so having a parent item is not enough to get the style.
    QCOMPARE(button->label(), QString());
    addChild(_window.contentItem(), container);
    QCOMPARE(button->label(), QString("styled"));
    delete container;
}

void ThemeTest::onlyExactKindMatches()
{
    auto *label = new Label;
    label->addStyleName("red");
    addChild(_window.contentItem(), label);
    QCOMPARE(label->format().color, QColor(Qt::blue));
    auto *button = new Button;
    button->addStyleName("red");
    addChild(_window.contentItem(), button);
    QCOMPARE(button->currentFormat().has_value(), false); // the label style's format is not the button's
    delete label;
    delete button;
}

void ThemeTest::stylesApplyInRegistrationOrder()
{
    auto *button = new Button;
    // The names are added in the reverse of their registration. If the order of names decided,
    // "red" would come last and the width would be 50.
    button->addStyleName("wide");
    button->addStyleName("red");
    addChild(_window.contentItem(), button);
    QCOMPARE(button->width(), 70.0); // "red" is registered first, "wide" then sets its width
    delete button;
}

void ThemeTest::noMatchingNameGetsStockLook()
{
    auto *button = new Button;
    button->addStyleName("unknown");
    addChild(_window.contentItem(), button);
    // Checked first because the next line reads through the optional, which must hold a value.
    QVERIFY(button->currentSkin().has_value());
    QCOMPARE(button->currentSkin()->layers.first().color,
             Theme::instance()->stockLook(ControlKind::Button).skins[ButtonState::Up]->layers.first().color);
    delete button;
}

void ThemeTest::stockLookTakesTheAppsFaceAndLayoutFactor()
{
    // Has to come before the controls join, since that is when they take their look. The design
    // size of 32 at a factor of 0.5 gives the 16 expected below.
    Theme::instance()->setStockFont("Roboto", 0.5);
    auto *button = new Button;
    button->setLabel("English");
    auto *row = new ListRow;
    auto *input = new TextInput;
    for (QQuickItem *item : std::initializer_list<QQuickItem *>{button, row, input})
        addChild(_window.contentItem(), item);
    // A pop-up list's row is as high as a form's row at the same factor, its text scaled alike.
    QCOMPARE(button->height(), 35.0);
    QCOMPARE(button->labelFont().pixelSize(), 16);
    // QFontInfo tells which family the system really picked, while QFont::family() would only
    // repeat the one asked for.
    QCOMPARE(QFontInfo(button->labelFont()).family(), QString("Roboto"));
    QCOMPARE(QFontInfo(row->font()).family(), QString("Roboto"));
    QCOMPARE(row->font().pixelSize(), 16);
    QCOMPARE(QFontInfo(input->editorFont()).family(), QString("Roboto"));
    QCOMPARE(QFontInfo(input->promptFont()).family(), QString("Roboto"));

    // clear() drops the stock font and the factor as well as the styles: the size is 32 again and
    // the family empty.
    Theme::instance()->clear(); // back to the system's face at design size
    QCOMPARE(Theme::instance()->stockLook(ControlKind::Label).textFormat->size, 32);
    QCOMPARE(Theme::instance()->stockLook(ControlKind::Label).textFormat->family, QString());
    delete button;
    delete row;
    delete input;
}

void ThemeTest::aFormatWithoutFamilyIsTheAppsFont()
{
    // Set as an empty family the font would resolve to whatever the system takes for "", a serif here.
    const QFont f = LabelFormat{QString(), 16, Qt::black, false, 0}.font();
    // Both sides go through QFontInfo, so the resolved faces are compared and not the names asked
    // for.
    QCOMPARE(QFontInfo(f).family(), QFontInfo(QGuiApplication::font()).family());
    QCOMPARE(f.pixelSize(), 16);
}

void ThemeTest::nameJoinsStyleNames()
{
    // This button joins no window: the name comes from the style names alone, in the order they
    // were added and parted by a space.
    Button button;
    QCOMPARE(button.name(), QString());
    button.addStyleName("slide-group-menu-button");
    button.addStyleName("custom");
    QCOMPARE(button.name(), QString("slide-group-menu-button custom"));
}

QTEST_MAIN(ThemeTest)
#include "tst_Theme.moc"
