/*
 * Checks two functions that keep no state between the rows: indexPage() makes the start page's
 * address from server, port and type text, and isOnServer() tells whether an address belongs to
 * that server. Both are fed from tables and need no window, so a main without GUI is enough.
 */
#include "screens/HelpPageAddress.h"

#include <QtTest>

// The help page's address from the scanner's address and the type text the scanner reports.
class TestHelpPageAddress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void indexPage_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("typeText");
        QTest::addColumn<QString>("address");

        // Has no port in it, since 80 is the default of http; the desktop row writes out its own
        // address because 8080 must show.
        const QString base = "http://192.168.0.1/help/index-i";
        QTest::newRow("model number") << "192.168.0.1" << 80 << "ORVIDE® 7340" << base + "7340.qv.html";
        QTest::newRow("letters in lower case")
            << "192.168.0.1" << 80 << "ORVIDE® 7340XL" << base + "7340xl.qv.html";
        // All that follows the first sign is kept, so the blank becomes %20 and the second sign
        // %C2%AE.
        QTest::newRow("only the first sign counts")
            << "192.168.0.1" << 80 << "ORVIDE® 73 ORVIDE® B" << base + "73%20orvide%C2%AE%20b.qv.html";
        // The one character after the sign is skipped whatever it is, so the 7 is dropped here and
        // 340 is left.
        QTest::newRow("the blank after the sign is not looked at")
            << "192.168.0.1" << 80 << "ORVIDE®7340" << base + "340.qv.html";
        QTest::newRow("no sign: the last word")
            << "192.168.0.1" << 80 << "Scanner  7350 " << base + "7350.qv.html";
        QTest::newRow("safe punctuation passes")
            << "192.168.0.1" << 80 << "ORVIDE® a.b_c-d" << base + "a.b_c-d.qv.html";
        // The encoded slash keeps "..%2Fx" a single path segment instead of a step up, and the
        // encoded ? and # cannot begin a query or a fragment.
        QTest::newRow("path and query characters are encoded")
            << "192.168.0.1" << 80 << "ORVIDE® ../x?y#z" << base + "..%2Fx%3Fy%23z.qv.html";
        QTest::newRow("a percent sign is encoded itself")
            << "192.168.0.1" << 80 << "ORVIDE® ~a%2F" << base + "~a%252f.qv.html";
        // Ä first becomes ä and then its two UTF-8 bytes. The hex digits stay in upper case, so
        // lower-casing has to come before the encoding.
        QTest::newRow("non-ASCII letters are encoded as UTF-8")
            << "192.168.0.1" << 80 << "ORVIDE® Ä1" << base + "%C3%A41.qv.html";
        QTest::newRow("desktop port") << "127.0.0.1" << 8080 << "ORVIDE® 7340"
                                      << "http://127.0.0.1:8080/help/index-i7340.qv.html";
        // An empty address stands for no page; the two rows below reach it by an empty rest after
        // the sign and by an empty server.
        QTest::newRow("type not known yet") << "192.168.0.1" << 80 << ""
                                            << "";
        QTest::newRow("sign at the end") << "192.168.0.1" << 80 << "ORVIDE®"
                                         << "";
        QTest::newRow("no scanner address") << "" << 80 << "ORVIDE® 7340"
                                            << "";
    }

    void indexPage()
    {
        QFETCH(QString, server);
        QFETCH(int, port);
        QFETCH(QString, typeText);
        QFETCH(QString, address);
        // The column is int to match the type of the literals in the rows, which QTest checks; 80
        // and 8080 both fit into 16 bits.
        const QUrl url = HelpPageAddress::indexPage(server, quint16(port), typeText);
        // Fully encoded, so that %2F is compared as it stands and not in a decoded form.
        QCOMPARE(url.toString(QUrl::FullyEncoded), address);
        QCOMPARE(url.isValid(), !address.isEmpty());
    }

    void onlyTheHelpServersPages_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("shown");
        QTest::newRow("a page of the server") << "http://192.168.0.1/help/scanning-i7340.qv.html" << true;
        // A port left out and port 80 written out have to count as the same for http.
        QTest::newRow("port 80 written out") << "http://192.168.0.1:80/help/x.html" << true;
        QTest::newRow("another port") << "http://192.168.0.1:8080/help/x.html" << false;
        QTest::newRow("another host") << "http://192.168.0.2/help/x.html" << false;
        QTest::newRow("the server under another name") << "http://localhost/help/x.html" << false;
        QTest::newRow("https") << "https://192.168.0.1/help/x.html" << false;
        QTest::newRow("a file") << "file:///etc/passwd" << false;
        QTest::newRow("a script address") << "javascript:alert(1)" << false;
        QTest::newRow("nothing") << "" << false;
    }
    void onlyTheHelpServersPages()
    {
        QFETCH(QString, url);
        QTEST(HelpPageAddress::isOnServer(QUrl(url), "192.168.0.1", 80), "shown");
    }
};

QTEST_GUILESS_MAIN(TestHelpPageAddress)
#include "tst_HelpPageAddress.moc"
