/*
 * Composes mails with DesktopMailComposer and reads the written .eml files back with a small MIME
 * parser of its own. A handler for "file" URLs stands in for the mail program: it collects each
 * URL in a list, from which the tests find the file. That list must be empty when a test starts,
 * since reading a message expects exactly one entry. Mail that cannot be shown, attachments that
 * cannot be read and the option that switches the composer off are covered as well.
 */
#include "platform/AppSettings.h"
#include "platform/desktop/DesktopMailComposer.h"
#include "support/DocumentsFolder.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QtTest>

namespace
{
// Reads a written message back the way a mail program would: unfolded headers, decoded words, parts.
struct ParsedPart {
    QMap<QByteArray, QByteArray> headers; // lower-case names
    QByteArray content;                   // decoded
};

struct ParsedMessage {
    // Keyed by lower-case name; a header that occurs twice keeps its last value.
    QMap<QByteArray, QByteArray> headers;
    QList<ParsedPart> parts;
};

QMap<QByteArray, QByteArray> parseHeaders(const QByteArray &block)
{
    QMap<QByteArray, QByteArray> headers;
    QByteArray last;
    for (const QByteArray &line : block.split('\n')) {
        const QByteArray trimmed = line.endsWith('\r') ? line.chopped(1) : line;
        if ((trimmed.startsWith(' ') || trimmed.startsWith('\t')) && !last.isEmpty()) {
            // The leading blank of the continuation is kept, so "Subject: a" followed by " b"
            // reads as "a b".
            headers[last] += trimmed; // folded line
            continue;
        }
        const qsizetype colon = trimmed.indexOf(':');
        // Skips lines without a colon as well as those that start with one, since neither has a
        // name.
        if (colon <= 0)
            continue;
        last = trimmed.left(colon).toLower();
        headers.insert(last, trimmed.mid(colon + 1).trimmed());
    }
    return headers;
}

QString decodeWords(const QByteArray &value)
{
    // The trailing \s* swallows the blank or fold between neighbouring encoded words, which is not
    // part of the text: "=?UTF-8?B?SGk=?= =?UTF-8?B?IQ==?=" becomes "Hi!".
    static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?=\\s*"));
    QString text = QString::fromLatin1(value);
    QString out;
    qsizetype at = 0;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += text.mid(at, m.capturedStart() - at);
        // Each word is decoded on its own, so a character whose UTF-8 bytes were split over two
        // words would come out broken and fail the comparison.
        out += QString::fromUtf8(QByteArray::fromBase64(m.captured(1).toLatin1()));
        at = m.capturedEnd();
    }
    // Without any encoded word this is the whole value, unchanged.
    return out + text.mid(at);
}

ParsedMessage parse(const QByteArray &raw)
{
    ParsedMessage message;
    const qsizetype split = raw.indexOf("\r\n\r\n");
    message.headers = parseHeaders(raw.left(split));
    const QByteArray type = message.headers.value("content-type");
    // 10 is the length of boundary=" and the last character is the closing quote, so the boundary
    // has to be the header's last parameter.
    const QByteArray boundary = type.mid(type.indexOf("boundary=\"") + 10).chopped(1);
    // Splitting at '\n' leaves each '\r' on its line, so adding the '\n' back below restores the
    // exact bytes.
    const QList<QByteArray> chunks = raw.mid(split + 4).split('\n');
    QByteArray current;
    bool inPart = false;
    // Stores the part collected so far. Text before the first boundary is not a part and is
    // dropped. A part is stored only when a boundary line follows it, so a message lacking its
    // closing line comes up one part short.
    const auto finish = [&] {
        if (!inPart)
            return;
        const qsizetype gap = current.indexOf("\r\n\r\n");
        // Every part is taken as base64; fromBase64() skips the line breaks inside and after the
        // data.
        ParsedPart part{parseHeaders(current.left(gap)), QByteArray::fromBase64(current.mid(gap + 4))};
        message.parts.append(part);
    };
    for (const QByteArray &line : chunks) {
        const QByteArray bare = line.endsWith('\r') ? line.chopped(1) : line;
        // Only a whole line counts as a boundary: "--X" starts the next part, "--X--" ends the
        // last.
        if (bare == "--" + boundary || bare == "--" + boundary + "--") {
            finish();
            current.clear();
            inPart = bare == "--" + boundary;
            continue;
        }
        current += line + '\n';
    }
    return message;
}
} // namespace

