/*
 * Feeds raw bytes to parseBundle and compares the whole resulting table, so a surplus key fails a
 * row just as a missing one does. The rows fix the line format: a pair is split at its first =
 * sign, both halves are trimmed, and a line without = is dropped without an error.
 */
#include "locale/BundleReader.h"

#include <QtTest>

using Table = QHash<QString, QString>;
// The alias keeps the comma of the template arguments out of the macro, which would read it as a
// second argument.
Q_DECLARE_METATYPE(Table)

class TestBundleReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parses_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Table>("expected");

        QTest::newRow("empty file") << QByteArray() << Table{};
        QTest::newRow("byte-order mark is not part of the first key") << QByteArray("\xEF\xBB\xBF"
                                                                                    "LABEL_HELP=Help\n")
                                                                      << Table{{"LABEL_HELP", "Help"}};
        QTest::newRow("blanks around = and none give the same pair")
            << QByteArray("A = one\nB=one\n") << Table{{"A", "one"}, {"B", "one"}};
        QTest::newRow("tabs and blanks trimmed at both ends")
            << QByteArray("\t KEY \t=\t  a value  \n") << Table{{"KEY", "a value"}};
        // The split is at the first = only: X=a=b = c gives the key X and the value "a=b = c",
        // with its inner blanks untouched.
        QTest::newRow("value keeps later = signs")
            << QByteArray("LABEL_FIRMWARE_UPDATE=Please install a firmware >= 8.7.\nX=a=b = c\n")
            << Table{{"LABEL_FIRMWARE_UPDATE", "Please install a firmware >= 8.7."}, {"X", "a=b = c"}};
        QTest::newRow("lines without = and empty lines skipped")
            << QByteArray("just text\n\nK=v\n   \n# no comments either\n") << Table{{"K", "v"}};
        QTest::newRow("hash line with = is a key, there is no comment syntax")
            << QByteArray("# K=v\n") << Table{{"# K", "v"}};
        QTest::newRow("later duplicate wins")
            << QByteArray("K=first\nL=other\nK=second\n") << Table{{"K", "second"}, {"L", "other"}};
        QTest::newRow("CRLF line ends")
            << QByteArray("A=one\r\nB=two\r\n") << Table{{"A", "one"}, {"B", "two"}};
        QTest::newRow("last line without line feed")
            << QByteArray("A=one\nB=two") << Table{{"A", "one"}, {"B", "two"}};
        // An empty half still makes an entry; it is the = sign that decides, not the text around
        // it.
        QTest::newRow("empty value") << QByteArray("A=\n") << Table{{"A", ""}};
        QTest::newRow("empty key") << QByteArray("=orphan\n") << Table{{"", "orphan"}};
        // The literals are broken after \xB0 because a hex escape takes all hex digits that
        // follow, and the C would become part of it.
        QTest::newRow("html and commas kept as written")
            << QByteArray("L=Off,-20\xC2\xB0"
                          "C to 100\xC2\xB0"
                          "C\nH=a<br/>b\n")
            << Table{{"L", QString::fromUtf8("Off,-20°C to 100°C")}, {"H", "a<br/>b"}};
        QTest::newRow("UTF-8 text")
            << QByteArray("\xEF\xBB\xBFLANG=P\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9\n")
            << Table{{"LANG", QString::fromUtf8("Pусский")}};
    }
    void parses()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Table, expected);
        QCOMPARE(parseBundle(bytes), expected);
    }

    void keysAreCaseSensitive()
    {
        // The table is a plain QHash, so a lookup has to use the exact case of the file.
        const Table table = parseBundle("LABEL_HELP=Help\n");
        QVERIFY(table.contains("LABEL_HELP"));
        QVERIFY(!table.contains("label_help"));
    }
};

QTEST_GUILESS_MAIN(TestBundleReader)
#include "tst_BundleReader.moc"
