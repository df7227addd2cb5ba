/*
 * Compares the parameter texts built for the scanner, blanks and quotes included, and the distance
 * texts in each unit. The request rows call QvsRequests while the table is filled, so the test
 * body only compares two strings. The scan's path and name come from one shared record.
 */
#include "bubble/DistanceText.h"
#include "bubble/QvsRequests.h"
#include "config/ScannerData.h"

#include <QtTest>

// The exact texts the scanner hears from the bubble view, and the distance texts it shows.
class TestQvsRequests : public QObject
{
    Q_OBJECT
    ScannerData data;

private Q_SLOTS:
    // Runs before the data functions, which already read these two fields to build their rows.
    void initTestCase()
    {
        data.picUrl = QStringLiteral("Scans/site");
        data.picLabel = QStringLiteral("scan001");
    }

    void requests_data()
    {
        QTest::addColumn<QString>("params");
        QTest::addColumn<QString>("expected");
        const QString scan = QStringLiteral("-path \"Scans/site\" -file \"scan001\"");
        QTest::newRow("labels: one blank before -labels") << QvsRequests::labels(data) << scan + " -labels";
        QTest::newRow("point: no blank before -point")
            << QvsRequests::point(data, 90, 225) << scan + "-point -azi \"90.00\" -ele \"225.00\"";
        // Angles go out with two or three decimals: 12.3456 is rounded to 12.346 and 135 is padded
        // to 135.00.
        QTest::newRow("add label") << QvsRequests::addLabel(data, "Door", 12.3456, 135)
                                   << scan + "-addlabel \"Door\" -azi \"12.346\" -ele \"135.00\"";
        QTest::newRow("delete label") << QvsRequests::deleteLabel(data, 3) << scan + "-dellabel -idx \"3\"";
    }
    void requests()
    {
        QFETCH(QString, params);
        QFETCH(QString, expected);
        QCOMPARE(params, expected);
    }

    // A typed name can neither close its option early nor start a second command.
    void labelNameStaysInItsOption()
    {
        const QString params = QvsRequests::addLabel(data, "a\" -dellabel -idx \"0\nscan", 1, 2);
        QVERIFY(!params.contains('\n'));
        // Five quoted options, path, file, addlabel, azi and ele, make 10 quotes. More would mean
        // that a quote from the name got through; those become apostrophes, and the line break is
        // dropped.
        QCOMPARE(params.count('"'), 10);
        QVERIFY(params.contains("-addlabel \"a' -dellabel -idx '0scan\" -azi"));
    }

    void distanceTexts_data()
    {
        QTest::addColumn<double>("d");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("text");
        QTest::newRow("meter") << 2.5 << "meter"
                               << "2.50m";
        QTest::newRow("meter, whole") << 3.0 << "meter"
                                      << "3.00m";
        QTest::newRow("foot") << 2.5 << "foot"
                              << "8.202ft";
        // 2.5 m is 8.2021 ft; the whole 8 is split off and 0.2021 * 12 = 2.425 inches remain. The
        // marks ' and " are used here, not the suffixes passed in.
        QTest::newRow("foot + inch") << 2.5 << "foot + inch"
                                     << "8' 2.425\"";
        QTest::newRow("yards") << 2.5 << "yards"
                               << "2.734yd";
        // An unknown unit gives an empty text, not a bare number or metres.
        QTest::newRow("unknown unit") << 2.5 << "furlong"
                                      << "";
    }
    void distanceTexts()
    {
        QFETCH(double, d);
        QFETCH(QString, unit);
        QFETCH(QString, text);
        QCOMPARE(DistanceText::text(d, unit, {"m", "ft", "yd"}), text);
    }
};

QTEST_GUILESS_MAIN(TestQvsRequests)
#include "tst_QvsRequests.moc"
