/*
 * Checks the conversions between a point on the picture and the scanner's azimuth and elevation,
 * the point's place in 3D, and the number format of the angles. Two rules turn u and v into
 * angles: plain spreads azimuth over 360 degrees, while twoFace keeps it within 180 and adds 180
 * to the elevation scale on the right half. One inverse serves both rules, reading an elevation
 * above 180 as the right half.
 */
#include "bubble/BubbleAngles.h"
#include "bubble/NumberText.h"

#include <QtTest>

using namespace BubbleAngles;

class TestBubbleAngles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rules_data()
    {
        QTest::addColumn<double>("u");
        QTest::addColumn<double>("v");
        QTest::addColumn<QString>("pointAngles"); // azimuth, elevation as sent
        QTest::addColumn<QString>("cornerAngles");
        // twoFace on the right half: azimuth (0.75 - 0.5) * 360 = 90, elevation 180 + 0.25 * 180 =
        // 225. Plain: 0.75 * 360 = 270 and 180 - 0.25 * 180 = 135.
        QTest::newRow("right half, upper quarter") << 0.75 << 0.25 << "90.00 225.00"
                                                   << "270.00 135.00";
        QTest::newRow("left half, upper quarter") << 0.25 << 0.25 << "90.00 135.00"
                                                  << "90.00 135.00";
        // The seam belongs to the left half; counted as right it would give 0 and 360 instead of
        // 180 and 0.
        QTest::newRow("u 0.5 is still the left face") << 0.5 << 1.0 << "180.00 0.00"
                                                      << "180.00 0.00";
        QTest::newRow("left edge, top") << 0.0 << 0.0 << "0.00 180.00"
                                        << "0.00 180.00";
        QTest::newRow("right edge, bottom") << 1.0 << 1.0 << "180.00 360.00"
                                            << "360.00 0.00";
    }
    void rules()
    {
        QFETCH(double, u);
        QFETCH(double, v);
        // Comparing formatted text keeps rounding noise in the doubles out of the result.
        const auto text = [](Angles a) {
            return NumberText::forceDigits(a.azimuth) + ' ' + NumberText::forceDigits(a.elevation);
        };
        QFETCH(QString, pointAngles);
        QFETCH(QString, cornerAngles);
        QCOMPARE(text(twoFace(u, v)), pointAngles);
        QCOMPARE(text(plain(u, v)), cornerAngles);
    }

    // The inverse gives back the tapped point for both rules (for a plain pair: elevation never above 180).
    void inverse_data()
    {
        QTest::addColumn<double>("u");
        QTest::addColumn<double>("v");
        QTest::newRow("right face") << 0.75 << 0.25;
        QTest::newRow("left face") << 0.1 << 0.6;
        QTest::newRow("right face near the bottom") << 0.9 << 0.95;
    }
    void inverse()
    {
        QFETCH(double, u);
        QFETCH(double, v);
        const Angles a = twoFace(u, v);
        QVERIFY(qFuzzyCompare(calculatePOSX(a.azimuth, a.elevation), u));
        // qFuzzyCompare is relative and fails near zero, so both sides are shifted by 1.
        QVERIFY(qFuzzyCompare(calculatePOSY(a.azimuth, a.elevation) + 1, v + 1));
        const Angles p = plain(u, v);
        QVERIFY(qFuzzyCompare(calculatePOSX(p.azimuth, p.elevation), u));
        QVERIFY(qFuzzyCompare(calculatePOSY(p.azimuth, p.elevation) + 1, v + 1));
    }

    // A label the scanner reports at 90 / 225 sits at u 0.75, v 0.25, 800 from the origin.
    void reportedLabelPlace()
    {
        const double u = calculatePOSX(90, 225), v = calculatePOSY(90, 225);
        QCOMPARE(u, 0.75);
        QCOMPARE(v, 0.25);
        // v 0.25 is 45 degrees up, so y and z are each about 800 * 0.707 = 566, above the bound of
        // 500 used below.
        const QVector3D at = calculateCoordinates(u, v, 900);
        QVERIFY(qAbs(at.length() - 800) < 1e-3);
        // u 0.75 points along +z; v 0.25 lies above the horizon.
        QVERIFY(at.z() > 500 && at.y() > 500 && qAbs(at.x()) < 1e-3);
    }

    void forceDigits_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // At least two decimals are written and at most three; the third appears only if it is not
        // zero after rounding. So 12.3 gains a digit and 2.425 keeps all three.
        QTest::newRow("whole") << 90.0 << "90.00";
        QTest::newRow("one decimal") << 12.3 << "12.30";
        QTest::newRow("rounded to three") << 12.3456 << "12.346";
        QTest::newRow("half rounds up") << 12.3455 << "12.346";
        QTest::newRow("tiny") << 0.0004 << "0.00";
        QTest::newRow("carries into the whole") << 89.9996 << "90.00";
        QTest::newRow("three decimals kept") << 2.425 << "2.425";
        QTest::newRow("past 360") << 396.0 << "396.00";
        QTest::newRow("negative") << -1.5 << "-1.50";
        QTest::newRow("tiny negative is no minus zero") << -0.0004 << "0.00";
    }
    void forceDigits()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(NumberText::forceDigits(value), text);
    }
};

QTEST_GUILESS_MAIN(TestBubbleAngles)
#include "tst_BubbleAngles.moc"
