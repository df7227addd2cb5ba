#include "locale/LocaleText.h"
#include "network/ReplyDocument.h"
#include "network/ReplyRecords.h"

#include "support/LocaleFixture.h"

#include <QtTest>

#include <memory>

namespace
{
// Refills the caller's document on each call, so the tests turn the element into a record before
// they ask for the next reply. The inner text goes in as raw markup without escaping: it has to be
// well-formed, and a literal ampersand or angle bracket would have to be written as an entity.
ReplyElement retOf(ReplyDocument &document, const QString &inner)
{
    document.setContent("<xml><ret>" + inner + "</ret></xml>");
    return document.documentElement().firstChildElement("ret");
}

QString disk(const QString &mounted, const QString &free)
{
    // The two-argument form of arg fills both places in one pass, so a percent sign inside the
    // first value is not taken for a placeholder.
    return QString("<disk><mounted>%1</mounted><free>%2</free></disk>").arg(mounted, free);
}
} // namespace

class TestReplyRecords : public QObject
{
    Q_OBJECT
    ReplyDocument document;
    std::unique_ptr<LocaleFixture> texts;

private Q_SLOTS:
    // A small bundle of our own, so the texts that go by position are known here.
    void initTestCase()
    {
        texts = std::make_unique<LocaleFixture>(QV_TEST_DIR "/fixtures/locale");
        QCOMPARE(localeText("LABEL_SUPPORT_CAMERA_OFF"), QString("Camera off"));
    }

    void typeTextNamesTheFamilyInCapitals_data()
    {
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("shown");
        // Both occurrences are replaced, whatever their case, and each gets its own sign; the text
        // between them stays as sent.
        QTest::newRow("twice, mixed case") << "ORVIDE 7350 by orvide"
                                           << "ORVIDE® 7350 by ORVIDE®";
        QTest::newRow("odd case") << "oRvIdE 7340"
                                  << "ORVIDE® 7340";
        QTest::newRow("absent") << "Scanner 9"
                                << "Scanner 9";
        QTest::newRow("empty") << ""
                               << "";
    }

    void typeTextNamesTheFamilyInCapitals()
    {
        QFETCH(QString, sent);
        QFETCH(QString, shown);
        const InfoRecord info =
            ReplyRecords::info(retOf(document, "<info><typ>" + sent +
                                                   "</typ>"
                                                   "<compensator>1</compensator></info>"));
        QCOMPARE(info.typ, shown);
        QCOMPARE(info.compensator, QString("1"));
    }

    void freeValueOfTheCurrentDrive_data()
    {
        QTest::addColumn<QString>("disks");
        QTest::addColumn<QString>("currentDrive");
        QTest::addColumn<int>("free");
        // The drive is found by the position of its disk element, as no name is sent: first intern
        // with 81.9, then usb1 with 40, then usb2 with 7. The last one is marked as not mounted,
        // so asking for usb2 gives 0 and not 7.
        const QString all = disk("1", "81.9") + disk("1", "40") + disk("0", "7");
        QTest::newRow("intern, fraction cut") << all << "intern" << 81;
        QTest::newRow("usb1 mounted") << all << "usb1" << 40;
        QTest::newRow("usb2 not mounted") << all << "usb2" << 0;
        // An empty drive name falls back to the first disk. That disk is marked not mounted here
        // and its 33 is still expected, unlike the usb2 row above.
        QTest::newRow("no drive chosen takes intern") << disk("0", "33") + disk("1", "40") << "" << 33;
        QTest::newRow("an unknown drive") << all << "usb9" << 0;
        QTest::newRow("not a number") << disk("1", "full") << "intern" << 0;
        // 1e30 does not fit an int, and converting it unchecked would be undefined behaviour in
        // C++; the expected result is clamped to the largest int.
        QTest::newRow("absurdly large") << disk("1", "1e30") << "intern" << std::numeric_limits<int>::max();
        QTest::newRow("missing disks") << QString() << "usb1" << 0;
    }

    void freeValueOfTheCurrentDrive()
    {
        QFETCH(QString, disks);
        QFETCH(QString, currentDrive);
        QFETCH(int, free);
        const UserstatusRecord status =
            ReplyRecords::userstatus(retOf(document, "<userstatus>" + disks + "</userstatus>"), currentDrive);
        QCOMPARE(status.mounted.free, free);
    }

