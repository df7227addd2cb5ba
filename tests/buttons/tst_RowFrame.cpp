/*
 * Checks the layout the settings rows share against numbers worked out by hand: the geometry on
 * its own, then rows really built on a stage, then the two-layer box drawn behind a value. The
 * stage's width and scale are set before a geometry is asked for or a row is created, because the
 * measures come from the stage. Functions ending in _data fill a table, and the test of the same
 * name runs once for each line of it. The teardown follows every such run, so the next one starts
 * with its own stage.
 */
#include "buttons/CheckButton.h"
#include "buttons/InputActiveButton.h"
#include "buttons/RowGeometry.h"
#include "kit/Check.h"
#include "kit/Label.h"
#include "kit/SkinView.h"
#include "kit/TextInput.h"
#include "support/ui/RowStage.h"
#include "viewcontroller/MainView.h"

#include <QtTest>

// The frame all settings rows share: the places of caption, value column and value box per family,
// and the value box itself.
class RowFrameTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, ahead of the tests. The caption test measures drawn text, so its results depend
    // on the fonts in place.
    void initTestCase() { MainView::registerFonts(); }
    // QtTest calls this after each data line, also when a failed comparison has left the test
    // early.
    void cleanup() { RowStage::tearDown(); }

    void familyGeometry_data();
    void familyGeometry();
    void textRowPlaces_data();
    void textRowPlaces();
    void checkRowHasNoBox();
    void boxWithBorder_data();
    void boxWithBorder();
    void createBuildsOnce();
    void captionsStayInTheirColumn_data();
    void captionsStayInTheirColumn();
};

// Each box runs from its left edge to whatever stands on its right. At 640 the stepper's ends at
// the minus button, 485 - 219.33 = 265.67, so 266; the picker's at the plus button, 560 - 219.33,
// so 341; the text row's at the right margin, 630 - 219.33, so 411.
void RowFrameTest::familyGeometry_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("valueX");
    QTest::addColumn<double>("captionY");
    QTest::addColumn<double>("plusX");
    QTest::addColumn<double>("minusX");
    QTest::addColumn<double>("boxX");
    QTest::addColumn<double>("stepperBoxWidth");
    QTest::addColumn<double>("pickerBoxWidth");
    QTest::addColumn<double>("textBoxWidth");
    // W/3 + 10s; 35s - round(45s)/2; W - 10s - 70s; plus - 70s - 5s; value x - 4s; widths rounded.
    QTest::newRow("phone 640 at 1") << 640.0 << 1.0 << 223.33 << 12.5 << 560.0 << 485.0 << 219.33 << 266.0
                                    << 341.0 << 411.0;
    // round(45 * 2.75) is 124; the picker's 787.5 rounds up.
    QTest::newRow("tablet 1536 at 2.75")
        << 1536.0 << 2.75 << 539.5 << 34.25 << 1316.0 << 1109.75 << 528.5 << 581.0 << 788.0 << 980.0;
}

void RowFrameTest::familyGeometry()
{
    QFETCH(double, width);
    QFETCH(double, scale);
    RowStage::setUp(width, scale);
    // current() takes no arguments and reads the stage, so it has to come after setUp.
    const RowGeometry g = RowGeometry::current();

    QFETCH(double, valueX);
    // The table holds two decimals while the column starts at 223.333..., so the value is rounded
    // before comparing; QCOMPARE's own tolerance is far too small for that.
    QCOMPARE(qRound(g.valueX() * 100) / 100.0, valueX);
    QFETCH(double, captionY);
    QCOMPARE(g.captionY(), captionY);
    QFETCH(double, plusX);
    QCOMPARE(g.plusButtonX(), plusX);
    QFETCH(double, minusX);
    QCOMPARE(g.minusButtonX(), minusX);
    QFETCH(double, boxX);
    QCOMPARE(qRound(g.boxX() * 100) / 100.0, boxX);
    QFETCH(double, stepperBoxWidth);
    QCOMPARE(g.stepperBox(), QSizeF(stepperBoxWidth, 70 * scale));
    QFETCH(double, pickerBoxWidth);
    QCOMPARE(g.pickerBox(), QSizeF(pickerBoxWidth, 70 * scale));
    QFETCH(double, textBoxWidth);
    QCOMPARE(g.textBox(0), QSizeF(textBoxWidth, 70 * scale + 2));
}

