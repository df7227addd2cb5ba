/*
 * Checks how FTP directory listings in the Unix long form become entries. Single lines go through
 * the static parseLine, which gives the fields of an entry or nothing. Whole listings go through
 * feed, which puts entries into the lists of an FtpFolderRecord as their lines end. The parser
 * holds an unfinished line between calls, so one parser must get the arrivals in order, and finish
 * must follow the last to take in a line that has no line end.
 */
#include "network/FtpListingParser.h"
#include "support/FtpEntryNames.h"

#include <QtTest>

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class TestFtpListingParser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineForm_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("matches");
        // Rows that must be refused leave this empty, because lineForm compares the name only when
        // there is an entry.
        QTest::addColumn<QString>("name");

        QTest::newRow("file with time")
            << "-rw-r--r-- 1 scans scans 1024 Jan 5 12:01 Scan_001.qvs" << true << "Scan_001.qvs";
        QTest::newRow("folder with year")
            << "drwxr-xr-x   2 owner_1 grp   0 Dec 31  2025 Site A" << true << "Site A";
        // Tabs separate fields as blanks do, and day, hour and minute may have a single digit, as
        // in 9 and 1:5.
        QTest::newRow("tabs") << "-rw-r--r--\t1\tu\tg\t5\tFeb\t9\t1:5\tx" << true << "x";
        QTest::newRow("setuid bits") << "-rwsr-sr-x 1 u g 5 Feb 09 01:05 tool" << true << "tool";
        // The name runs to the end of the line, so a link keeps its arrow and target.
        QTest::newRow("link") << "lrwxrwxrwx 1 u g 5 Feb 9 2020 l -> t" << true << "l -> t";
        QTest::newRow("trailing blanks belong to the name")
            << "-rw-r--r-- 1 u g 5 Feb 9 2020 a " << true << "a ";
        // The first character alone is the type: this line splits into d and the nine permissions
        // -wx------.
        QTest::newRow("type then a dash") << "d-wx------ 1 u g 5 Feb 9 2020 a" << true << "a";
        // One blank ends the date and the rest is the name. Two blanks leave a name of one blank;
        // the "no name" row has one blank, so nothing is left and the line is refused.
        QTest::newRow("only blanks after the date") << "-rw-r--r-- 1 u g 5 Feb 9 2020  " << true << " ";
        QTest::newRow("unknown type") << "x--------- 1 u g 5 Feb 9 2020 a" << false << "";
        QTest::newRow("eight permission characters") << "-rw-r--r- 1 u g 5 Feb 9 2020 a" << false << "";
        QTest::newRow("owner with a dot") << "-rw-r--r-- 1 u.x g 5 Feb 9 2020 a" << false << "";
        QTest::newRow("size not a number") << "-rw-r--r-- 1 u g 5k Feb 9 2020 a" << false << "";
        QTest::newRow("three-figure year") << "-rw-r--r-- 1 u g 5 Feb 9 202 a" << false << "";
        // The whole time field has to fit, so 12:345 is not read as 12:34 with a 5 left over.
        QTest::newRow("three-figure minutes") << "-rw-r--r-- 1 u g 5 Feb 9 12:345 a" << false << "";
        QTest::newRow("time without hour") << "-rw-r--r-- 1 u g 5 Feb 9 :45 a" << false << "";
        QTest::newRow("three-figure day") << "-rw-r--r-- 1 u g 5 Feb 123 2020 a" << false << "";
        QTest::newRow("line end inside the name") << "-rw-r--r-- 1 u g 5 Feb 9 2020 a\nb" << false << "";
        QTest::newRow("no name") << "-rw-r--r-- 1 u g 5 Feb 9 2020 " << false << "";
        QTest::newRow("windows form") << "01-05-26  12:01PM       1024 a.qvs" << false << "";
        QTest::newRow("summary line") << "total 8" << false << "";
    }

    void lineForm()
    {
        QFETCH(QString, line);
        QFETCH(bool, matches);
        QFETCH(QString, name);
        const std::optional<FtpEntry> entry = FtpListingParser::parseLine(line);
        QCOMPARE(entry.has_value(), matches);
        if (entry)
            QCOMPARE(entry->file, name);
    }

    void entryFields()
    {
        const std::optional<FtpEntry> e =
            FtpListingParser::parseLine("drwxr-x--- 12 scans users 4096 Mar 14 09:26 Projects");
        // A failed QVERIFY returns from the test, so an empty optional is not dereferenced below.
        QVERIFY(e);
        QCOMPARE(e->type, QString("d"));
        QCOMPARE(e->perms, QString("rwxr-x---"));
        QCOMPARE(e->items, QString("12"));
        QCOMPARE(e->owner, QString("scans"));
        QCOMPARE(e->group, QString("users"));
        QCOMPARE(e->size, QString("4096"));
        // Month, day and time come back as one text, and the counts above stay text too.
        QCOMPARE(e->date, QString("Mar 14 09:26"));
    }

    void entriesGoToTheirLists()
    {
        FtpFolderRecord folder;
        FtpListingParser parser;
        parser.feed("drwxr-xr-x 2 u g 0 Jan 1 2026 .\r\n"
                    "drwxr-xr-x 2 u g 0 Jan 1 2026 ..\r\n"
                    "drwxr-xr-x 2 u g 0 Jan 1 2026 .temp\r\n"
                    "drwxr-xr-x 2 u g 0 Jan 1 2026 Site\r\n"
                    "-rw-r--r-- 1 u g 9 Jan 1 2026 Scan_001.qvs\r\n"
                    "-rw-r--r-- 1 u g 9 Jan 1 2026 Site.qvprj\r\n"
                    "-rw-r--r-- 1 u g 9 Jan 1 2026 a.txt\r\n"
                    "-rw-r--r-- 1 u g 9 Jan 1 2026 pano.png\r\n"
                    "-rw-r--r-- 1 u g 9 Jan 1 2026 .hidden.qvs\r\n"
                    "-rw-r--r-- 1 u g 9 Jan 1 2026 two.dots.qvs\r\n"
                    "-rw-r--r-- 1 u g 9 Jan 1 2026 upper.QVS\r\n"
                    "lrwxrwxrwx 1 u g 9 Jan 1 2026 link.qvs\r\n",
                    folder);
        // The folders ., .. and .temp must not show up here.
        QCOMPARE(entryNames(folder.currentFolder), QStringList{"Site"});
        // Only the last suffix is cut, so two.dots.qvs gives two.dots. Left out are .hidden.qvs
        // for its leading dot, upper.QVS for the case of its suffix and link.qvs for its type l.
        QCOMPARE(entryNames(folder.currentFiles), (QStringList{"Scan_001", "two.dots"}));
        QCOMPARE(entryNames(folder.currentProjectFiles), QStringList{"Site"});
    }

    void linesSplitAcrossArrivals_data()
    {
        QTest::addColumn<int>("chunk");
        QTest::newRow("1 byte") << 1;
        // The cut at byte 35 falls between the two UTF-8 bytes of ß, so decoding each arrival by
        // itself would spoil the name.
        QTest::newRow("7 bytes") << 7;
        QTest::newRow("split inside CR LF") << 42;
        QTest::newRow("whole") << 100000;
    }

    void linesSplitAcrossArrivals()
    {
        QFETCH(int, chunk);
        const QByteArray listing = QString("-rw-r--r-- 1 u g 9 Jan 1 2026 Größe_1.qvs\r\n"
                                           "drwxr-xr-x 2 u g 0 Jan 1 2026 Öl\r\n"
                                           "-rw-r--r-- 1 u g 9 Jan 1 2026 last.qvprj")
                                       .toUtf8();
        FtpFolderRecord folder;
        FtpListingParser parser;
        // mid stops at the end of the listing, so the last piece may be shorter than chunk.
        for (qsizetype at = 0; at < listing.size(); at += chunk)
            parser.feed(listing.mid(at, chunk), folder);
        QCOMPARE(entryNames(folder.currentFiles), QStringList{"Größe_1"});
        QCOMPARE(entryNames(folder.currentFolder), QStringList{"Öl"});
        QVERIFY(folder.currentProjectFiles.isEmpty()); // the last line has not ended yet
        // With no more bytes to come, finish treats the held text as a complete line.
        parser.finish(folder);
        QCOMPARE(entryNames(folder.currentProjectFiles), QStringList{"last"});
    }
};

// A Q_OBJECT class defined in a .cpp file needs its .moc file included after the class, or the
// slots have no meta-object code.
QTEST_GUILESS_MAIN(TestFtpListingParser)
#include "tst_FtpListingParser.moc"
