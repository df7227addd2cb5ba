/*
 * Checks that texts tied together by a SharedTextSize are drawn at the smallest size one of them
 * needs, for word-wrapped labels and for buttons. Each test registers a style, lets its controls
 * take it in ensureInitialized() and then clears the theme, so that order of calls matters. The
 * controls are first measured alone, then added to the group, and the group must follow later
 * changes of text, width and lifetime.
 */
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/SharedTextSize.h"
#include "kit/Theme.h"

#include <QFontMetricsF>
#include <QtTest>

#include <memory>

namespace
{
// A word-wrapped caption in a column 100 wide and one line high, which shrinks a long word to fit.
std::unique_ptr<Label> caption(const QString &text)
{
    Theme::instance()->registerStyle(
        ControlKind::Label,
        [] {
            ControlStyle style;
            style.textFormat = LabelFormat{QStringLiteral("Roboto"), 30, Qt::black, false, 0};
            style.wordWrap = true;
            return style;
        },
        "caption");
    auto label = std::make_unique<Label>();
    label->addStyleName("caption");
    label->ensureInitialized();
    // The label took its style in ensureInitialized(), so the registration can go. The next call
    // of caption() registers the same name again.
    Theme::instance()->clear();
    label->setWidth(100);
    label->setFitHeight(40);
    label->setText(text);
    return label;
}
} // namespace

// Texts that share one size follow the one that needs the smallest.
class TestSharedTextSize : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void captionsTakeTheSmallestSizeAnyOfThemNeeds()
    {
        auto unit = caption("Unit");
        auto temperature = caption("Temperaturanzeige");
        QCOMPARE(unit->font().pixelSize(), 30);
        const int shrunk = temperature->font().pixelSize();
        QVERIFY(shrunk < 30);

        SharedTextSize shared;
        shared.add(unit.get());
        shared.add(temperature.get());
        shared.add(unit.get()); // once only
        QCOMPARE(shared.pixelSize(), shrunk);
        QCOMPARE(unit->font().pixelSize(), shrunk);
        // Only the drawn size follows the group: the label still reports 30 as the size its own
        // text needs.
        QCOMPARE(unit->ownPixelSize(), 30);

        // A shorter text lets all grow again; a member that is gone no longer counts.
        temperature->setText("Temp");
        QCOMPARE(unit->font().pixelSize(), 30);
        temperature->setText("Temperaturanzeige");
        QCOMPARE(unit->font().pixelSize(), shrunk);
        temperature.reset();
        // The destroyed label was the one that needed the smaller size. Now "Units" alone decides,
        // and it fits at 30.
        unit->setText("Units");
        QCOMPARE(unit->font().pixelSize(), 30);
    }

    void buttonsShrinkToTheirWidthAndShareTheSize()
    {
        const LabelFormat format{QStringLiteral("Roboto"), 30, Qt::black, false, 0};
        Theme::instance()->registerStyle(
            ControlKind::Button,
            [format] {
                ControlStyle style;
                style.formats[ButtonState::Up] = format;
                style.paddingLeft = 10;
                return style;
            },
            "entry");
        Button wide;
        Button narrow;
        for (Button *b : {&wide, &narrow}) {
            b->addStyleName("entry");
            b->ensureInitialized();
        }
        Theme::instance()->clear();
        wide.setLabel("Scanner");
        narrow.setLabel("Datenverwaltung");
        wide.setWidth(400);
        narrow.setWidth(150);
        QCOMPARE(wide.labelFont().pixelSize(), 30);
        const int fitted = narrow.labelFont().pixelSize();
        QVERIFY(fitted < 30);
        // The text may take the width less 10 on each side, 150 - 20 = 130, with half a pixel of
        // tolerance.
        QVERIFY(QFontMetricsF(narrow.labelFont()).horizontalAdvance(narrow.label()) <= 150 - 2 * 10 + 0.5);
        // The implicit width is measured at the format's full size of 30, not at the fitted one,
        // so shrinking a text does not make the button ask for less room.
        QCOMPARE(narrow.implicitWidth(),
                 2 * 10 + QFontMetricsF(format.font()).horizontalAdvance("Datenverwaltung"));

        SharedTextSize shared;
        shared.add(&wide);
        shared.add(&narrow);
        QCOMPARE(wide.labelFont().pixelSize(), fitted);
        narrow.setWidth(400); // room again for the whole size
        QCOMPARE(wide.labelFont().pixelSize(), 30);
    }
};

QTEST_MAIN(TestSharedTextSize)
#include "tst_SharedTextSize.moc"
