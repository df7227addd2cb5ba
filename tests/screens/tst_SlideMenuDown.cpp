/*
 * Feeds user status records to the status bar and checks the width, colour and caption of its
 * battery, memory and device segments. The helper update() stores a record in the shared scanner
 * data and raises the update event, and the bar then reads the record and animates towards it. The
 * tests therefore wait for the tweens to end before comparing. The bar is 600 wide, so a full
 * segment measures 200 and one percent measures 2.
 */
#include "support/LocaleFixture.h"

#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/KitTime.h"
#include "kit/Label.h"
#include "kit/Tween.h"
#include "locale/LocaleText.h"
#include "screens/SlideMenuDown.h"

#include <QtTest>

namespace
{
// The three values of a status reply that the bar shows. The percentage is text because it has
// special forms: "-1" stands for mains power, and an empty text means none was sent.
struct Status {
    QString percent;
    int free;
    QString status;
};

void update(const Status &s)
{
    UserstatusRecord record;
    record.battery.percent = s.percent;
    record.mounted.free = s.free;
    record.status = s.status;
    // The record must be in place before the event goes out, because the event carries no values
    // of its own.
    DynamicConfig::instance()->scannerData().userstatus = record;
    GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::SCANNER_UPDATE_USERSTATUS);
}
} // namespace
// Lets QFETCH and addColumn carry the type inside a QVariant. The macro specializes a Qt template,
// so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Status)
Q_DECLARE_METATYPE(QList<Status>)

// The status bar: colours and widths of its three segments and the battery caption.
class SlideMenuDownTest : public QObject
{
    Q_OBJECT
    LocaleFixture texts;

private Q_SLOTS:
    void init();
    void cleanup() { _bar.reset(); }

    void colourRules_data();
    void colourRules();
    void startState();
    void updates_data();
    void updates();
    void onlyAChangeRedraws_data();
    void onlyAChangeRedraws();

private:
    bool settled()
    {
        // Returns at once if no tween is running and gives false after two seconds, so callers
        // wrap it in QVERIFY.
        return QTest::qWaitFor([&] { return Tween::tweensOf(_bar.get()).isEmpty(); }, 2000);
    }
    std::unique_ptr<SlideMenuDown> _bar;
};

void SlideMenuDownTest::init()
{
    // Fifty times faster than normal, which keeps the many data rows short.
    KitTime::setFactor(0.02);
    _bar = std::make_unique<SlideMenuDown>(nullptr, 0, true);
    // The size is set before initialization, so the segments start out laid out in thirds of 600.
    _bar->setSize(QSizeF(600, SlideMenuDown::HEIGHT));
    _bar->setY(SlideMenuDown::PARKED_Y);
    _bar->ensureInitialized();
}

void SlideMenuDownTest::colourRules_data()
{
    QTest::addColumn<QString>("segment");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QColor>("colour");

    // Written out as numbers and not taken from the class constants, so a changed constant makes a
    // row fail. Memory and device use different greens.
    const QColor blue(0x006BB3u), green(0x3CA143u), deviceGreen(0x07783Au), orange(0xFF9900u), red(0xCC0000u);
    // The limit belongs to the blue side: 30 is still blue. The row with 29.5 shows that the value
    // is not rounded up to 30 first.
    QTest::newRow("battery 30 blue") << "battery"
                                     << "30" << blue;
    QTest::newRow("battery 29 red") << "battery"
                                    << "29" << red;
    QTest::newRow("battery 29.5 red") << "battery"
                                      << "29.5" << red;
    // Memory has a lower limit than the battery: 20 is still green and 19 is red.
    QTest::newRow("memory 20 green") << "memory"
                                     << "20" << green;
    QTest::newRow("memory 19 red") << "memory"
                                   << "19" << red;
    // Device states are matched as text: "1" is green, "5" and "23" are orange, and other texts
    // are red. Compared as numbers, "01" would wrongly equal "1".
    QTest::newRow("device 1 green") << "device"
                                    << "1" << deviceGreen;
    QTest::newRow("device 5 orange") << "device"
                                     << "5" << orange;
    QTest::newRow("device 23 orange") << "device"
                                      << "23" << orange;
    QTest::newRow("device 2 red") << "device"
                                  << "2" << red;
    QTest::newRow("device empty red") << "device"
                                      << "" << red;
    QTest::newRow("device 01 is not 1") << "device"
                                        << "01" << red;
}

