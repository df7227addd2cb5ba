/*
 * Arms a fault on the simulator, sends command lines over a real connection and judges the chunks
 * of bytes that come back. Most tests go through arrivalsFor(), which ends an answer with a marker
 * of its own, so that silence can be told from an answer that is merely late. A rule is used up by
 * the replies it spoils, and many tests therefore ask once more to see a normal reply. The port is
 * started before and stopped after each test, so no rule carries over.
 */
#include "support/CommandPortFixture.h"
#include "support/SimClient.h"

#include <QTest>

// Each fault switch of the command port does what it says, for the commands it names only, and
// for as many replies as it is told.
class tst_CommandFaults : public QObject, private CommandPortFixture
{
    Q_OBJECT

private:
    // Sends a line and gives what the simulator sent in answer. Its answers are queued once it has read
    // the line; bytes of our own queued behind them arrive last, so no part of the answer is still to come.
    QList<QByteArray> arrivalsFor(const QByteArray &line)
    {
        static const QByteArray kEnd = "<end of answer/>";
        // Both counts are taken before sending, so that earlier answers and earlier recorded lines
        // are left out.
        const qsizetype before = client->arrivals.size();
        const qsizetype read = sim->record()->commandLines().size();
        client->send(line);
        // The marker may only be sent after the line was read; sent sooner, it could overtake the
        // answer.
        if (!QTest::qWaitFor([&] { return sim->record()->commandLines().size() > read; })) {
            qWarning("the simulator did not read %s", line.constData());
            // A placeholder and not an empty list, because an empty list means that the simulator
            // kept silent.
            return {"<line not read>"};
        }
        sim->sendRaw(kEnd);
        // The chunks are joined first, since the marker may share a chunk with the answer or be
        // split over two.
        if (!QTest::qWaitFor([&] { return client->arrivals.mid(before).join().endsWith(kEnd); })) {
            qWarning("the answer to %s did not end", line.constData());
            return {"<no end of answer>"};
        }
        QList<QByteArray> arrived = client->arrivals.mid(before);
        // Takes the 16 marker bytes off the end. If the last chunk holds only 10 of them, it is
        // emptied and removed, and the other 6 are cut from the chunk before. Removing emptied
        // chunks is what makes a silent answer an empty list.
        for (qsizetype left = kEnd.size(); left > 0;) {
            const qsizetype cut = qMin(left, arrived.last().size());
            arrived.last().chop(cut);
            left -= cut;
            if (arrived.last().isEmpty())
                arrived.removeLast();
        }
        return arrived;
    }

private Q_SLOTS:
    void init() { QVERIFY(startCommandPort()); }
    void cleanup() { stopCommandPort(); }

    void fragmentedReplyComesInPiecesThatJoinToTheMessage()
    {
        // Three pieces with a pause of 60 ms; without the pause, TCP could deliver them to the
        // client as one arrival.
        sim->faults()->fragmentReplies(3, 60, "info");
        const QList<QByteArray> pieces = arrivalsFor("info");
        QCOMPARE(pieces.size(), 3);
        QVERIFY(pieces.first().startsWith("<xml>"));
        QVERIFY(!pieces.first().contains("</xml>"));
        QVERIFY(!pieces.at(1).contains("<xml>") && !pieces.at(1).contains("</xml>"));
        QVERIFY(pieces.last().endsWith("</xml>"));
        QCOMPARE(textAt(parseMessage(pieces.join()), "ret/info/typ"), sim->model()->typeText());
        QCOMPARE(arrivalsFor("info").size(), 1); // used up
    }

    void replyFaultsShapeTheMessage_data()
    {
        QTest::addColumn<SimFaults::Reply>("fault");
        QTest::addColumn<int>("xmlStarts");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("parses");
        // Two messages in one chunk have two root elements, so the whole does not parse although
        // each half does.
        QTest::newRow("coalesce") << SimFaults::Reply::Coalesce << 2 << true << false;
        QTest::newRow("truncate") << SimFaults::Reply::Truncate << 1 << false << false;
        // The closing tag is there and the text still does not parse, so finding </xml> alone does
        // not prove a message good.
        QTest::newRow("malformed") << SimFaults::Reply::Malformed << 1 << true << false;
    }

