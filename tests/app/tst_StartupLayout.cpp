/*
 * Checks the three pure functions behind the start-up measurements: platformFacts, ios7Fix and
 * layoutScale. They take plain values, so no device or window is needed. Each table of rows feeds
 * the test function of the same name, and QTEST compares a result with the column it names. The
 * rows concentrate on text cut at a fixed position and on DPI values that give no usable factor.
 */
#include "app/StartupLayout.h"

#include <QtTest>

#include <limits>

using namespace StartupLayout;

class TestStartupLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void platformBranch_data()
    {
        QTest::addColumn<QString>("manufacturer");
        QTest::addColumn<QString>("osText");
        QTest::addColumn<QString>("rootDir");
        QTest::addColumn<QString>("appMan");
        QTest::addColumn<QString>("appOS");
        QTest::newRow("iOS 7") << "iOS"
                               << "iPhone OS 7.1.2"
                               << "qv/"
                               << "IOS"
                               << "7.1.2";
        QTest::newRow("iOS 8") << "iOS"
                               << "iPhone OS 8.0"
                               << "qv/"
                               << "IOS"
                               << "8.0";
        // The prefix "iPhone OS " has ten characters and "short" only five, so no version text is
        // left.
        QTest::newRow("OS text shorter than its prefix") << "iOS"
                                                         << "short"
                                                         << "qv/"
                                                         << "IOS"
                                                         << "";
        // The version expected is the 4.4.2 passed in as the Android version, not the 3.4.0 in the
        // OS text.
        QTest::newRow("Android reads the device service") << "Android Linux"
                                                          << "Linux 3.4.0"
                                                          << "Android/data/org.example.qv/"
                                                          << "Android"
                                                          << "4.4.2";
        // Other letter case means the non-Android branch, where dropping the ten characters "Linux
        // 3.4." leaves "0" as the version.
        QTest::newRow("manufacturer compared exactly") << "android linux"
                                                       << "Linux 3.4.0"
                                                       << "qv/"
                                                       << "IOS"
                                                       << "0";
    }
    void platformBranch()
    {
        QFETCH(QString, manufacturer);
        QFETCH(QString, osText);
        // The last three arguments are the same for every row, so only the manufacturer and the OS
        // text can change the outcome.
        const auto facts = platformFacts(manufacturer, osText, "Android", "4.4.2", "org.example.qv");
        QTEST(facts.appRootDirName, "rootDir");
        QTEST(facts.appMan, "appMan");
        QTEST(facts.appOS, "appOS");
    }

    void offsetFromTheEleventhCharacter_data()
    {
        QTest::addColumn<QString>("osText");
        QTest::addColumn<int>("offset");
        QTest::newRow("iOS 7") << "iPhone OS 7.1.2" << 40;
        QTest::newRow("iOS 8") << "iPhone OS 8.1" << 0;
        // Only one character is looked at: here it is the "1" of 17, so the 7 after it does not
        // count.
        QTest::newRow("iOS 17 starts with 1") << "iPhone OS 17.0" << 0;
        QTest::newRow("Android text with 7 as 11th character") << "Linux 3.4.7" << 40;
        // The eleventh character is the final "0"; the 7 stands seventh.
        QTest::newRow("Android text with 7 elsewhere") << "Linux 7.4.0" << 0;
        // Ten characters leave no eleventh to read, so the offset must be 0.
        QTest::newRow("exactly ten characters") << "iPhone OS " << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void offsetFromTheEleventhCharacter()
    {
        QFETCH(QString, osText);
        QTEST(ios7Fix(osText), "offset");
    }

    void layoutFactor_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<double>("scale");
        // Phones are measured against 326 DPI and tablets against 264: 163 / 326 = 0.5, 132 / 264
        // = 0.5.
        QTest::newRow("163-DPI phone") << 163.0 << false << 0.5;
        QTest::newRow("326-DPI phone") << 326.0 << false << 1.0;
        QTest::newRow("264-DPI tablet") << 264.0 << true << 1.0;
        QTest::newRow("132-DPI tablet") << 132.0 << true << 0.5;
        // 163.9 is cut to 163 before the division; uncut it would give about 0.503.
        QTest::newRow("fraction cut off") << 163.9 << false << 0.5;
        // Cuts to 0: no usable factor, so design sizes are used as they are.
        QTest::newRow("DPI below 1") << 0.5 << false << 1.0;
        QTest::newRow("DPI 0") << 0.0 << true << 1.0;
        QTest::newRow("negative DPI") << -100.0 << false << 1.0;
        QTest::newRow("DPI not a number") << std::numeric_limits<double>::quiet_NaN() << false << 1.0;
    }
    void layoutFactor()
    {
        QFETCH(double, dpi);
        QFETCH(bool, tablet);
        QFETCH(double, scale);
        QCOMPARE(layoutScale(dpi, 1.0, tablet), scale);
    }

    void contentScaleDividesTheDpi()
    {
        // 326 / 2 = 163, and 163 / 326 = 0.5. A content scale of 0 gives no usable DPI, so the
        // factor falls back to 1.
        QCOMPARE(layoutScale(326.0, 2.0, false), 0.5);
        QCOMPARE(layoutScale(326.0, 0.0, false), 1.0);
    }
};

QTEST_GUILESS_MAIN(TestStartupLayout)
#include "tst_StartupLayout.moc"
