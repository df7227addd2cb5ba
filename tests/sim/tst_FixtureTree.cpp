/*
 * Starts simulators with various options and checks the tree of files and pictures they leave on
 * disk, reading it with QFileInfo, QDir and QImage instead of asking over a port. Where the start
 * should succeed, startSimulator hands over a simulator held in a local, and the tree is examined
 * while that local lives. The two tests of refused options build ScannerSimulator themselves,
 * because they need start() to fail and then read its error. No state is shared between the slots,
 * so they do not depend on their order.
 */
#include "support/SimFixture.h"

#include <QDir>
#include <QImage>
#include <QTest>

namespace
{
// The preview of the first scan on the internal drive, as a simulator asked for `size` draws it.
QImage firstPreviewDrawnAt(QSize size)
{
    SimulatorOptions options;
    options.previewSize = size;
    const auto sim = startSimulator(options);
    // QImage loads the file in its constructor, so the pixels are in memory before `sim` is
    // destroyed on return and takes its temporary root along.
    return QImage(sim->drivePath("intern") + "/Scans/.temp/Scan_001.pano360rf.preview.png");
}
} // namespace

// The drives' files made at start: where the app looks for pictures and the report, and pictures
// whose orientation can be told at a glance (and by a test).
class tst_FixtureTree : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void picturesLieWhereTheModelKeepsThem_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("hidden folder") << "7350"
                                       << QStringList{"Projects/Site_A/.temp/Scan_001.pano360rf.preview.png",
                                                      "Scans/.temp/Scan_001.pano360rf.preview.png",
                                                      ".temp/Scan_100.pano360rf.preview.png"}
                                       << QStringList{"Projects/Site_A/Scan_001.preview.png"};
        // This model has neither the .temp folder nor the .pano360rf part of the name. The absent
        // list holds the other layout, so writing both layouts for one model would fail.
        QTest::newRow("7340 beside the scan")
            << "7340"
            << QStringList{"Projects/Site_A/Scan_001.preview.png", "Projects/Site_A/Scan_001.preview.jpg",
                           "Scan_100.preview.png"}
            << QStringList{"Projects/Site_A/.temp/Scan_001.pano360rf.preview.png"};
    }

    void picturesLieWhereTheModelKeepsThem()
    {
        QFETCH(QString, model);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        SimulatorOptions options;
        options.model = model;
        const auto sim = startSimulator(options);
        const QString intern = sim->drivePath("intern") + '/';
        for (const QString &path : present) {
            QImage picture(intern + path);
            QVERIFY2(!picture.isNull(), qPrintable(path));
            QCOMPARE(picture.size(), QSize(256, 128));
        }
        for (const QString &path : absent)
            QVERIFY2(!QFileInfo::exists(intern + path), qPrintable(path));
        // QFileInfo::size() gives 0 for a missing file too, so this covers both existence and
        // content.
        QVERIFY(QFileInfo(intern + "report/" + sim->model()->serial() + ".report").size() > 0);
        QVERIFY(QFileInfo(intern + "Projects/Site_A.qvprj").isFile());
        QVERIFY(QFileInfo(sim->drivePath("usb1") + "/Export/Scan_010.qvs").isFile());
        QVERIFY(QFileInfo(sim->drivePath("usb2") + "/Backup/Scan_020.qvs").isFile());
    }

    void foldersForBrowsing()
    {
        SimulatorOptions options;
        options.manyScans = 2500;
        const auto sim = startSimulator(options);
        const QDir intern(sim->drivePath("intern"));
        QVERIFY(QDir(intern.filePath("Projects/Site_B")).isEmpty());
        QCOMPARE(QDir(intern.filePath("Projects/Archive")).entryList(QDir::Files | QDir::NoDotAndDotDot),
                 (QStringList{"Old_1.qvprj", "Old_2.qvprj"}));
        // Five padded digits make name order equal number order. Unpadded, Scan_10 would sort
        // before Scan_2 and the last name would be Scan_999.
        const QStringList many = QDir(intern.filePath("Many")).entryList(QDir::Files, QDir::Name);
        QCOMPARE(many.size(), qsizetype(2500));
        QCOMPARE(many.first(), QString("Scan_00001.qvs"));
        QCOMPARE(many.last(), QString("Scan_02500.qvs"));
    }

    void pictureShowsQuadrantsAndUpFromDown()
    {
        const QImage picture = firstPreviewDrawnAt(QSize(1024, 512));
        QCOMPARE(picture.size(), QSize(1024, 512));
        // Sample between grid lines and labels: one hue per quadrant, lighter above the horizon.
        auto at = [&](int azimuth, int elevation) {
            // At 1024 by 512, azimuth 75 and elevation 40 give x = 213 + 3 and y = 142 + 3.
            // Elevation 90 is the top row, so larger elevations give smaller y.
            return picture.pixelColor(picture.width() * azimuth / 360 + 3,
                                      picture.height() * (90 - elevation) / 180 + 3);
        };
        const QColor q1 = at(75, 40), q2 = at(165, 40), q3 = at(255, 40), q4 = at(345, 40);
        QVERIFY(q1.red() > q1.green() && q1.red() > q1.blue());
        QVERIFY(q2.green() > q2.red() && q2.green() > q2.blue());
        QVERIFY(q3.blue() > q3.red() && q3.blue() > q3.green());
        QVERIFY(q4.red() > q4.blue() && q4.green() > q4.blue());
        for (int azimuth : {75, 165, 255, 345})
            QVERIFY(at(azimuth, 40).lightness() > at(azimuth, -50).lightness());
    }

    void pictureSizeIsBounded()
    {
        const QImage picture = firstPreviewDrawnAt(QSize(100000, 10));
        // The sides are clamped one by one, without keeping the proportion: 100000 comes down to
        // 8192 and 10 goes up to 32.
        QCOMPARE(picture.size(), QSize(8192, 32));
    }

    void givenRootIsUsedAndKept()
    {
        QTemporaryDir dir;
        SimulatorOptions options;
        options.root = dir.path();
        {
            // The inner scope ends the simulator before the last check, while `dir`, declared
            // outside it, still holds the files.
            const auto sim = startSimulator(options);
            QCOMPARE(sim->rootPath(), QDir(dir.path()).absolutePath());
            QCOMPARE(sim->drivePath("usb1"), QDir(dir.path()).absolutePath() + "/usb1");
            QCOMPARE(sim->drivePath("usb3"), QString());
        }
        QVERIFY(
            QFileInfo(dir.path() + "/intern/Scans/Scan_001.qvs").isFile()); // not removed with the simulator
    }

    void temporaryRootGoesWithTheSimulator()
    {
        QString root;
        {
            const auto sim = startSimulator();
            root = sim->rootPath();
            // Without this check the last one would also pass for a root that had not been created
            // at all.
            QVERIFY(QFileInfo(root).isDir());
        }
        QVERIFY(!QFileInfo::exists(root));
    }

    void unusableRootIsReported()
    {
        SimulatorOptions options;
        // Linux lets nobody create folders under /proc, not even root, so the start fails whoever
        // runs the test.
        options.root = "/proc/qv-no-such-place";
        ScannerSimulator sim(options);
        QVERIFY(!sim.start());
        QVERIFY(!sim.errorString().isEmpty());
        QCOMPARE(sim.commandPort(), quint16(0));
    }

    void serialThatCannotNameAFileIsRefused()
    {
        SimulatorOptions options;
        // The serial becomes the report's file name. From intern/report, two steps up would put
        // evil.report beside the drives instead of inside one.
        options.serial = "../../evil";
        ScannerSimulator sim(options);
        QVERIFY(!sim.start());
        QVERIFY(sim.errorString().contains("serial"));
    }
};

// Pictures carry text, which needs a GUI application (offscreen in the tests).
QTEST_MAIN(tst_FixtureTree)
#include "tst_FixtureTree.moc"