    void replyFaultsShapeTheMessage()
    {
        QFETCH(SimFaults::Reply, fault);
        QFETCH(int, xmlStarts);
        QFETCH(bool, closed);
        QFETCH(bool, parses);
        sim->faults()->addReplyFault({fault, "version"});
        const QList<QByteArray> arrived = arrivalsFor("version");
        QCOMPARE(arrived.size(), 1);
        const QByteArray &bytes = arrived.first();
        QVERIFY(bytes.startsWith("<xml>"));
        QCOMPARE(int(bytes.count("<xml>")), xmlStarts);
        QCOMPARE(bytes.contains("</xml>"), closed);
        QCOMPARE(parseMessage(bytes).isNull(), !parses);
        if (fault == SimFaults::Reply::Coalesce) {
            // Both halves are whole messages; the first is the reply.
            const qsizetype second = bytes.indexOf("<xml>", 1);
            QCOMPARE(attributeAt(parseMessage(bytes.left(second)), "ret", "cmd"), QStringLiteral("version"));
            QVERIFY(!parseMessage(bytes.mid(second)).isNull());
        }
        QVERIFY(!parseMessage(client->ask("version")).isNull()); // used up
    }

    // The second message of a coalesced reply is the one asked for, in the same write.
    void aCoalescedReplyCarriesTheChosenSecondMessage_data()
    {
        QTest::addColumn<QString>("joinWith");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        // With nothing chosen to join, the second message is a status reply of 0.
        QTest::newRow("a status reply") << ""
                                        << "ret/status"
                                        << "0";
        QTest::newRow("a message box") << "messagebox Error retry,abort 317 Mirror dusty"
                                       << "messagebox"
                                       << "Mirror dusty";
        QTest::newRow("an event") << "error aborted"
                                  << "event/error"
                                  << "aborted";
        // After "reply" comes a command line, and the joined message is the answer which that line
        // would get.
        QTest::newRow("the answer to a line") << "reply config temperature"
                                              << "ret/config"
                                              << "c";
    }
    void aCoalescedReplyCarriesTheChosenSecondMessage()
    {
        QFETCH(QString, joinWith);
        QFETCH(QString, path);
        QFETCH(QString, text);
        sim->faults()->coalesceReplies("config unit", 1, joinWith);
        // Shares the word "config" with the rule but not the rest, so it must neither be coalesced
        // nor use up the single count.
        QVERIFY(!parseMessage(client->ask("config language")).isNull()); // another line of the word
        const QList<QByteArray> arrived = arrivalsFor("config unit");
        QCOMPARE(arrived.size(), 1);
        const QByteArray &bytes = arrived.first();
        // The search starts at 1 to pass over the tag at position 0; the result is -1 if the reply
        // came alone.
        const qsizetype second = bytes.indexOf("<xml>", 1);
        QVERIFY(second > 0);
        QCOMPARE(attributeAt(parseMessage(bytes.left(second)), "ret/config", "idx"), QStringLiteral("unit"));
        QCOMPARE(textAt(parseMessage(bytes.mid(second)), path), text);
        // A joined message box is also opened in the model, whereas the other joins leave the
        // model without one.
        QCOMPARE(sim->model()->hasMessageBox(), joinWith.startsWith("messagebox"));
    }

    void silenceAnswersNothingButTheNextLineIsAnswered()
    {
        sim->faults()->silenceReplies("userstatus");
        QVERIFY(arrivalsFor("userstatus -all").isEmpty());
        // The silenced line is still read and recorded; only its answer is held back.
        QCOMPARE(sim->record()->commandLines(), QStringList{"userstatus -all"});
        QCOMPARE(attributeAt(parseMessage(client->ask("userstatus -all")), "ret", "cmd"),
                 QStringLiteral("userstatus"));
    }