// The input is 12 lower than its row and the box 2 higher: a row of 200 gives 188 and 202. Height
// 0 stands for the one-line row of 70, hence 58 and 72.
void RowFrameTest::textRowPlaces_data()
{
    QTest::addColumn<double>("height");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QRectF>("input");
    QTest::addColumn<QSizeF>("box");
    const double x0 = 640.0 / 3 + 10;
    QTest::newRow("one line") << 0.0 << "settings-textinput-input" << QRectF(x0, 10.5, 640 - x0 - 22, 58)
                              << QSizeF(411, 72);
    QTest::newRow("several lines, 200 high") << 200.0 << "settings-textinput-multiline-input"
                                             << QRectF(x0, 10.5, 640 - x0 - 22, 188) << QSizeF(411, 202);
    // The error report's comment row: a third of the stage less 40.
    QTest::newRow("a third of the stage less 40")
        << 1000.0 / 3 - 40 << "settings-textinput-multiline-input"
        << QRectF(x0, 10.5, 640 - x0 - 22, 1000.0 / 3 - 52) << QSizeF(411, 1000.0 / 3 - 38);
}

void RowFrameTest::textRowPlaces()
{
    QFETCH(double, height);
    QFETCH(QString, style);
    QFETCH(QRectF, input);
    QFETCH(QSizeF, box);
    RowStage::setUp(640, 1);

    InputActiveButton row;
    row.create("Comment", {"your comment"}, height);
    QCOMPARE(row.caption()->position(), QPointF(0, 12.5));
    QCOMPARE(row.caption()->text(), QString("Comment"));
    QCOMPARE(row.input()->styleNames(), QStringList{style});
    QCOMPARE(QRectF(row.input()->position(), row.input()->size()), input);
    QCOMPARE(row.input()->prompt(), QString("your comment"));
    QVERIFY(row.valueBox());
    QCOMPARE(row.valueBox()->x(), 640.0 / 3 + 6);
    // The drawn box is cut to whole pixels: the row of 293.33 asks for a box of 295.33 and gets
    // 295.
    QCOMPARE(row.valueBox()->size(), QSizeF(qFloor(box.width()), qFloor(box.height())));
    // The box must lie behind the input, or it would cover the text.
    QVERIFY(row.valueBox()->z() < row.input()->z());
    QCOMPARE(row.height(), height > 0 ? height : 70.0);
}

void RowFrameTest::checkRowHasNoBox()
{
    RowStage::setUp(640, 1);
    CheckButton row;
    row.create("Add logfile", {}, 0);
    QVERIFY(!row.valueBox());
    // The check starts 3 left of the value column, at 220.33 instead of 223.33.
    QCOMPARE(row.check()->position(), QPointF(640.0 / 3 + 10 - 3, 0));
    QCOMPARE(row.check()->styleNames(), QStringList{"check-button"});
    QCOMPARE(row.caption()->styleNames(), QStringList{"settings-label-Element"});
}

void RowFrameTest::boxWithBorder_data()
{
    QTest::addColumn<double>("ww");
    QTest::addColumn<double>("hh");
    QTest::addColumn<double>("thickness");
    QTest::addColumn<QRectF>("inner");
    QTest::newRow("the rows' box") << 341.0 << 70.0 << 2.0 << QRectF(2, 2, 337, 66);
    // The outer size is cut to 266 by 72; taking 2 off on each side leaves 262 by 68.
    QTest::newRow("fractions cut toward zero") << 266.9 << 72.6 << 2.0 << QRectF(2, 2, 262, 68);
    QTest::newRow("default thickness") << 10.0 << 10.0 << 1.0 << QRectF(1, 1, 8, 8);
}

