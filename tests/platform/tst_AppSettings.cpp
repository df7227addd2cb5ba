/*
 * Runs the settings parser on hand-made argument lists and environments and checks the result it
 * returns. The cases see three outcomes: settings present, settings absent with the error flag
 * set, and, for a help request, settings absent without that flag. They all go through one helper,
 * which passes an empty environment unless a case brings its own, so the variables of the machine
 * running the tests are not handed in.
 */
#include "platform/AppSettings.h"

#include <QtTest>

class TestAppSettings : public QObject
{
    Q_OBJECT

    static AppSettingsParseResult parse(QStringList args,
                                        const QProcessEnvironment &env = QProcessEnvironment())
    {
        // The first entry stands for the program name, as in argv, so the cases list options
        // alone.
        args.prepend("qv");
        return AppSettings::parse(args, env);
    }

private Q_SLOTS:
    void defaultsPlayAPhone()
    {
        const auto r = parse({});
        QVERIFY(r.settings);
        QCOMPARE(r.settings->dpi, 163);
        QCOMPARE(r.settings->window, QSize(540, 960));
        QCOMPARE(r.settings->commandPort, quint16(6100));
        QCOMPARE(r.settings->ftpPort, quint16(21));
        QCOMPARE(r.settings->httpPort, quint16(80));
        QVERIFY(r.settings->mailComposer);
    }

    void optionsWinOverEnvironment()
    {
        QProcessEnvironment env;
        // The host is given in both places, so the option must win; port and device come from the
        // environment alone and must still get through.
        env.insert("QV_SCANNER_HOST", "10.0.0.1");
        env.insert("QV_COMMAND_PORT", "7000");
        env.insert("QV_DEVICE", "tablet");
        const auto r =
            parse({"--scanner-host", "127.0.0.1", "--window", "800x1280", "--no-mail-composer"}, env);
        QVERIFY(r.settings);
        QCOMPARE(r.settings->scannerHost, QString("127.0.0.1"));
        QCOMPARE(r.settings->commandPort, quint16(7000));
        QCOMPARE(r.settings->device, AppSettings::DeviceKind::Tablet);
        QCOMPARE(r.settings->window, QSize(800, 1280));
        QVERIFY(!r.settings->mailComposer);
    }

    void badInputPrintsUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("unknown option") << QStringList{"--frobnicate"};
        QTest::newRow("stray argument") << QStringList{"extra"};
        QTest::newRow("bad device") << QStringList{"--device", "watch"};
        QTest::newRow("zero dpi") << QStringList{"--dpi", "0"};
        QTest::newRow("bad window") << QStringList{"--window", "big"};
        // 70000 is above 65535, the largest port; cut down to 16 bits it would pass as 4464.
        QTest::newRow("port out of range") << QStringList{"--ftp-port", "70000"};
        QTest::newRow("port zero") << QStringList{"--command-port", "0"};
        QTest::newRow("bad orientation") << QStringList{"--orientation", "sideways"};
    }
    void badInputPrintsUsage()
    {
        QFETCH(QStringList, args);
        const auto r = parse(args);
        QVERIFY(!r.settings);
        QVERIFY(r.isError);
        // The usage text is recognised by an option that no row passes.
        QVERIFY(r.message.contains("--scanner-host"));
    }

    void helpIsNoError()
    {
        const auto r = parse({"--help"});
        QVERIFY(!r.settings);
        QVERIFY(!r.isError);
        QVERIFY(r.message.contains("QV_DEVICE"));
    }
};

QTEST_GUILESS_MAIN(TestAppSettings)
#include "tst_AppSettings.moc"