class TestDesktopMailComposer : public QObject
{
    Q_OBJECT

    DocumentsFolder documents;
    QList<QUrl> opened;

    QByteArray writtenMessage()
    {
        // On failure the macro returns without a value, which this function may not do, so it sits
        // in a lambda of its own. After a failure the code goes on; with no URL the file does not
        // open and the result is empty.
        [&] { QTRY_COMPARE(opened.size(), 1); }();
        QFile file(opened.value(0).toLocalFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

public Q_SLOTS:
    // Qt calls this by name, so it must be a slot; it is public because Qt Test runs private slots
    // as tests.
    void openUrl(const QUrl &url) { opened.append(url); }

private Q_SLOTS:
    void initTestCase() { QDesktopServices::setUrlHandler("file", this, "openUrl"); }
    void cleanup() { opened.clear(); }
    // Qt must not keep a handler that points at this object once it is gone.
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler("file"); }

    void writesOneMessageAndOpensIt_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<bool>("withAttachment");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("plain, with report")
            << "Q+V Scan App - Support Request / Bug Report" << true << "report.log";
        QTest::newRow("plain, without report") << "Bug Report" << false << "";
        QTest::newRow("non-ASCII subject and file name")
            << QString::fromUtf8("Приложение Q+V - запрос в поддержку / отчёт об ошибке") << true
            << QString::fromUtf8("отчёт \"1\".log");
        QTest::newRow("line breaks cannot add headers") << "Hi\r\nBcc: someone@else.example" << false << "";
    }

    void writesOneMessageAndOpensIt()
    {
        QFETCH(QString, subject);
        QFETCH(bool, withAttachment);
        QFETCH(QString, fileName);

        // The length is given because the text holds a zero byte that would otherwise end it: 39
        // bytes plus the literal's own terminator make 40. The line starting with dashes resembles
        // a boundary and must survive as content.
        const QByteArray log("line 1\r\n--=_qv_ not a boundary\r\n\0binary", 40);
        QList<MailComposer::Attachment> attachments;
        if (withAttachment) {
            const QString path = documents.path() + "/" + fileName;
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(log);
            attachments.append({path, "report"});
        }
        const QString body = "Dear team,<br/>Error number: 7 &lt;b&gt;";

        DesktopMailComposer composer;
        composer.compose(subject, body, "support@scanner-remote.example", "", "", attachments, true);

        // Read without waiting: the handler has to have run by the time compose() returns.
        const QUrl url = opened.value(0);
        QVERIFY(url.isLocalFile());
        QCOMPARE(QFileInfo(url.toLocalFile()).absolutePath(), documents.path());
        QVERIFY(url.toLocalFile().endsWith(".eml"));
        const ParsedMessage message = parse(writtenMessage());

        QCOMPARE(message.headers.value("to"), QByteArray("support@scanner-remote.example"));
        QString expectedSubject = subject;
        // The composer is expected to drop CR and LF, which joins the second line to the subject
        // as "HiBcc: ..." instead of starting a header.
        expectedSubject.remove('\r').remove('\n');
        QCOMPARE(decodeWords(message.headers.value("subject")), expectedSubject);
        QVERIFY(!message.headers.contains("bcc"));
        QVERIFY(!message.headers.contains("cc"));
        QVERIFY(message.headers.contains("date"));
        QCOMPARE(message.headers.value("mime-version"), QByteArray("1.0"));

        QCOMPARE(message.parts.size(), withAttachment ? 2 : 1);
        QVERIFY(message.parts[0].headers.value("content-type").startsWith("text/html"));
        QCOMPARE(QString::fromUtf8(message.parts[0].content), body);
        if (withAttachment) {
            const ParsedPart &report = message.parts[1];
            QVERIFY(report.headers.value("content-disposition").startsWith("attachment"));
            const QByteArray disposition = report.headers.value("content-disposition");
            // The name comes either percent-encoded as UTF-8 after two quotes or as a plain quoted
            // string, where 10 is the length of filename=" and the closing quote is cut off.
            const QString named =
                disposition.contains("filename*=UTF-8''")
                    ? QString::fromUtf8(
                          QByteArray::fromPercentEncoding(disposition.mid(disposition.indexOf("''") + 2)))
                    : QString::fromLatin1(
                          disposition.mid(disposition.indexOf("filename=\"") + 10).chopped(1));
            QCOMPARE(named, fileName);
            QCOMPARE(report.content, log);
        }
        QFile::remove(url.toLocalFile());
    }

