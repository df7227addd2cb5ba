/*
 * Checks that DownloadPath turns names with separators, control characters or nothing in them into
 * one plain file name, and that localFile places this name directly in the download folder.
 */
#include "network/DownloadPath.h"

#include <QtTest>

class TestDownloadPath : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void localFileStaysInTheDocumentsFolder_data()
    {
        QTest::addColumn<QString>("filename");
        QTest::addColumn<QString>("safe");
        QTest::newRow("plain") << "S7350-0421.report"
                               << "S7350-0421.report";
        QTest::newRow("climbs out") << "../../escaped.report"
                                    << ".._.._escaped.report";
        QTest::newRow("absolute") << "/etc/passwd"
                                  << "_etc_passwd";
        QTest::newRow("backslash") << "..\\x.report"
                                   << ".._x.report";
        QTest::newRow("control characters") << QString("a\nb\x01.report") << "a_b_.report";
        // Here is no separator to replace, so an underscore in front keeps the name from meaning
        // the parent folder.
        QTest::newRow("parent itself") << ".."
                                       << "_..";
        QTest::newRow("empty") << ""
                               << "_";
    }

    void localFileStaysInTheDocumentsFolder()
    {
        QFETCH(QString, filename);
        QFETCH(QString, safe);
        QCOMPARE(DownloadPath::safeFileName(filename), safe);
        const QString path = DownloadPath::localFile(filename);
        // Comparing the parent folders catches a name that would lead elsewhere, even if its text
        // looked as expected.
        QCOMPARE(QFileInfo(path).absolutePath(), QDir(DownloadPath::folder()).absolutePath());
        QVERIFY(DownloadPath::folder().startsWith(
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    }
};

QTEST_GUILESS_MAIN(TestDownloadPath)
#include "tst_DownloadPath.moc"
