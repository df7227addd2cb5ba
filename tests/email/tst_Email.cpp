/*
 * Drives Email from the outside: a SEND_EMAIL event goes through the global dispatcher and must
 * come out as one compose() call on a fake composer, or as a SEND_EMAIL_FAILED event when the mail
 * was not shown or could not be handed over. The composer has to be installed before
 * Email::init(), because init() subscribes nothing when there is none. Dispatcher and composer
 * instance are shared by the whole process, so the tests take the subscribed Email off again and
 * cleanup() resets the rest.
 */
#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "email/Email.h"
#include "platform/MailComposer.h"
#include "support/DocumentsFolder.h"
#include "support/LocaleFixture.h"

#include <QtTest>

#include <memory>

namespace
{
// Keeps the arguments of compose() and opens nothing. It does not emit notShown by itself; a test
// that needs the signal emits it.
class FakeComposer : public MailComposer
{
public:
    // compose() fills this by position, so the fields must stay in the order of its parameters.
    // Swapping two of the strings would still compile and mix up the recorded values.
    struct Call {
        QString subject, body, recipient, cc, bcc;
        QList<Attachment> attachments;
        bool isHtml = false;
    };

    bool available = true;
    QList<Call> calls;

    bool isAvailable() const override { return available; }
    void compose(const QString &subject, const QString &body, const QString &recipient, const QString &cc,
                 const QString &bcc, const QList<Attachment> &attachments, bool isHtml) override
    {
        calls.append({subject, body, recipient, cc, bcc, attachments, isHtml});
    }
};
} // namespace

class TestEmail : public QObject
{
    Q_OBJECT

    DocumentsFolder documents;
    // A pointer, so that the fixture is built in initTestCase() and not with the test object, and
    // then lives as long as that object.
    std::unique_ptr<LocaleFixture> texts;
    FakeComposer composer;
    QString reportPath;

    // The tests read composer.calls right after this returns, so they rely on the listeners
    // running inside dispatchEvent().
    void send(const QVariantMap &request)
    {
        GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::SEND_EMAIL, request);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The installed English bundle: the subject and the body pieces are its texts.
        texts = std::make_unique<LocaleFixture>();

        QDir(documents.path()).mkpath("qv");
        reportPath = documents.path() + "/qv/report.log";
        // The file needs some content, since an empty report is not attached. It is flushed and
        // closed when the local QFile goes out of scope, before the first test runs.
        QFile report(reportPath);
        QVERIFY(report.open(QIODevice::WriteOnly));
        report.write("scanner log\n");
    }

    void cleanup()
    {
        // Qt Test calls cleanup() after a failed test too. This drops the "failed" listener, whose
        // lambda refers to a string list local to the test that has just ended.
        GlobalEventDispatcher::instance()->removeAllListeners(this);
        MailComposer::setInstance(nullptr);
        composer.calls.clear();
        composer.available = true;
    }

    void theReportGoesToTheSupportMailbox()
    {
        MailComposer::setInstance(&composer);
        Email email;
        email.init();
        send({{"active", true},
              {"scanner", "Scanner 3000"},
              {"serial", "SN-1"},
              {"firmware", "8.7"},
              {"path", reportPath},
              {"error", "7"},
              {"comment", "stuck"}});
        // Done before the checks: a failing QCOMPARE returns from the method at once and would
        // skip it.
        GlobalEventDispatcher::instance()->removeAllListeners(&email);

        QCOMPARE(composer.calls.size(), 1);
        const auto &call = composer.calls[0];
        QCOMPARE(call.subject, QString("Q+V Scan App - Support Request / Bug Report"));
        QCOMPARE(call.recipient, DynamicConfig::instance()->text("bugreportEmail"));
        // The expected recipient is read from the same configuration, so two empty texts would
        // compare equal; the '@' rules that out.
        QVERIFY(call.recipient.contains('@'));
        QCOMPARE(call.cc, QString());
        QCOMPARE(call.bcc, QString());
        QVERIFY(call.isHtml);
        QVERIFY(call.body.startsWith("Dear Q+V support team,<br/>"));
        QVERIFY(call.body.contains("Error number: 7<br/>Comment: stuck"));
        QVERIFY(call.body.contains("<br/>Logfile: attached "));
        QCOMPARE(call.attachments.size(), 1);
        QCOMPARE(call.attachments[0].path, reportPath);
        QCOMPARE(call.attachments[0].text, QString("report"));
    }

    // A serial that gave no local file, or a download refused before any byte: the mail neither
    // attaches the report nor says it does.
    void aReportThatDidNotArriveIsNotSaidToBeAttached_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("no local file") << "missing.log";
        QTest::newRow("an empty local file") << "empty.log";
    }
    void aReportThatDidNotArriveIsNotSaidToBeAttached()
    {
        QFETCH(QString, name);
        // Both names lie in the documents folder and the scanner is active, so the state of the
        // file alone decides the outcome.
        const QString path = documents.path() + "/qv/" + name;
        // Opening for writing creates the file, and nothing is written, so it stays at zero bytes.
        // The other row leaves its path without a file.
        if (name == "empty.log") {
            QFile empty(path);
            QVERIFY(empty.open(QIODevice::WriteOnly));
        }
        MailComposer::setInstance(&composer);
        Email email;
        email.init();
        send({{"active", true}, {"scanner", "S"}, {"serial", "SN-1"}, {"firmware", "8.7"}, {"path", path}});
        GlobalEventDispatcher::instance()->removeAllListeners(&email);
        QCOMPARE(composer.calls.size(), 1);
        QVERIFY(!composer.calls[0].body.contains("attached"));
        // The label without "attached", a space, an empty value, and then the break that starts
        // the next part of the body.
        QVERIFY(composer.calls[0].body.contains("<br/>Logfile: <br/>"));
        QVERIFY(composer.calls[0].attachments.isEmpty());
    }

    void aMailNotShownIsReportedWithWhereItWasSaved()
    {
        MailComposer::setInstance(&composer);
        Email email;
        email.init();
        QStringList failures;
        // Both kinds of failure end up in this list: the path from notShown, and an empty path
        // when the composer is not available.
        GlobalEventDispatcher::instance()->addEventListener(
            GlobalEvent::SEND_EMAIL_FAILED, this, "failed",
            [&failures](GlobalEvent &e) { failures << e.value("path").toString(); });
        send({{"active", false}, {"error", "1"}});
        QVERIFY(failures.isEmpty()); // shown: nothing to say
        Q_EMIT composer.notShown("/docs/support-request.eml");
        QCOMPARE(failures, QStringList{"/docs/support-request.eml"});

        // A device without a mail composer hands the mail nowhere: it says so, with no file.
        composer.available = false;
        send({{"active", false}, {"error", "1"}});
        GlobalEventDispatcher::instance()->removeAllListeners(&email);
        // Still the one call from the first send(): the second request was turned into a failure
        // without reaching compose().
        QCOMPARE(composer.calls.size(), 1);
        QCOMPARE(failures, (QStringList{"/docs/support-request.eml", ""}));
    }

    void nothingHappensWithoutAMailService()
    {

        // No mail service at all: the request is not even subscribed.
        MailComposer::setInstance(nullptr);
        Email none;
        none.init();
        // The dispatcher is shared, so this also fails if an earlier test left a SEND_EMAIL
        // listener behind.
        QVERIFY(!GlobalEventDispatcher::instance()->hasEventListener(GlobalEvent::SEND_EMAIL));
        send({{"active", false}});
    }
};

QTEST_GUILESS_MAIN(TestEmail)
#include "tst_Email.moc"