void SlideMenuDownTest::colourRules()
{
    QFETCH(QString, segment);
    QFETCH(QString, value);
    QFETCH(QColor, colour);
    if (segment == "battery")
        QCOMPARE(SlideMenuDown::batteryColorFor(value.toDouble()), colour);
    else if (segment == "memory")
        QCOMPARE(SlideMenuDown::memoryColorFor(value.toDouble()), colour);
    else
        QCOMPARE(SlideMenuDown::deviceColorFor(value), colour);
}

void SlideMenuDownTest::startState()
{
    // Before the first status arrives, battery and memory are drawn full and in their normal
    // colours.
    QCOMPARE(_bar->batteryWidth(), 200.0);
    QCOMPARE(_bar->memoryWidth(), 200.0);
    QCOMPARE(_bar->batteryColor(), SlideMenuDown::BATTERY_OK);
    QCOMPARE(_bar->memoryColor(), SlideMenuDown::MEMORY_OK);
    QCOMPARE(_bar->deviceColor(), SlideMenuDown::DEVICE_OK);
    QCOMPARE(_bar->batteryLabel()->text(), localeText("LABEL_STATUS_BATTERY"));
    QCOMPARE(_bar->memoryLabel()->x(), 200.0);
    QCOMPARE(_bar->deviceLabel()->x(), 400.0);
    QCOMPARE(_bar->deviceLabel()->name(), QString("status-label-Element"));
}

void SlideMenuDownTest::updates_data()
{
    QTest::addColumn<QList<Status>>("updates");
    QTest::addColumn<double>("batteryWidth");
    QTest::addColumn<QColor>("batteryColour");
    QTest::addColumn<QString>("batteryKey");
    QTest::addColumn<double>("memoryWidth");
    QTest::addColumn<QColor>("memoryColour");

    const QColor blue = SlideMenuDown::BATTERY_OK, green = SlideMenuDown::MEMORY_OK,
                 red = SlideMenuDown::ALERT;
    // 75 percent of 200 is 150, and 40 percent is 80.
    QTest::newRow("values") << QList<Status>{{"75", 40, "1"}} << 150.0 << blue << "LABEL_STATUS_BATTERY"
                            << 80.0 << green;
    // Mains power brings no charge level, so only the caption changes and the width stays at its
    // starting 200.
    QTest::newRow("mains power first keeps full blue")
        << QList<Status>{{"-1", 50, "1"}} << 200.0 << blue << "LABEL_STATUS_POWER" << 100.0 << green;
    QTest::newRow("real value after mains relabels")
        << QList<Status>{{"-1", 50, "1"}, {"10", 50, "1"}} << 20.0 << red << "LABEL_STATUS_BATTERY" << 100.0
        << green;
    // 20 percent gives a width of 40 in red. The mains reply that follows keeps both and changes
    // the caption only.
    QTest::newRow("mains keeps the last battery") << QList<Status>{{"20", 50, "1"}, {"-1", 50, "1"}} << 40.0
                                                  << red << "LABEL_STATUS_POWER" << 100.0 << green;
    QTest::newRow("drive not mounted: empty red memory")
        << QList<Status>{{"50", 0, "1"}} << 100.0 << blue << "LABEL_STATUS_BATTERY" << 0.0 << red;
    // An empty text turned into a number would be 0 and would empty the segment, so it has to be
    // told apart before the conversion. The width stays at 40 percent, which is 80.
    QTest::newRow("no percent sent leaves the battery")
        << QList<Status>{{"40", 30, "1"}, {"", 30, "1"}} << 80.0 << blue << "LABEL_STATUS_BATTERY" << 60.0
        << green;
    // 250 and 180 percent would give 500 and 360 and run over the neighbouring segments; both are
    // held at 200.
    QTest::newRow("out of range stays inside its third")
        << QList<Status>{{"250", 180, "1"}} << 200.0 << blue << "LABEL_STATUS_BATTERY" << 200.0 << green;
}

