/*
 * Reads short XML texts with ReplyDocument and checks what its elements give back: text,
 * attributes, children and siblings by name. A ReplyDocument parses with setContent() and hands
 * out ReplyElement values from documentElement() on; looking for a part that is not there gives a
 * null element, which can be asked further. The last table covers the texts that setContent() must
 * refuse, after which no root element remains.
 */
#include "network/ReplyDocument.h"

#include <QtTest>

// The element tree that replies are read into: what the records read from it.
class TestReplyDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textOfAnElement_data()
    {
        QTest::addColumn<QString>("inner");
        QTest::addColumn<QString>("text");
        // The text of nested elements counts too, in the order of the document: a, then b and c
        // from inside, then d.
        QTest::newRow("children's text in order") << "a<b>b<c>c</c></b>d"
                                                  << "abcd";
        QTest::newRow("blanks between elements are no text") << " <b>x</b>\n\t<b>y</b> "
                                                             << "xy";
        // A line break and a space written as character references are still nothing but blanks,
        // so they are dropped like typed ones.
        QTest::newRow("blanks spelled as references neither") << "&#10;<b>x</b>&#x20;"
                                                              << "x";
        // One letter in the run is enough to keep all of it, with the blanks at both ends and the
        // decoded line break.
        QTest::newRow("blanks inside a text stay") << " a &#10; b "
                                                   << " a \n b ";
        // The first section holds a single space and is kept, although the same space as plain
        // text would be dropped.
        QTest::newRow("CDATA always counts") << "<![CDATA[ ]]><![CDATA[<x>]]>"
                                             << " <x>";
        QTest::newRow("entities decoded") << "&lt;Scan in progress&gt; &amp;"
                                          << "<Scan in progress> &";
        // The comment and the instruction split the text in two pieces, which are joined without a
        // gap.
        QTest::newRow("comments and instructions skipped") << "a<!-- c --><?pi x?>b"
                                                           << "ab";
    }
    void textOfAnElement()
    {
        QFETCH(QString, inner);
        ReplyDocument document;
        QVERIFY(document.setContent("<xml><ret>" + inner + "</ret></xml>"));
        // QTEST compares with the column named "text" of the current row.
        QTEST(document.documentElement().firstChildElement(u"ret").text(), "text");
    }

    // Thousands of names of their own, asked for out of order, and a document read again after a
    // bigger one: each name finds its own element and attribute, and a name never used finds none.
    void manyDistinctNames()
    {
        ReplyDocument document;
        // The second round reads a small text into the same document, so leftovers of the 29,000
        // elements would show up as wrong matches.
        for (const int count : {29000, 3}) {
            QString xml = "<xml><ret>";
            // Names and values are written in base 36. Number 28999 is 22 * 1296 + 13 * 36 + 19,
            // or "mdj", which gives <nmdj amdj="mdj"/>.
            for (int i = 0; i < count; ++i)
                xml += QString("<n%1 a%1=\"%1\"/>").arg(i, 0, 36);
            QVERIFY(document.setContent(xml + "</ret></xml>"));
            const ReplyElement ret = document.documentElement().firstChildElement(u"ret");
            // Jumps between the last, the first and some in the middle, so a lookup that relies on
            // going forward would fail. With three elements this asks for 2, 0, 1, 1 and 1.
            for (const int i : {count - 1, 0, count / 2, 1, count / 3}) {
                const QString name = QString::number(i, 36);
                QCOMPARE(ret.firstChildElement(QString("n" + name)).attribute(QString("a" + name)), name);
            }
            QVERIFY(ret.firstChildElement(u"n-none").isNull());
            // The name a1 exists in the document, but on n1 and not on n0, so the lookup must
            // respect the element.
            QCOMPARE(ret.firstChildElement(u"n0").attribute(u"a1"), QString());
        }
    }

    void elementsAndAttributesByName()
    {
        ReplyDocument document;
        QVERIFY(
            document.setContent("<xml><ret cmd=\"report\" err=\"0\">t<report><file:abs>/a</file:abs></report>"
                                "<d n=\"1\"/>x<e/><d n=\"2\"/></ret></xml>"));
        const ReplyElement ret = document.documentElement().firstChildElement(u"ret");
        QCOMPARE(ret.attribute(u"cmd"), QString("report"));
        QCOMPARE(ret.attribute(u"msg"), QString());
        // The colon is an ordinary part of the name; no namespace is declared for "file" in this
        // text.
        QCOMPARE(ret.firstChildElement(u"report").firstChildElement(u"file:abs").text(), QString("/a"));
        const ReplyElement first = ret.firstChildElement(u"d");
        QCOMPARE(first.attribute(u"n"), QString("1"));
        // Steps over the text "x" and the element <e/> to the next element of the same name.
        QCOMPARE(first.nextSiblingElement(u"d").attribute(u"n"), QString("2"));
        QVERIFY(first.nextSiblingElement(u"d").nextSiblingElement(u"d").isNull());

        // A missing part reads as empty all the way down.
        const ReplyElement missing = ret.firstChildElement(u"none").firstChildElement(u"deeper");
        QVERIFY(missing.isNull());
        QCOMPARE(missing.text(), QString());
        QCOMPARE(missing.attribute(u"x"), QString());
    }

    void refusedMessages_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        // Builds depth elements inside each other: nested(2) is "<a><a></a></a>".
        const auto nested = [](int depth) {
            return QString("<a>").repeated(depth) + QString("</a>").repeated(depth);
        };
        QTest::newRow("nested to the limit") << nested(ReplyDocument::MAX_NESTING) << true;
        QTest::newRow("one deeper, however short") << nested(ReplyDocument::MAX_NESTING + 1) << false;
        QTest::newRow("not closed") << "<xml><a></xml>" << false;
        QTest::newRow("two roots") << "<xml/><xml/>" << false;
        QTest::newRow("two document types") << "<!DOCTYPE xml><!DOCTYPE xml><xml/>" << false;
        QTest::newRow("empty") << "" << false;
    }
    void refusedMessages()
    {
        QFETCH(QString, text);
        ReplyDocument document;
        QTEST(document.setContent(text), "accepted");
        // Parses the text once more in the same document, so a refusal is also tried on one that
        // has been used. No part of the tree read before the error may be left.
        if (!document.setContent(text))
            QVERIFY(document.documentElement().isNull());
    }
};

QTEST_GUILESS_MAIN(TestReplyDocument)
#include "tst_ReplyDocument.moc"
