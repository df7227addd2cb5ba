/*
 * Feeds raw bytes of an FTP control connection to the reply parser and compares the codes and the
 * passive address it returns. Each arrival goes through feed(), which keeps an unfinished line for
 * the next call, so tests about split lines use one parser for several arrivals. The address rows
 * call the static passiveAddress() directly with a single line.
 */
#include "network/FtpReplyParser.h"

#include <QtTest>

class TestFtpReplyParser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The expected lists hold just the codes the parser reports, so "200" and "500" yield nothing.
    // The QByteArray casts are needed because QtTest stores a bare literal as a QString, which
    // doesn't match the column.
    void codesOfOneArrival_data()
    {
        QTest::addColumn<QByteArray>("arrival");
        QTest::addColumn<QStringList>("codes");

        QTest::newRow("greeting") << QByteArray("220 Scanner FTP ready\r\n") << QStringList{"220"};
        QTest::newRow("user accepted") << QByteArray("331 Password required\r\n") << QStringList{"331"};
        QTest::newRow("logged in") << QByteArray("230 Logged in\r\n") << QStringList{"230"};
        QTest::newRow("logged in, no blank") << QByteArray("230\r\n") << QStringList{"230"};
        // A line with "OK." and no code counts as a login, "230". The next row shows the limit:
        // where a line has its own code, "OK." adds nothing.
        QTest::newRow("OK. on a line without a code") << QByteArray("OK.\r\n") << QStringList{"230"};
        QTest::newRow("OK. after a code of its own")
            << QByteArray("226 Directory send OK.\r\n200 Switching to Binary mode OK.\r\n"
                          "150 Here comes the directory listing OK.\r\n")
            << QStringList{"150", "226"};
        QTest::newRow("OK. in a multi-line reply")
            << QByteArray("230-Hello OK.\r\n230 Login successful.\r\n") << QStringList{"230"};
        QTest::newRow("passive") << QByteArray("227 Entering Passive Mode (127,0,0,1,4,1)\r\n")
                                 << QStringList{"227"};
        QTest::newRow("complete") << QByteArray("226 Transfer complete\r\n") << QStringList{"226"};
        QTest::newRow("unavailable") << QByteArray("550 No such file\r\n") << QStringList{"550"};
        QTest::newRow("not available") << QByteArray("450 Busy\r\n") << QStringList{"450"};
        QTest::newRow("transfer aborted") << QByteArray("426 Transfer aborted\r\n") << QStringList{"426"};
        QTest::newRow("login refused") << QByteArray("530 Drive not mounted\r\n") << QStringList{"530"};
        QTest::newRow("goodbye") << QByteArray("221 Bye\r\n") << QStringList{"221"};
        QTest::newRow("opening") << QByteArray("150 Opening data connection\r\n") << QStringList{"150"};
        QTest::newRow("line feed only") << QByteArray("226 done\n") << QStringList{"226"};
        // The result follows a fixed order, not that of arrival: 226, 150, 220 come back as 220,
        // 150, 226, so that a caller can act on them from first to last.
        QTest::newRow("several, in the order of acting")
            << QByteArray("226 done\r\n150 next\r\n220 hi\r\n") << QStringList{"220", "150", "226"};
        QTest::newRow("a multi-line reply counts once")
            << QByteArray("230-Welcome\r\n230-to the scanner\r\n230 Logged in\r\n") << QStringList{"230"};
        // Only the start of a line is read as a code. The 230 and 226 in the brackets and the 226
        // behind "150" are plain text.
        QTest::newRow("codes inside the text do not count")
            << QByteArray("227 Entering Passive Mode (127,0,0,1,230,226)\r\n150 226 bytes\r\n")
            << QStringList{"227", "150"};
        QTest::newRow("other codes") << QByteArray("200 Type set\r\n500 unknown\r\n") << QStringList();
        // Four digits are not a code with text behind it, whereas "230" directly before the line
        // end counts.
        QTest::newRow("code without its blank") << QByteArray("2260\r\n") << QStringList();
        QTest::newRow("no line end yet") << QByteArray("226 Transfer complete") << QStringList();
    }

    void codesOfOneArrival()
    {
        QFETCH(QByteArray, arrival);
        QFETCH(QStringList, codes);
        FtpReplyParser parser;
        QCOMPARE(parser.feed(arrival).codes, codes);
    }

    // "22" and "7 Entering..." report nothing until the line end arrives in the third piece. That
    // piece also starts a "226", which must wait for the fourth.
    void aLineSplitAcrossArrivalsCountsWhenItEnds()
    {
        FtpReplyParser parser;
        QVERIFY(parser.feed("22").codes.isEmpty());
        QVERIFY(parser.feed("7 Entering Passive Mode (10,0,0,").codes.isEmpty());
        const FtpReplies replies = parser.feed("9,19,137)\r\n226 ");
        QCOMPARE(replies.codes, QStringList{"227"});
        QVERIFY(replies.passive);
        QCOMPARE(replies.passive->host, QString("10.0.0.9"));
        // The last two numbers are the high and low byte: 19 * 256 + 137 = 5001.
        QCOMPARE(replies.passive->port, quint16(19 * 256 + 137));
        QCOMPARE(parser.feed("ok\r\n").codes, QStringList{"226"});
    }

    // A port of -1 marks lines that must give no address.
    void passiveAddress_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("example") << "227 Entering Passive Mode (192,168,0,1,19,137)"
                                 << "192.168.0.1" << 19 * 256 + 137;
        // Commas turn into dots and the blanks stay in the host text, while the numbers of the
        // port are read despite them: 0 * 256 + 21 = 21.
        QTest::newRow("blanks") << "227 (127, 0, 0, 1, 0, 21)"
                                << "127. 0. 0. 1" << 21;
        QTest::newRow("highest port") << "227 (1,2,3,4,255,255)"
                                      << "1.2.3.4" << 65535;
        // 256 doesn't fit into a byte, and 256 * 256 would already exceed the highest port, 65535.
        QTest::newRow("byte too large") << "227 (1,2,3,4,256,0)"
                                        << "" << -1;
        QTest::newRow("port zero") << "227 (1,2,3,4,0,0)"
                                   << "" << -1;
        QTest::newRow("not numbers") << "227 (1,2,3,4,a,b)"
                                     << "" << -1;
        QTest::newRow("too few numbers") << "227 (4,1)"
                                         << "" << -1;
        QTest::newRow("no brackets") << "227 Entering Passive Mode 1,2,3,4,5,6"
                                     << "" << -1;
        // The search for the bracket starts behind the code, so "(9)" is passed over and the port
        // is 5 * 256 + 6 = 1286.
        QTest::newRow("bracket before the code") << "(9) 227 (1,2,3,4,5,6)"
                                                 << "1.2.3.4" << 5 * 256 + 6;
    }

    void passiveAddress()
    {
        QFETCH(QString, line);
        QFETCH(QString, host);
        QFETCH(int, port);
        const std::optional<FtpPassiveAddress> address = FtpReplyParser::passiveAddress(line);
        QCOMPARE(address.has_value(), port >= 0);
        // Rows without an address end here, as there is nothing to compare.
        if (address) {
            QCOMPARE(address->host, host);
            QCOMPARE(int(address->port), port);
        }
    }

    // 102400 bytes come without a line end. The CR LF then closes that line, and the reply behind
    // it must be read as usual.
    void anEndlessLineIsDropped()
    {
        FtpReplyParser parser;
        parser.feed(QByteArray(100 * 1024, 'x'));
        QCOMPARE(parser.feed("\r\n226 done\r\n").codes, QStringList{"226"});
    }
};

QTEST_GUILESS_MAIN(TestFtpReplyParser)
#include "tst_FtpReplyParser.moc"