void SlideMenuDownTest::updates()
{
    QFETCH(QList<Status>, updates);
    QFETCH(double, batteryWidth);
    QFETCH(QColor, batteryColour);
    QFETCH(QString, batteryKey);
    QFETCH(double, memoryWidth);
    QFETCH(QColor, memoryColour);

    for (const Status &s : updates) {
        update(s);
        // Each update settles before the next, so a later record starts from a finished bar.
        QVERIFY(settled());
    }
    QCOMPARE(_bar->batteryWidth(), batteryWidth);
    QCOMPARE(_bar->batteryColor(), batteryColour);
    QCOMPARE(_bar->batteryLabel()->text(), localeText(batteryKey));
    QCOMPARE(_bar->memoryWidth(), memoryWidth);
    QCOMPARE(_bar->memoryColor(), memoryColour);
    QCOMPARE(_bar->y(), SlideMenuDown::PARKED_Y); // an update never moves the bar
}

void SlideMenuDownTest::onlyAChangeRedraws_data()
{
    QTest::addColumn<Status>("first");
    QTest::addColumn<Status>("second");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<double>("batteryWidth");
    QTest::addColumn<double>("memoryWidth");
    QTest::addColumn<QColor>("deviceColour");

    const QColor ok = SlideMenuDown::DEVICE_OK;
    QTest::newRow("same reply") << Status{"75", 40, "1"} << Status{"75", 40, "1"} << false << 150.0 << 80.0
                                << ok;
    // On mains the width does not follow the value, but a repeated "-1" must still be recognized
    // as no change.
    QTest::newRow("same reply on mains")
        << Status{"-1", 40, "1"} << Status{"-1", 40, "1"} << false << 200.0 << 80.0 << ok;
    // The smallest whole steps count as changes: 74 percent gives 148, and 39 percent free memory
    // gives 78 in the row below.
    QTest::newRow("battery") << Status{"75", 40, "1"} << Status{"74", 40, "1"} << true << 148.0 << 80.0 << ok;
    QTest::newRow("free memory") << Status{"75", 40, "1"} << Status{"75", 39, "1"} << true << 150.0 << 78.0
                                 << ok;
    QTest::newRow("device state") << Status{"75", 40, "1"} << Status{"75", 40, "5"} << true << 150.0 << 80.0
                                  << SlideMenuDown::WARNING;
}

// The poll repeats the status every 10 s: a repeat must leave the bar untouched (no tween, no property
// change, so Qt Quick draws no frame), while any changed value still shows.
void SlideMenuDownTest::onlyAChangeRedraws()
{
    QFETCH(Status, first);
    QFETCH(Status, second);
    QFETCH(bool, changes);
    QFETCH(double, batteryWidth);
    QFETCH(double, memoryWidth);
    QFETCH(QColor, deviceColour);

    update(first);
    QVERIFY(settled());
    // Created only after the first update has settled, so it counts signals of the second one
    // alone.
    QSignalSpy segments(_bar.get(), &SlideMenuDown::segmentsChanged);
    update(second);
    // Right after the event a change may show as a signal or only as a tween that has just
    // started, so either counts. For a repeated reply both must be absent.
    QCOMPARE(!segments.isEmpty() || !Tween::tweensOf(_bar.get()).isEmpty(), changes);
    QVERIFY(settled());
    // Once the tweens are over, a real change must have raised the signal.
    QCOMPARE(!segments.isEmpty(), changes);
    QCOMPARE(_bar->batteryWidth(), batteryWidth);
    QCOMPARE(_bar->memoryWidth(), memoryWidth);
    QCOMPARE(_bar->deviceColor(), deviceColour);
}

QTEST_MAIN(SlideMenuDownTest)
#include "tst_SlideMenuDown.moc"