    void userstatusFields()
    {
        const UserstatusRecord status = ReplyRecords::userstatus(
            retOf(document, "<userstatus><status>3</status><scan><percent>42</percent></scan>"
                            "<battery typ=\"li\"><percent>-1</percent></battery>" +
                                disk("1", "50") + disk("0", "") + disk("1", "9") + "</userstatus>"),
            "intern");
        QCOMPARE(status.status, QString("3"));
        QCOMPARE(status.scan, QString("42"));
        QCOMPARE(status.battery.percent, QString("-1"));
        // The send names are not part of the reply; they are filled in by position.
        QCOMPARE(status.mounted.usb2.send, QString("usb2"));
        QCOMPARE(status.mounted.usb1.name, QString("Disk U1"));
        // Counts the mounted flags 1, 0, 1, so the drive in the middle is left out even though it
        // has its place in the record.
        QCOMPARE(ReplyRecords::mountedCount(status.mounted), 2);
    }

    void cameras_data()
    {
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("params");
        // The list starts with an entry for "off" that has an empty id and was not sent. After it
        // x-eye gives one entry, while p-eye unfolds into four that share the id and differ in
        // cameraparam, which makes six entries from two ids.
        QTest::newRow("x-eye and p-eye")
            << "x-eye,p-eye" << QStringList{"", "x-eye", "p-eye", "p-eye", "p-eye", "p-eye"}
            << QStringList{"Normal", "Normal", "Dark", "Normal", "Bright", "Sun"};
        QTest::newRow("empty text gives off only") << "" << QStringList{""} << QStringList{"Normal"};
        // Ids are compared without trimming, so " p-eye" with its leading blank is unknown and is
        // dropped, leaving two entries.
        QTest::newRow("blank after the comma is another id")
            << "x-eye, p-eye" << QStringList{"", "x-eye"} << QStringList{"Normal", "Normal"};
        // The combined id "x-eye + glowfill" is one id, since the text is split at commas. The
        // unknown laser-eye vanishes without leaving a gap.
        QTest::newRow("glowfill, ext-eye, unknown")
            << "x-eye + glowfill,ext-eye,laser-eye" << QStringList{"", "x-eye + glowfill", "ext-eye"}
            << QStringList{"Normal", "Normal", "Normal"};
    }

