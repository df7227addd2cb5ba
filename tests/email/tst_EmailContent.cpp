/*
 * Checks the mail text and the attachment list that EmailContent makes from a request map, with no
 * dispatcher or composer involved. body() gets its texts through a lookup function, here one over
 * a fixed table, so the expected strings do not depend on an installed language bundle. Whether
 * the report is attached reaches body() as a flag, while attachments() works it out from the path,
 * the file and the documents folder. Both tests are driven by tables of rows, and the attachment
 * rows need the real files that their data method creates first.
 */
#include "email/EmailContent.h"

#include <QtTest>

namespace
{
// The labels bring their own line breaks, and body() adds a space and the value: "Error number:"
// with 42 gives "Error number: 42". The firmware label has no colon, hence "Firmware 8.7.2" below.
// The two log file labels are alternatives: one for a mail with the report attached, one for a
// mail without it.
const QHash<QString, QString> kTexts{
    {"INPUT_EMAIL_BODY_START", "Dear Q+V support team,<br/><br/>During the use of the Q+V product a problem "
                               "has occurred, as described below:<br/><br/>"},
    {"INPUT_EMAIL_BODY_ERROR", "Error number:"},
    {"INPUT_EMAIL_BODY_COMMENT", "<br/>Comment:"},
    {"INPUT_EMAIL_BODY_SCANNER", "<br/><br/>Scanner:"},
    {"INPUT_EMAIL_BODY_SERIAL", "<br/>Serial number:"},
    {"INPUT_EMAIL_BODY_FIRMWARE", "<br/>Firmware"},
    {"INPUT_EMAIL_BODY_LOGFILE", "<br/>Logfile: attached"},
    {"INPUT_EMAIL_BODY_NOLOGFILE", "<br/>Logfile:"},
    {"INPUT_EMAIL_BODY_NAME", "<br/><br/><br/>Name:"},
    {"INPUT_EMAIL_BODY_COMPANY", "<br/>Company:"},
    {"INPUT_EMAIL_BODY_CONTACT", "<br/>Contact details:"},
    {"INPUT_EMAIL_BODY_ADVISE", "<br/><br/>Please advise. <br/><br/>Regards,"},
};

// An unknown key gives an empty string, so a key missing from the table shows up as a missing
// label in the comparison.
QString text(const QString &key)
{
    return kTexts.value(key);
}

// No space follows this part: the error label comes directly after the last break.
const QString kStart =
    "Dear Q+V support team,<br/><br/>During the use of the Q+V product a problem has occurred, "
    "as described below:<br/><br/>";
// Name, company and contact details are left blank for the sender to fill in. The space after each
// label stays, and so does the one after "Regards,", so the trailing blank belongs to the expected
// text.
const QString kEnd = "<br/><br/><br/>Name: <br/>Company: <br/>Contact details: <br/><br/>Please advise. "
                     "<br/><br/>Regards, ";

// A request with the scanner fields filled in. The path is the parameter because the rows differ
// in it; an empty one means that no report was asked for.
QVariantMap connected(const QString &path)
{
    return {{"active", true},
            {"scanner", "Scanner 3000"},
            {"serial", "SN-0042"},
            {"firmware", "8.7.2"},
            {"path", path},
            {"error", "42"},
            {"comment", "Fan is loud"}};
}
} // namespace

class TestEmailContent : public QObject
{
    Q_OBJECT

