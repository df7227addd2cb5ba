/*
 * Runs the built executable as a child process, once for each data row, and checks how it exits,
 * with which code, and on which output stream the usage text appears.
 */
#include <QProcess>
#include <QtTest>

// The `qv` executable's answers to its command line, which come before any window.
class TestEntryPoint : public QObject
{
    Q_OBJECT

    static QProcess *run(const QStringList &arguments)
    {
        auto *process = new QProcess;
        process->start(QStringLiteral(QV_BUILD_DIR "/bin/qv"), arguments);
        return process;
    }

private Q_SLOTS:
    void answersItsCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("usageOnStdout");
        QTest::newRow("help") << QStringList{"--help"} << 0 << true;
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << false;
        QTest::newRow("bad value") << QStringList{"--device", "watch"} << 2 << false;
    }
    void answersItsCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, usageOnStdout);
        // The pointer owns the process, so a failed check that returns early still destroys it,
        // and QProcess kills a child that is still running then.
        std::unique_ptr<QProcess> process(run(arguments));
        QVERIFY(process->waitForFinished(10000));
        // The exit code means something only after a normal exit, so this comes first.
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QTEST(process->exitCode(), "exitCode");
        // A request for help is answered on stdout with code 0, a wrong command line on stderr
        // with code 2.
        const QString usage = QString::fromLocal8Bit(usageOnStdout ? process->readAllStandardOutput()
                                                                   : process->readAllStandardError());
        QVERIFY2(usage.contains("Usage: qv"), qPrintable(usage));
        for (const char *option : {"--device", "--dpi", "--window", "--manufacturer", "--os-text"})
            QVERIFY2(usage.contains(option), option);
    }
};

QTEST_GUILESS_MAIN(TestEntryPoint)
#include "tst_EntryPoint.moc"