    void dropClosesTheConnectionInsteadOfAnswering()
    {
        sim->faults()->dropOnCommand("support");
        // A command the rule does not name is answered and keeps the connection. It is also the
        // one arrival counted after the drop.
        QVERIFY(!parseMessage(client->ask("version")).isNull());
        client->send("support");
        QTRY_COMPARE(client->socket.state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(client->arrivals.size(), 1);
        CommandClient again;
        QVERIFY(again.connectTo(sim->commandPort()));
        // The second "support" is answered on a new connection: the rule was used up and the port
        // still listens.
        QVERIFY(!parseMessage(again.ask("support")).isNull());
    }

    void dropConnectionsClosesEveryClient()
    {
        CommandClient second;
        QVERIFY(second.connectTo(sim->commandPort()));
        // A client can be connected before the simulator has taken it on, and dropping too early
        // would miss it.
        QTRY_COMPARE(sim->commandConnectionCount(), 2);
        sim->dropConnections();
        QTRY_COMPARE(client->socket.state(), QAbstractSocket::UnconnectedState);
        QTRY_COMPARE(second.socket.state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(sim->commandConnectionCount(), 0);
    }

    void faultsMatchTheirCommandAndCount()
    {
        // The rule matches the whole first word, so "userstatus" neither falls under "status" nor
        // lowers its count of 2.
        sim->faults()->silenceReplies("status", 2);
        QCOMPARE(arrivalsFor("userstatus -all").size(), 1); // another word
        QVERIFY(arrivalsFor("status").isEmpty());
        QVERIFY(arrivalsFor("status").isEmpty());
        QCOMPARE(arrivalsFor("status").size(), 1);

        // An empty command matches any line, and a count of -1 is not used up by replies.
        sim->faults()->silenceReplies({}, -1); // every command until cleared
        QVERIFY(arrivalsFor("serialno").isEmpty());
        QVERIFY(arrivalsFor("info").isEmpty());
        sim->faults()->clear();
        QCOMPARE(arrivalsFor("info").size(), 1);

        sim->faults()->silenceReplies("info", 0); // nothing to do
        QCOMPARE(arrivalsFor("info").size(), 1);
    }

    // Both rules fit "info" and last for one reply each, so three requests get a truncated, a
    // malformed and a whole reply, in the order in which the rules were added.
    void firstMatchingRuleWins()
    {
        sim->faults()->truncateReplies("info");
        sim->faults()->malformReplies({});
        QVERIFY(!arrivalsFor("info").first().contains("</xml>"));    // the rule for "info" came first
        QVERIFY(parseMessage(arrivalsFor("info").first()).isNull()); // then the catch-all
        QVERIFY(!parseMessage(arrivalsFor("info").first()).isNull());
    }

    void firmwareVersionIsReported_data()
    {
        QTest::addColumn<QString>("version");
        QTest::newRow("too old") << "8.6.3";
        // Passing through a number would turn this into 8.1, so the version has to stay text on
        // its whole way.
        QTest::newRow("two digits") << "8.10";
        QTest::newRow("no dot") << "9";
    }

    void firmwareVersionIsReported()
    {
        QFETCH(QString, version);
        sim->model()->setFirmware(version);
        QCOMPARE(textAt(parseMessage(client->ask("version")), "ret/version/TKSServer"), version);
    }

    void rawBytesAreSentAsGiven()
    {
        // Raw bytes go to clients the simulator already knows, so its side of the connection must
        // be up first.
        QTRY_COMPARE(sim->commandConnectionCount(), 1);
        sim->sendRaw("<xml><ret cmd=\"x\"");
        QVERIFY(client->waitArrivals(1));
        QCOMPARE(client->arrivals.first(), QByteArray("<xml><ret cmd=\"x\""));
    }
};

QTEST_GUILESS_MAIN(tst_CommandFaults)
#include "tst_CommandFaults.moc"
