/*
 * Checks how a byte stream is cut into messages that end with </xml>. feed adds an arrival to the
 * bytes it holds and returns at most one message, or nothing while the end is still to come;
 * tempData shows what is held. Framing looks only at the start and end tags, so the text between
 * them need not be valid XML. The held bytes carry over from call to call, so one framer must get
 * a stream in order.
 */
#include "network/MessageFramer.h"

#include <QtTest>

class TestMessageFramer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row: the arrivals, and what each of them hands on ("-" for nothing).
    void framing_data()
    {
        QTest::addColumn<QList<QByteArray>>("arrivals");
        // One item per arrival: framing uses the same index for both lists, so they must be
        // equally long.
        QTest::addColumn<QStringList>("handed");
        // What the framer still holds after the last arrival; the steps in between are not
        // compared.
        QTest::addColumn<QString>("pending");

        QTest::newRow("one piece") << QList<QByteArray>{"<xml><ret cmd=\"info\"/></xml>"}
                                   << QStringList{"<xml><ret cmd=\"info\"/></xml>"} << "";
        QTest::newRow("three pieces, handed once as the joined text")
            << QList<QByteArray>{"<xml><ret cm", "d=\"info\" msg=\"ok\">", "</ret></xml>"}
            << QStringList{"-", "-", "<xml><ret cmd=\"info\" msg=\"ok\"></ret></xml>"} << "";
        // A second message that is already whole is dropped, not queued, which is why nothing is
        // pending. An unfinished one is kept, as the row with the end of one and the start of the
        // next shows.
        QTest::newRow("two messages in one arrival: the first only")
            << QList<QByteArray>{"<xml>A</xml><xml>B</xml>"} << QStringList{"<xml>A</xml>"} << "";
        // Framing begins at the latest start tag, so "<xml>old" is lost as soon as "<xml>new" is
        // followed by an end.
        QTest::newRow("an unclosed start replaces an earlier one")
            << QList<QByteArray>{"<xml>old", "<xml>new", "</xml>"} << QStringList{"-", "-", "<xml>new</xml>"}
            << "";
        QTest::newRow("no <xml> at all waits for an end")
            << QList<QByteArray>{"garbage", "more"} << QStringList{"-", "-"} << "garbagemore";
        // An end tag completes a message even without a start tag, so the caller must be ready for
        // text that does not parse.
        QTest::newRow("garbage closed by an end is handed on (and will not parse)")
            << QList<QByteArray>{"garbage", "</xml>"} << QStringList{"-", "garbage</xml>"} << "";
        // The line end before the message is discarded, while the one after it is held as the
        // possible beginning of the next.
        QTest::newRow("text around a whole message is left out")
            << QList<QByteArray>{"\r\n<xml>A</xml>\r\n"} << QStringList{"<xml>A</xml>"} << "\r\n";
        QTest::newRow("what follows a message waits for its own end")
            << QList<QByteArray>{"<xml>A</xml>junk", "</xml>"} << QStringList{"<xml>A</xml>", "junk</xml>"}
            << "";
        QTest::newRow("the end of one message and the start of the next")
            << QList<QByteArray>{"<xml>A", "</xml><xml>B", "</xml>"}
            << QStringList{"-", "<xml>A</xml>", "<xml>B</xml>"} << "";
        // B arrives whole behind the end of A and is dropped. C must then come through without any
        // remains of B.
        QTest::newRow("an end followed by a whole second message keeps the first")
            << QList<QByteArray>{"<xml>A", "</xml><xml>B</xml>", "<xml>C</xml>"}
            << QStringList{"-", "<xml>A</xml>", "<xml>C</xml>"} << "";
        QTest::newRow("a message that failed leaves nothing behind")
            << QList<QByteArray>{"<xml><bad", "</xml>", "<xml>ok", "</xml>"}
            << QStringList{"-", "<xml><bad</xml>", "-", "<xml>ok</xml>"} << "";
        QTest::newRow("two starts in one arrival: the later one")
            << QList<QByteArray>{"<xml>old<xml>new</xml>"} << QStringList{"<xml>new</xml>"} << "";
        // Neither arrival contains the whole end tag, so the search has to cover the joined bytes
        // and not just the new ones.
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
        for (qsizetype i = 0; i < arrivals.size(); ++i)
            QCOMPARE(framer.feed(arrivals[i]).value_or("-"), handed[i]);
        QCOMPARE(framer.tempData(), pending);
    }

    // Wherever the stream is cut, and in single bytes, each message is framed the same.
    void theCutsDoNotChangeTheMessage()
    {
        const QByteArray first = QString("<xml><ret cmd=\"info\" msg=\"ok €\"/></xml>").toUtf8();
        const QByteArray second = "<xml><event><scan>fin</scan></event></xml>";
        // cut runs from 1 to size - 1, so neither part is empty and the first always lacks the
        // closing bracket. Some cuts fall inside the three bytes of €.
        for (qsizetype cut = 1; cut < first.size(); ++cut) {
            MessageFramer framer;
            QVERIFY(!framer.feed(first.left(cut)));
            QCOMPARE(framer.feed(first.mid(cut)).value_or("-"), QString::fromUtf8(first));
            // The same framer takes a second message, which shows that the first left nothing
            // behind.
            QCOMPARE(framer.feed(second).value_or("-"), QString::fromLatin1(second));
        }
        MessageFramer framer;
        QStringList handed;
        const QByteArray stream = "\r\n" + first + "\r\n" + second;
        for (const char byte : stream) {
            // The view points at the loop variable, which is gone after this turn, so feed must
            // copy the byte to hold it.
            if (const auto message = framer.feed(QByteArrayView(&byte, 1)))
                handed << *message;
        }
        QCOMPARE(handed, (QStringList{QString::fromUtf8(first), QString::fromLatin1(second)}));
    }

    void aCharacterSplitAcrossTwoArrivals()
    {
        const QByteArray message = QString("<xml><ret msg=\"Grüße €\"/></xml>").toUtf8();
        // The three UTF-8 bytes of €. Cutting at euro + 1 leaves the first byte in one arrival and
        // two in the next, so text may be decoded only once the bytes are joined.
        const qsizetype euro = message.indexOf("\xE2\x82\xAC");
        MessageFramer framer;
        QVERIFY(!framer.feed(message.left(euro + 1)));
        QCOMPARE(framer.feed(message.mid(euro + 1)).value_or("-"), QString::fromUtf8(message));
    }

    void aMessageThatNeverEndsStaysBounded()
    {
        MessageFramer framer;
        // Plain 'a' bytes contain no tag, so no block can end the message or start another.
        const QByteArray block(64 * 1024, 'a');
        QVERIFY(!framer.feed("<xml><ret>"));
        for (int i = 0; i < 10 * 16; ++i) { // 10 MiB
            QVERIFY(!framer.feed(block));
            // Checked after each block, so the limit has to hold all along and not just at the
            // end.
            QVERIFY(framer.tempData().size() <= MessageFramer::kMaxPendingBytes);
        }
        // The next real message still comes through.
        QCOMPARE(framer.feed("<xml><ret cmd=\"status\"/></xml>").value_or("-"),
                 QString("<xml><ret cmd=\"status\"/></xml>"));
    }

    void aHugeStartIsDropped()
    {
        MessageFramer framer;
        // The start tag adds 5 bytes, so this single arrival is 6 bytes over the limit.
        QByteArray start = "<xml>" + QByteArray(MessageFramer::kMaxPendingBytes + 1, 'a');
        QVERIFY(!framer.feed(start));
        // Text over the limit is discarded whole, not shortened to fit.
        QVERIFY(framer.tempData().isEmpty());
    }
};

// The guiless form runs the tests under QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestMessageFramer)
#include "tst_MessageFramer.moc"
