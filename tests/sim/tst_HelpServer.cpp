/*
 * Sends raw HTTP requests to a simulator's help port and checks the status line, the body and the
 * record of requests. request() opens a new connection per call, sends the given bytes as they are
 * and splits the response, so malformed requests take the same road as good ones; get() wraps it
 * for plain pages. It reads until the server closes, hence a server that kept connections open
 * would cost the full timeout on every call.
 */
#include "support/SimFixture.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTest>

// The help pages over HTTP: the index the app opens and the pages it links to.
class tst_HelpServer : public QObject
{
    Q_OBJECT

private:
    // There is no cleanup(): the next init() replaces the simulator, and the last one goes with
    // the test object.
    std::unique_ptr<ScannerSimulator> sim;

    // Sends raw request bytes and reads until the server closes; gives status line and body.
    QByteArray request(const QByteArray &bytes, QByteArray *body = nullptr)
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, sim->httpPort());
        if (!socket.waitForConnected(3000))
            return QByteArray();
        socket.write(bytes);
        QByteArray response;
        QElapsedTimer timer;
        timer.start();
        // qWait() keeps the event loop turning between reads, so that both ends of the connection
        // can make progress in this process. The limit of 5 seconds ends the wait if the server
        // does not close.
        while (socket.state() != QAbstractSocket::UnconnectedState && timer.elapsed() < 5000) {
            response += socket.readAll();
            QTest::qWait(2);
        }
        // Picks up bytes that came in together with the close, after the last read in the loop.
        response += socket.readAll();
        const qsizetype end = response.indexOf("\r\n\r\n");
        if (body)
            *body = end < 0 ? QByteArray() : response.mid(end + 4);
        return response.left(response.indexOf("\r\n"));
    }

    QByteArray get(const QByteArray &path, QByteArray *body = nullptr)
    {
        return request("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", body);
    }

private Q_SLOTS:
    void init()
    {
        sim = startSimulator();
        QVERIFY(sim->isRunning());
    }

    void indexLinksToPagesThatExist()
    {
        QByteArray body;
        QCOMPARE(get("/help/index-i7350.qv.html", &body), QByteArray("HTTP/1.1 200 OK"));
        QVERIFY(body.contains("<html"));
        const QRegularExpression link("href=\"([^\"]+)\"");
        auto it = link.globalMatch(QString::fromUtf8(body));
        int links = 0;
        while (it.hasNext()) {
            const QByteArray target = it.next().captured(1).toUtf8();
            QByteArray page;
            QCOMPARE(get(target, &page), QByteArray("HTTP/1.1 200 OK"));
            QVERIFY(page.contains("index-i7350.qv.html")); // the way back
            ++links;
        }
        // With no links found the loop would check nothing and still pass.
        QVERIFY(links >= 2);
        QCOMPARE(sim->record()->httpRequests().first(), QStringLiteral("GET /help/index-i7350.qv.html"));
    }

    void indexFollowsTheModel()
    {
        SimulatorOptions options;
        options.model = "7340";
        // The new simulator is started before the assignment drops the one from init(). request()
        // asks for the port at each call, so it reaches the new one.
        sim = startSimulator(options);
        QCOMPARE(get("/help/index-i7340.qv.html"), QByteArray("HTTP/1.1 200 OK"));
        QCOMPARE(get("/help/index-i7350.qv.html"), QByteArray("HTTP/1.1 404 Not Found"));
    }

    void badRequests_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("status");
        QTest::newRow("unknown page")
            << QByteArray("GET /help/none.html HTTP/1.1\r\n\r\n") << QByteArray("HTTP/1.1 404 Not Found");
        QTest::newRow("climbing path") << QByteArray("GET /help/../../etc/passwd HTTP/1.1\r\n\r\n")
                                       << QByteArray("HTTP/1.1 404 Not Found");
        QTest::newRow("post") << QByteArray("POST /help/index-i7350.qv.html HTTP/1.1\r\n\r\n")
                              << QByteArray("HTTP/1.1 405 Method Not Allowed");
        QTest::newRow("no version") << QByteArray("GET /\r\n\r\n") << QByteArray("HTTP/1.1 400 Bad Request");
        // No blank line ends this header, so the refusal has to come from its size.
        QTest::newRow("endless header")
            << QByteArray(20000, 'x') << QByteArray("HTTP/1.1 431 Request Header Fields Too Large");
    }

    void badRequests()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, status);
        QCOMPARE(request(bytes), status);
        // After the bad request a good one must still be answered, which shows that the server
        // goes on serving.
        QCOMPARE(get("/help/index-i7350.qv.html"), QByteArray("HTTP/1.1 200 OK"));
    }

    void headAnswersWithoutBody()
    {
        QByteArray body;
        QCOMPARE(request("HEAD /help/index-i7350.qv.html HTTP/1.1\r\n\r\n", &body),
                 QByteArray("HTTP/1.1 200 OK"));
        // The status is that of a GET, but nothing may follow the blank line after the header.
        QVERIFY(body.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_HelpServer)
#include "tst_HelpServer.moc"
