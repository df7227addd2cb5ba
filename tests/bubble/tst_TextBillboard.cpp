/*
 * Checks the text labels drawn in the 3D view: the quad they share, the size and change signal of
 * a billboard, and the bitmap that holds the text. The bitmap's width follows from the text's
 * width in the font, rounded up to a power of two, so the fonts must be registered before anything
 * is measured. The registration point is set through a static call and affects the shared quad, so
 * it outlasts the test that sets it.
 */
#include "bubble/LabelBitmap.h"
#include "bubble/TextBillboard.h"
#include "viewcontroller/MainView.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QtTest>

using Corners = QList<QPointF>;

class TestTextBillboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { MainView::registerFonts(); }

    void moveRegistration_data()
    {
        QTest::addColumn<QPointF>("registration");
        QTest::addColumn<Corners>("corners"); // top-left, top-right, bottom-right, bottom-left
        // The quad is one unit wide and high, with the registration point at its origin: the
        // top-left corner lies at (-x, y), so (0.5, 0.5) puts it at (-0.5, 0.5).
        QTest::newRow("top-left corner") << QPointF(0, 0) << Corners{{0, 0}, {1, 0}, {1, -1}, {0, -1}};
        QTest::newRow("centre") << QPointF(0.5, 0.5)
                                << Corners{{-0.5, 0.5}, {0.5, 0.5}, {0.5, -0.5}, {-0.5, -0.5}};
        QTest::newRow("clamped: (2, -1) is (1, 0)")
            << QPointF(2, -1) << Corners{{-1, 0}, {0, 0}, {0, -1}, {-1, -1}};
    }
    void moveRegistration()
    {
        QFETCH(QPointF, registration);
        QFETCH(Corners, corners);
        TextBillboard::moveRegistration(registration.x(), registration.y());
        QCOMPARE(TextBillboard::quad()->corners(), corners);
        // Every billboard draws that one quad.
        TextBillboard one(QImage(4, 4, QImage::Format_RGBA8888), 512, 128, {});
        // Pointers are compared, so an equal copy of the geometry would not pass.
        QCOMPARE(one.property("quad").value<QQuick3DGeometry *>(), TextBillboard::quad());
    }

    void sizeAndTransform()
    {
        TextBillboard billboard(QImage(512, 128, QImage::Format_RGBA8888), 512, 128, {1, 2, 3});
        // The width also serves as the depth scale.
        QCOMPARE(billboard.scale(), QVector3D(512, 128, 512));
        QSignalSpy renewed(&billboard, &TextBillboard::transformChanged);
        // Setting the height it already has must not signal a change; only the step to 64 does.
        billboard.setHeight(128);
        QCOMPARE(renewed.count(), 0);
        billboard.setHeight(64);
        QCOMPARE(renewed.count(), 1);
        // The material keeps the bitmap's size although the billboard's height is now 64.
        QCOMPARE(billboard.material()->size(), QSize(512, 128));
        QVERIFY(billboard.material()->hasTransparency());
    }

    void bitmapWidth_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("maxSide");
        QTest::addColumn<int>("width");
        QTest::newRow("300 gives 512") << 300 << 4096 << 512;
        QTest::newRow("256 stays 256") << 256 << 4096 << 256;
        QTest::newRow("257 gives 512") << 257 << 4096 << 512;
        // The next power of two above 9000 would be 16384, so the limit decides.
        QTest::newRow("capped at the largest side") << 9000 << 4096 << 4096;
    }
    void bitmapWidth()
    {
        QFETCH(int, field);
        QFETCH(int, maxSide);
        QFETCH(int, width);
        QCOMPARE(LabelBitmap::width(field, maxSide), width);
    }

    // Text on the colour from the top-left corner, transparent beyond the text field.
    void bitmapLook()
    {
        const QColor active(0x3E83BA);
        const QImage distance = LabelBitmap::draw("2.50m", LabelBitmap::DISTANCE_HEIGHT, active, 4096);
        QCOMPARE(distance.height(), 128);
        const int field = LabelBitmap::fieldWidth("2.50m");
        QCOMPARE(distance.width(), LabelBitmap::width(field, 4096));
        QCOMPARE(distance.pixelColor(2, 2), active);
        // The last column is clear only because the bitmap is rounded up beyond the text field;
        // the bottom row is clear because the field is lower than the bitmap.
        QCOMPARE(distance.pixelColor(distance.width() - 1, 2).alpha(), 0);
        QCOMPARE(distance.pixelColor(2, 127).alpha(), 0);
        bool white = false;
        // The search skips the margin of 20 on both sides. The background has a lightness of (186
        // + 62) / 2 = 124, so a value above 230 can only come from the white text.
        for (int x = 20; x < field - 20 && !white; ++x)
            for (int y = 0; y < 64 && !white; ++y)
                white = distance.pixelColor(x, y).lightness() > 230;
        QVERIFY(white);

        // 400 wide letters exceed the limit, so the bitmap stops at 2048 instead of growing with
        // the text.
        const QImage label = LabelBitmap::draw(QString(400, 'W'), LabelBitmap::LABEL_HEIGHT, active, 2048);
        QCOMPARE(label.size(), QSize(2048, 64));
    }

    // "RobotoLight" names the Light face, bold flag or not: the field is the text's width in that face
    // and both margins, narrower than in the Bold face.
    void textIsInTheLightFace()
    {
        const QString text = QStringLiteral("8' 2.425\"");
        QFont face(QStringLiteral("Roboto"));
        face.setPixelSize(50);
        face.setWeight(QFont::Light);
        // Makes sure the Light face is really in use; with a substitute font the width comparison
        // after it would prove little.
        QCOMPARE(QFontInfo(face).weight(), int(QFont::Light));
        // The 40 is the margin of 20 on the left and on the right.
        QCOMPARE(LabelBitmap::fieldWidth(text), QFontMetrics(face).horizontalAdvance(text) + 40);
        face.setWeight(QFont::Bold);
        QVERIFY(LabelBitmap::fieldWidth(text) < QFontMetrics(face).horizontalAdvance(text) + 40);
    }
};

// Fonts and font metrics need a GUI application object, so the variant without a GUI would not do
// here.
QTEST_MAIN(TestTextBillboard)
#include "tst_TextBillboard.moc"