    QTemporaryDir documents;

private Q_SLOTS:
    void body_data()
    {
        QTest::addColumn<QVariantMap>("request");
        QTest::addColumn<bool>("attached");
        QTest::addColumn<QString>("expected");

        const QString scannerLines =
            "<br/><br/>Scanner: Scanner 3000<br/>Serial number: SN-0042<br/>Firmware 8.7.2";
        // Without an active scanner the scanner lines and the log file line are left out entirely,
        // although the request names a path.
        QTest::newRow("not connected, path ignored")
            << QVariantMap{{"active", false},
                           {"path", "/docs/qv/report.log"},
                           {"error", "42"},
                           {"comment", "Fan is loud"}}
            << false << kStart + "Error number: 42<br/>Comment: Fan is loud" + kEnd;
        QTest::newRow("connected without report file")
            << connected("") << false
            << kStart + "Error number: 42<br/>Comment: Fan is loud" + scannerLines + "<br/>Logfile: " + kEnd;
        // The same path as in the next row, but with the flag off: the flag, not the path, decides
        // whether the text says "attached".
        QTest::newRow("connected, report file named but not attached")
            << connected("/docs/qv/report.log") << false
            << kStart + "Error number: 42<br/>Comment: Fan is loud" + scannerLines + "<br/>Logfile: " + kEnd;
        QTest::newRow("connected with report file") << connected("/docs/qv/report.log") << true
                                                    << kStart + "Error number: 42<br/>Comment: Fan is loud" +
                                                           scannerLines + "<br/>Logfile: attached " + kEnd;
        QTest::newRow("empty error and comment keep their labels")
            << QVariantMap{{"active", false}, {"error", ""}, {"comment", ""}} << false
            << kStart + "Error number: <br/>Comment: " + kEnd;
        // A missing "active" counts as false, so an empty request gives the same text as a
        // disconnected one with empty fields.
        QTest::newRow("missing fields read as empty")
            << QVariantMap{} << false << kStart + "Error number: <br/>Comment: " + kEnd;

        // Values are escaped and labels are not: the "<br/>" of the labels stays markup, while
        // "<script>" from the scanner name becomes "&lt;script&gt;" and is shown as plain text.
        QVariantMap hostile = connected("");
        hostile["comment"] = "<img src=x onerror=alert(1)> & \"more\"";
        hostile["scanner"] = "</body><script>";
        QTest::newRow("operator and scanner texts are escaped")
            << hostile << false
            << kStart +
                   "Error number: 42<br/>Comment: &lt;img src=x onerror=alert(1)&gt; &amp; &quot;more&quot;" +
                   "<br/><br/>Scanner: &lt;/body&gt;&lt;script&gt;<br/>Serial number: SN-0042<br/>Firmware "
                   "8.7.2" +
                   "<br/>Logfile: " + kEnd;
    }

    void body()
    {
        QFETCH(QVariantMap, request);
        QFETCH(bool, attached);
        QFETCH(QString, expected);
        QCOMPARE(EmailContent::body(request, text, attached), expected);
    }

    void attachments_data()
    {
        QVERIFY(documents.isValid());
        const QString root = documents.path();
        QDir(root).mkpath("qv");
        QFile report(root + "/qv/report.log");
        QVERIFY(report.open(QIODevice::WriteOnly));
        report.write("log");
        // Closing writes the buffered text out, so the file has its size before a row looks at it.
        report.close();
        QFile empty(root + "/qv/empty.log");
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        // The link itself lies inside the folder and its target outside, so the path text alone
        // does not tell the two apart; the link has to be resolved.
        QFile::link("/etc/hostname", root + "/qv/link.log");

        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("attached");
        QTest::newRow("connected, file in the documents folder") << true << root + "/qv/report.log" << true;
        QTest::newRow("a download that left no file") << true << root + "/qv/missing.log" << false;
        QTest::newRow("a download that left the file empty") << true << root + "/qv/empty.log" << false;
        QTest::newRow("not connected") << false << root + "/qv/report.log" << false;
        QTest::newRow("no report asked for") << true << "" << false;
        QTest::newRow("outside the documents folder") << true << "/etc/passwd" << false;
        // As text this begins with the documents folder, but the first ".." leaves qv and the
        // second leaves the folder itself.
        QTest::newRow("climbing out with ..") << true << root + "/qv/../../etc/passwd" << false;
        QTest::newRow("a sibling folder with the same prefix") << true << root + "-other/report.log" << false;
        QTest::newRow("relative path") << true << "qv/report.log" << false;
        // A directory inside the allowed area is still not a file to attach.
        QTest::newRow("the folder itself") << true << root << false;
        QTest::newRow("link pointing out of the folder") << true << root + "/qv/link.log" << false;
    }

    void attachments()
    {
        QFETCH(bool, active);
        QFETCH(QString, path);
        QFETCH(bool, attached);
        const auto list =
            EmailContent::attachments(QVariantMap{{"active", active}, {"path", path}}, documents.path());
        // A wrong count ends the test here, so list[0] below is read only when there is an entry.
        // The path must come back exactly as it was given.
        QCOMPARE(list.size(), attached ? 1 : 0);
        if (attached) {
            QCOMPARE(list[0].path, path);
            QCOMPARE(list[0].text, QString("report"));
        }
    }
};

QTEST_GUILESS_MAIN(TestEmailContent)
#include "tst_EmailContent.moc"