    void cameras()
    {
        QFETCH(QString, sent);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, params);
        const SupportRecord support =
            ReplyRecords::support(retOf(document, "<support><camera>" + sent + "</camera></support>"));
        QStringList gotIds, gotParams;
        for (const CameraEntry &e : support.camera) {
            gotIds << e.id;
            gotParams << e.cameraparam;
        }
        QCOMPARE(gotIds, ids);
        QCOMPARE(gotParams, params);
        QCOMPARE(support.camera.first().text, QString("Camera off"));
    }

    void pEyeTextsComeFromTheListOfItsKey()
    {
        const SupportRecord support =
            ReplyRecords::support(retOf(document, "<support><camera>x-eye,p-eye</camera></support>"));
        QStringList texts;
        for (const CameraEntry &e : support.camera)
            texts << e.text;
        // The four p-eye entries take P1 to P4 in order, so the order of that list in the locale
        // decides which text goes with which cameraparam.
        QCOMPARE(texts, (QStringList{"Camera off", "X", "P1", "P2", "P3", "P4"}));
    }

    void thermalCamerasTakeTheirTextsByPosition()
    {
        // Five ids meet four texts. Id 9 stands first and so gets C0 and F0, id 1 gets C1 and F1,
        // and the fifth id is kept with empty texts.
        const SupportRecord support =
            ReplyRecords::support(retOf(document, "<support><tcamera>9,1,2,3,4</tcamera></support>"));
        QStringList ids, celsius, fahrenheit;
        for (const TcameraEntry &e : support.tcamera) {
            ids << e.id;
            celsius << e.textC;
            fahrenheit << e.textF;
        }
        QCOMPARE(ids, (QStringList{"9", "1", "2", "3", "4"}));
        QCOMPARE(celsius, (QStringList{"C0", "C1", "C2", "C3", ""})); // by position, not by id
        QCOMPARE(fahrenheit, (QStringList{"F0", "F1", "F2", "F3", ""}));

        // Without a tcamera element the list still holds one entry, whose id is empty, so its size
        // alone does not tell whether a thermal camera was reported.
        const SupportRecord none = ReplyRecords::support(retOf(document, "<support/>"));
        QCOMPARE(none.tcamera.size(), 1);
        QCOMPARE(none.tcamera.first().id, QString());
    }

    void config_data()
    {
        QTest::addColumn<QString>("idx");
        QTest::addColumn<QString>("value");
        QTest::newRow("unit") << "unit"
                              << "foot + inch";
        QTest::newRow("temperature") << "temperature"
                                     << "f";
        QTest::newRow("show add 2") << "scan_show_add"
                                    << "2";
        QTest::newRow("show add 0") << "scan_show_add"
                                    << "0";
        QTest::newRow("language") << "language"
                                  << "de";
    }

    void config()
    {
        QFETCH(QString, idx);
        QFETCH(QString, value);
        UnitsRecord units;
        TemperatureRecord temperature;
        // Starts as true so that the row with "0" proves the record was written; any other value
        // sent here, such as "2", must leave it visible.
        ShowAddRecord showAdd{true};
        LanguageRecord language;
        // One parse function serves four records, and the idx attribute selects which of them the
        // value goes to.
        ReplyRecords::config(retOf(document, QString("<config idx=\"%1\">%2</config>").arg(idx, value)),
                             units, temperature, showAdd, language);
        if (idx == "unit") {
            QCOMPARE(units.currentUnitID, value);
            // The reply names just the current unit; the list of choices is supplied by the
            // parser.
            QCOMPARE(units.units, (QStringList{"meter", "foot", "foot + inch", "yards"}));
        } else if (idx == "temperature") {
            QCOMPARE(temperature.currentTemperatureID, value);
            QCOMPARE(temperature.temperature.size(), 2);
            QCOMPARE(temperature.temperature.at(1).text, QString("Fahrenheit"));
        } else if (idx == "scan_show_add") {
            QCOMPARE(showAdd.visible, value != "0");
        } else {
            QCOMPARE(language.currentLangID, value);
        }
    }

    void eachReplyReplacesItsRecordWhole()
    {
        UsersettingsRecord settings = ReplyRecords::usersettings(retOf(
            document, "<usersettings><path>a</path><comment>c</comment><protectpassword>p</protectpassword>"
                      "</usersettings>"));
        QCOMPARE(settings.comment, QString("c"));
        QCOMPARE(settings.protectpassword, QString("p"));
        // The second reply leaves out comment and protectpassword. The record is built afresh from
        // it, so the "c" of the first reply must not survive.
        settings = ReplyRecords::usersettings(retOf(document, "<usersettings><path>b</path></usersettings>"));
        QCOMPARE(settings.path, QString("b"));
        QCOMPARE(settings.comment, QString());
    }

    void resolutionsListInDocumentOrder()
    {
        const ResolutionsRecord r = ReplyRecords::resolutions(
            retOf(document, "<resolutions><resolution id=\"h\" name=\"High\" quality=\"2\"><time>120.7</time>"
                            "<hz>50</hz></resolution><resolution id=\"m\" quality=\"1\"/></resolutions>"));
        QCOMPARE(r.resolution.size(), 2);
        QCOMPARE(r.resolution.at(0).name, QString("High"));
        QCOMPARE(r.resolution.at(0).time, QString("120.7"));
        // The second element has no children and no name, yet it keeps its place in the list and
        // its time reads as empty.
        QCOMPARE(r.resolution.at(1).id, QString("m"));
        QCOMPARE(r.resolution.at(1).time, QString());
    }

    void serialComesFromTheSerialElement()
    {
        // Both elements sit side by side under ret. The device inside serialno is a decoy: the
        // parser has to read the serial element next to it, although the function is named after
        // the other one.
        const SerialnoRecord s = ReplyRecords::serialno(
            retOf(document, "<serialno><device>wrong</device></serialno><serial><device>S7350-1</device>"
                            "<vetra>v2</vetra></serial>"));
        QCOMPARE(s.device, QString("S7350-1"));
        QCOMPARE(s.vetra, QString("v2"));
    }

    void scanresultAndMount()
    {
        const ScanresultRecord r = ReplyRecords::scanresult(
            retOf(document,
                  "<scanresult><errors>0</errors><drive>usb1</drive><path>p</path><scans><scan>Scan_7</scan>"
                  "</scans></scanresult>"));
        // The scan name lies one level deeper than its neighbours, inside scans.
        QCOMPARE(r.scan, QString("Scan_7"));
        QCOMPARE(r.drive, QString("usb1"));
        QCOMPARE(r.warnings, QString());

        const MountRecord m = ReplyRecords::mount(
            retOf(document,
                  "<mount access=\"rw\"><usb1 mounted=\"1\"><dev>/dev/sda1</dev><mountpoint>/p1</mountpoint>"
                  "</usb1></mount>"));
        QCOMPARE(m.access, QString("rw"));
        QCOMPARE(m.usb1.mounted, QString("1"));
        QCOMPARE(m.usb1.mountpoint, QString("/p1"));
        // A drive the reply does not mention reads as empty, not as "0", while its send name is
        // filled in regardless, as the intern check below shows.
        QCOMPARE(m.usb2.mounted, QString());
        QCOMPARE(m.intern.send, QString("intern"));
    }
};

// Supplies main with a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestReplyRecords)
#include "tst_ReplyRecords.moc"