    void anUnreadableAttachmentIsLeftOff()
    {
        DesktopMailComposer composer;
        QSignalSpy failed(&composer, &MailComposer::attachmentFailed);
        const QString missing = documents.path() + "/qv/none.log";
        composer.compose("Bug Report", "body", "support@scanner-remote.example", "", "",
                         {{missing, "report"}}, true);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed[0][0].toString(), missing);
        // The mail still goes out, with the body as its only part.
        QCOMPARE(parse(writtenMessage()).parts.size(), 1);
    }

    void twoReportsGetTwoFiles()
    {
        DesktopMailComposer composer;
        composer.compose("A", "a", "x@y.example", "", "", {}, true);
        composer.compose("B", "b", "x@y.example", "", "", {}, true);
        QTRY_COMPARE(opened.size(), 2);
        // The calls follow each other at once, so the file names must differ even for mails
        // written at the same moment.
        QVERIFY(opened[0] != opened[1]);
        QVERIFY(QFile::exists(opened[0].toLocalFile()));
        QVERIFY(QFile::exists(opened[1].toLocalFile()));
    }

    void aMailNoProgramOpensIsReportedWithItsFile()
    {
        // A handler that is not there: the desktop reports that it opened nothing.
        QDesktopServices::setUrlHandler("file", this, "noSuchSlot");
        DesktopMailComposer composer;
        QSignalSpy notShown(&composer, &MailComposer::notShown);
        // Has to be set up before compose(); the test also fails if the warning does not appear.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No such method"));
        composer.compose("A", "a", "x@y.example", "", "", {}, true);
        // Restored before the first check, because a failing check returns at once and would leave
        // the later tests without a working handler.
        QDesktopServices::setUrlHandler("file", this, "openUrl");
        QCOMPARE(notShown.size(), 1);
        const QString path = notShown[0][0].toString();
        QVERIFY(path.endsWith(".eml"));
        QVERIFY(QFile::exists(path));
        QCOMPARE(QFileInfo(path).absolutePath(), documents.path());

        // Shown: nothing to tell.
        composer.compose("B", "b", "x@y.example", "", "", {}, true);
        QCOMPARE(notShown.size(), 1);
    }

    void theOptionPlaysAPlatformWithoutComposer()
    {
        DesktopMailComposer composer;
        QVERIFY(composer.isAvailable());
        // The empty environment keeps variables of the machine running the test out of the result.
        const auto settings = AppSettings::parse({"qv", "--no-mail-composer"}, QProcessEnvironment());
        QVERIFY(settings.settings);
        const AppSettings before = AppSettings::current();
        AppSettings::current() = *settings.settings;
        // The same composer said yes above, so it looks at the current settings on each call
        // rather than once when built.
        QVERIFY(!composer.isAvailable());
        AppSettings::current() = before;
    }
};

QTEST_MAIN(TestDesktopMailComposer)
#include "tst_DesktopMailComposer.moc"