void RowFrameTest::boxWithBorder()
{
    QFETCH(double, ww);
    QFETCH(double, hh);
    QFETCH(double, thickness);
    QFETCH(QRectF, inner);
    // Thickness 1 goes through the short call, so that line of the table also covers the default
    // colours, a black border round a white fill.
    const Skin box =
        thickness == 1 ? SettingsRow::getBoxWithBorder(ww, hh)
                       : SettingsRow::getBoxWithBorder(ww, hh, QColor(0xFFFFFF), QColor(0xB8B8B8), thickness);
    QCOMPARE(box.layers.size(), 2);
    // The border is no outline: layer 0 fills the whole box in the border colour and layer 1
    // covers all but the rim, so their order matters.
    QCOMPARE(box.layers[0].rect, QRectF(0, 0, qFloor(ww), qFloor(hh)));
    QCOMPARE(box.layers[0].color, thickness == 1 ? QColor(Qt::black) : QColor(0xB8B8B8));
    QCOMPARE(box.layers[1].rect, inner);
    QCOMPARE(box.layers[1].color, QColor(Qt::white));
}

// A second create leaves the row as the first one made it, its caption included. Counting the
// children as well as comparing the pointer catches an extra input that the row itself does not
// return.
void RowFrameTest::createBuildsOnce()
{
    RowStage::setUp(640, 1);
    InputActiveButton row;
    row.create("Comment", {"first"});
    TextInput *input = row.input();
    row.create("Other", {"second"});
    QCOMPARE(row.input(), input);
    QCOMPARE(row.caption()->text(), QString("Comment"));
    QCOMPARE(row.findChildren<TextInput *>().size(), 1);
}

// The room for a caption is the box's left edge less 10s: 209.33 at 640 and 176 at 540, both at
// scale 1. At 540 and scale 0.5 it is 178 for a font of half the size, so two words fit there
// unchanged.
void RowFrameTest::captionsStayInTheirColumn_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("keepsItsSize");
    QTest::addColumn<bool>("breaksAWord");
    QTest::newRow("short, 640 at 1") << 640.0 << 1.0 << "Unit" << true << false;
    QTest::newRow("two words, 540 at 0.5") << 540.0 << 0.5 << "Thermal Camera" << true << false;
    QTest::newRow("one long word, 640 at 1") << 640.0 << 1.0 << "Temperature" << false << false;
    QTest::newRow("one long word, 540 at 1") << 540.0 << 1.0 << "Compensator" << false << false;
    QTest::newRow("two words, 540 at 1") << 540.0 << 1.0 << "Thermal Camera" << false << false;
    QTest::newRow("two words, 768 at 1") << 768.0 << 1.0 << "Thermal Camera" << false << false;
    QTest::newRow("a word too long even at the floor") << 540.0 << 1.0 << "Wärmebildkamera" << false << true;
}

// A caption ends a gap before the value box, centred on its row and within the gaps around it: a long
// one wraps and is drawn smaller, down to a floor where a word too long is broken instead; a short one
// keeps its style's size and place.
void RowFrameTest::captionsStayInTheirColumn()
{
    QFETCH(double, width);
    QFETCH(double, scale);
    QFETCH(QString, caption);
    QFETCH(bool, keepsItsSize);
    QFETCH(bool, breaksAWord);
    RowStage::setUp(width, scale);
    InputActiveButton row;
    row.create(caption, {});
    const Label *label = row.caption();
    const RowGeometry &g = row.geometry();
    if (keepsItsSize)
        QCOMPARE(label->position(), QPointF(0, g.captionY()));
    else
        QCOMPARE(label->y() + label->implicitHeight() / 2, g.rowHeight() / 2);
    QVERIFY(label->implicitWidth() <= g.boxX() - 10 * scale);
    // Wrapped lines may reach past the row, but by no more than half the gap, which leaves the
    // other half to the row below.
    QVERIFY(label->y() + label->implicitHeight() <= g.rowHeight() + g.rowGap() / 2);
    // Compares two truths: the size must equal the style's 38s when it is to be kept, and must
    // differ from it otherwise.
    QCOMPARE(label->font().pixelSize() == qRound(38 * scale), keepsItsSize);
    QCOMPARE(label->wrapsAnywhere(), breaksAWord);
    // The floor is two thirds of the style's size: 25.33 at scale 1, so 25 pixels.
    if (breaksAWord)
        QCOMPARE(label->font().pixelSize(), qRound(2.0 / 3 * 38 * scale));
}

QTEST_MAIN(RowFrameTest)
#include "tst_RowFrame.moc"
