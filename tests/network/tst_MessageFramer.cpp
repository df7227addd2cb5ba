/*
 * Feeds byte arrivals to a MessageFramer and checks which messages come out, in what order, and
 * what text stays pending. The table test compares the result after each arrival; later tests cut
 * one stream at different places, even inside a character, and expect the same messages. The last
 * ones deal with the cap kMaxPendingBytes and with what is dropped once a message grows past it. A
 * framer keeps its pending text from one feed() to the next, so each case starts with a new one.
 */
#include "network/MessageFramer.h"

#include <QtTest>

class TestMessageFramer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row: the arrivals, and the messages each of them hands on, joined by "|" ("-" for none).
    void framing_data()
    {
        // The row needs as many entries in handed as in arrivals, because framing() reads
        // handed[i] with the index of the arrival. The third column is the text still held back
        // after the last one.
        QTest::addColumn<QList<QByteArray>>("arrivals");
        QTest::addColumn<QStringList>("handed");
        QTest::addColumn<QString>("pending");

        QTest::newRow("one piece") << QList<QByteArray>{"<xml><ret cmd=\"info\"/></xml>"}
                                   << QStringList{"<xml><ret cmd=\"info\"/></xml>"} << "";
        QTest::newRow("three pieces, handed once as the joined text")
            << QList<QByteArray>{"<xml><ret cm", "d=\"info\" msg=\"ok\">", "</ret></xml>"}
            << QStringList{"-", "-", "<xml><ret cmd=\"info\" msg=\"ok\"></ret></xml>"} << "";
        QTest::newRow("two messages in one arrival: both, in order")
            << QList<QByteArray>{"<xml>A</xml><xml>B</xml>"} << QStringList{"<xml>A</xml>|<xml>B</xml>"}
            << "";
        QTest::newRow("three messages and the start of a fourth")
            << QList<QByteArray>{"<xml>A</xml>\r\n<xml>B</xml><xml>C</xml><xml>D", "</xml>"}
            << QStringList{"<xml>A</xml>|<xml>B</xml>|<xml>C</xml>", "<xml>D</xml>"} << "";
        // An end closes the nearest start before it: the joined text "<xml>old<xml>new</xml>"
        // gives "<xml>new</xml>", and "<xml>old" is lost.
        QTest::newRow("an unclosed start replaces an earlier one")
            << QList<QByteArray>{"<xml>old", "<xml>new", "</xml>"} << QStringList{"-", "-", "<xml>new</xml>"}
            << "";
        QTest::newRow("no <xml> at all waits for an end")
            << QList<QByteArray>{"garbage", "more"} << QStringList{"-", "-"} << "garbagemore";
        QTest::newRow("garbage closed by an end is handed on (and will not parse)")
            << QList<QByteArray>{"garbage", "</xml>"} << QStringList{"-", "garbage</xml>"} << "";
        // The line break before the start goes when the message is cut out. The one after the end
        // stays pending, since it could belong to what comes next.
        QTest::newRow("text around a whole message is left out")
            << QList<QByteArray>{"\r\n<xml>A</xml>\r\n"} << QStringList{"<xml>A</xml>"} << "\r\n";
        QTest::newRow("what follows a message waits for its own end")
            << QList<QByteArray>{"<xml>A</xml>junk", "</xml>"} << QStringList{"<xml>A</xml>", "junk</xml>"}
            << "";
        QTest::newRow("the end of one message and the start of the next")
            << QList<QByteArray>{"<xml>A", "</xml><xml>B", "</xml>"}
            << QStringList{"-", "<xml>A</xml>", "<xml>B</xml>"} << "";
        QTest::newRow("an end followed by a whole second message hands on both")
            << QList<QByteArray>{"<xml>A", "</xml><xml>B</xml>", "<xml>C</xml>"}
            << QStringList{"-", "<xml>A</xml>|<xml>B</xml>", "<xml>C</xml>"} << "";
        // The framer looks for the tags and does not judge the XML between them, so
        // "<xml><bad</xml>" goes out as it is. What matters here is that the next message starts
        // from an empty buffer.
        QTest::newRow("a message that failed leaves nothing behind")
            << QList<QByteArray>{"<xml><bad", "</xml>", "<xml>ok", "</xml>"}
            << QStringList{"-", "<xml><bad</xml>", "-", "<xml>ok</xml>"} << "";
        QTest::newRow("two starts in one arrival: the later one")
            << QList<QByteArray>{"<xml>old<xml>new</xml>"} << QStringList{"<xml>new</xml>"} << "";
        // Neither piece holds "</xml>" by itself, so the search has to cover the joined text and
        // not just the new arrival.
        QTest::newRow("an end split between arrivals")
            << QList<QByteArray>{"<xml>A</x", "ml>"} << QStringList{"-", "<xml>A</xml>"} << "";
        QTest::newRow("a start split between arrivals")
            << QList<QByteArray>{"junk<xm", "l>A</xml>"} << QStringList{"-", "<xml>A</xml>"} << "";
        QTest::newRow("an empty arrival") << QList<QByteArray>{""} << QStringList{"-"} << "";
    }
    void framing()
    {
        QFETCH(QList<QByteArray>, arrivals);
        QFETCH(QStringList, handed);
        QFETCH(QString, pending);
        MessageFramer framer;
        for (qsizetype i = 0; i < arrivals.size(); ++i) {
            const QStringList messages = framer.feed(arrivals[i]);
            // The dash keeps an empty list apart from a list with one empty message, which would
            // join to an empty string.
            QCOMPARE(messages.isEmpty() ? QString("-") : messages.join('|'), handed[i]);
        }
        QCOMPARE(framer.tempData(), pending);
    }

    // Wherever the stream is cut, and in single bytes, the same messages come out in the same order.
    void theCutsDoNotChangeTheMessages()
    {
        const QByteArray first = QString("<xml><ret cmd=\"info\" msg=\"ok €\"/></xml>").toUtf8();
        const QByteArray second = "<xml><event><scan>fin</scan></event></xml>";
        // One stream with the awkward cases in a row: line breaks around messages, two messages
        // with nothing between them, a start that a later one replaces, and an end without a
        // start.
        const QByteArray stream = "\r\n" + first + "\r\n" + second + "<xml>old" + second + "junk</xml>";
        // The second message comes out twice because "<xml>old" is dropped in front of its repeat.
        // Latin-1 is enough for it, being plain ASCII, while the first holds a euro sign and needs
        // UTF-8.
        const QStringList expected{QString::fromUtf8(first), QString::fromLatin1(second),
                                   QString::fromLatin1(second), "junk</xml>"};
        QCOMPARE(MessageFramer().feed(stream), expected);
        // Runs from 1 to size - 1, so both parts hold at least one byte; the uncut stream was
        // checked just above.
        for (qsizetype cut = 1; cut < stream.size(); ++cut) {
            MessageFramer framer;
            QStringList handed = framer.feed(stream.left(cut));
            handed << framer.feed(stream.mid(cut));
            QCOMPARE(handed, expected);
        }
        MessageFramer framer;
        QStringList handed;
        for (const char byte : stream)
            handed << framer.feed(QByteArrayView(&byte, 1));
        QCOMPARE(handed, expected);
    }

    void aCharacterSplitAcrossTwoArrivals()
    {
        const QByteArray message = QString("<xml><ret msg=\"Grüße €\"/></xml>").toUtf8();
        // The euro sign takes three bytes in UTF-8, and cutting at euro + 1 leaves one of them in
        // the first arrival. Decoding each arrival separately would spoil the character, so the
        // bytes must be joined before they become text.
        const qsizetype euro = message.indexOf("\xE2\x82\xAC");
        MessageFramer framer;
        QVERIFY(framer.feed(message.left(euro + 1)).isEmpty());
        QCOMPARE(framer.feed(message.mid(euro + 1)), QStringList{QString::fromUtf8(message)});
    }

    void aMessageThatNeverEndsStaysBounded()
    {
        MessageFramer framer;
        const QByteArray block(64 * 1024, 'a');
        QVERIFY(framer.feed("<xml><ret>").isEmpty());
        // 10 * 16 blocks of 64 KiB make the 10 MiB. The bound is checked after each block, so the
        // buffer may not even pass the cap for a while and shrink later.
        for (int i = 0; i < 10 * 16; ++i) { // 10 MiB
            QVERIFY(framer.feed(block).isEmpty());
            QVERIFY(framer.tempData().size() <= MessageFramer::kMaxPendingBytes);
        }
        // Its end is dropped with it, and the next real message still comes through.
        QCOMPARE(framer.feed("</ret></xml><xml><ret cmd=\"status\"/></xml>"),
                 QStringList{"<xml><ret cmd=\"status\"/></xml>"});
    }

    // A message past the cap is dropped whole, however it arrives; the messages around it are not.
    void aTooLongMessageIsDroppedAloneWhateverTheCuts_data()
    {
        QTest::addColumn<int>("pieceSize");
        QTest::newRow("one arrival") << 0;
        QTest::newRow("64 KiB arrivals") << 64 * 1024;
        QTest::newRow("arrivals of 4093 bytes") << 4093;
    }
    void aTooLongMessageIsDroppedAloneWhateverTheCuts()
    {
        QFETCH(int, pieceSize);
        const QByteArray huge = "<xml>" + QByteArray(MessageFramer::kMaxPendingBytes, 'a') + "</xml>";
        // The two tags take 5 + 6 = 11 bytes, so this message is exactly kMaxPendingBytes long and
        // must pass. The huge one is 11 bytes longer and must not.
        const QByteArray justFits =
            "<xml>" + QByteArray(MessageFramer::kMaxPendingBytes - 11, 'b') + "</xml>";
        const QByteArray stream = "<xml>A</xml>" + huge + justFits + "<xml>B</xml>";
        MessageFramer framer;
        QStringList handed;
        if (pieceSize == 0)
            handed = framer.feed(stream);
        // A piece size of 0 stands for one single feed() and skips this loop, which would not
        // advance with it.
        for (qsizetype at = 0; pieceSize > 0 && at < stream.size(); at += pieceSize)
            handed << framer.feed(stream.mid(at, pieceSize));
        QCOMPARE(handed, (QStringList{"<xml>A</xml>", QString::fromLatin1(justFits), "<xml>B</xml>"}));
        // Nothing of the dropped message may stay behind as pending text either.
        QCOMPARE(framer.tempData(), QString());
    }

    void aHugeStartIsDropped()
    {
        MessageFramer framer;
        // The start tag and its text come to kMaxPendingBytes + 6 bytes in one arrival, with no
        // end in sight.
        QByteArray start = "<xml>" + QByteArray(MessageFramer::kMaxPendingBytes + 1, 'a');
        QVERIFY(framer.feed(start).isEmpty());
        QVERIFY(framer.tempData().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestMessageFramer)
#include "tst_MessageFramer.moc"
