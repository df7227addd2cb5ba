/*
 * Checks the text bundles that ship with the app, one for each locale. bundleBytes() reads a file
 * unchanged; the first test looks at the raw bytes for encoding and repeated lines, then hands
 * them to parseBundle() and checks the table of keys and texts. The key list, the locale list and
 * the comma-separated texts depend on each other: the position of a locale in kLocales is also the
 * position of its language name in the bundles. The second test compares English texts word for
 * word with the ones written here. A change to a bundle therefore often needs a change in this
 * code too.
 */
#include "locale/BundleReader.h"
#include "locale/LocalePackage.h"

#include <QStringDecoder>
#include <QtTest>

namespace
{
// Every key the app asks for.
const QStringList kKeys = {
    "INPUT_EMAIL_BODY_ADVISE",
    "INPUT_EMAIL_BODY_COMMENT",
    "INPUT_EMAIL_BODY_COMPANY",
    "INPUT_EMAIL_BODY_CONTACT",
    "INPUT_EMAIL_BODY_ERROR",
    "INPUT_EMAIL_BODY_FIRMWARE",
    "INPUT_EMAIL_BODY_LOGFILE",
    "INPUT_EMAIL_BODY_NAME",
    "INPUT_EMAIL_BODY_NOLOGFILE",
    "INPUT_EMAIL_BODY_SCANNER",
    "INPUT_EMAIL_BODY_SERIAL",
    "INPUT_EMAIL_BODY_START",
    "INPUT_EMAIL_BODY_SUBJECT",
    "INPUT_IMPRESSUM",
    "LABEL_BTN_OK",
    "LABEL_BTN_SEND_REPORT",
    "LABEL_BUGREPORT",
    "LABEL_BUG_CALL_NUMBER",
    "LABEL_BUG_CALL_SUPPORT",
    "LABEL_BUG_COMMENT",
    "LABEL_BUG_ERROR",
    "LABEL_BUG_ERROR_NUMBER",
    "LABEL_BUG_FOUND",
    "LABEL_BUG_LOGFILE",
    "LABEL_BUG_SEND_REPORT",
    "LABEL_BUG_TITLE",
    "LABEL_BUG_YOUR_COMMENT",
    "LABEL_DATAMANAGER",
    "LABEL_DATAMANAGER_DIALOG_HEADLINE_SCAN",
    "LABEL_DATAMANAGER_DIALOG_OPEN_SCAN",
    "LABEL_DIALOG_LABELNAME_INPUT",
    "LABEL_DIALOG_LABELPROMPT_INPUT",
    "LABEL_FIRMWARE_UPDATE",
    "LABEL_FOOT_SHORT",
    "LABEL_HELP",
    "LABEL_IMPRINT",
    "LABEL_MAIN_ABORTED",
    "LABEL_MAIN_AVAILABLE",
    "LABEL_MAIN_CONNECTED",
    "LABEL_MAIN_CONNECTION_FAILED",
    "LABEL_MAIN_CONNECTION_RUNNING",
    "LABEL_MAIN_IGNORED",
    "LABEL_MAIN_INFO",
    "LABEL_MAIN_PAUSED",
    "LABEL_MAIN_PROGRESS",
    "LABEL_MAIN_READY",
    "LABEL_MAIN_SERIAL",
    "LABEL_MAIN_STEP",
    "LABEL_MAIN_WAIT",
    "LABEL_METER_SHORT",
    "LABEL_NAVIGATION",
    "LABEL_SCANNER",
    "LABEL_SCAN_SETTINGS",
    "LABEL_SCAN_SETTINGS_ADD",
    "LABEL_SCAN_SETTINGS_ADDITIONAL",
    "LABEL_SCAN_SETTINGS_BASIC",
    "LABEL_SCAN_SETTINGS_CAMERA",
    "LABEL_SCAN_SETTINGS_CHECK",
    "LABEL_SCAN_SETTINGS_COMMENT",
    "LABEL_SCAN_SETTINGS_COMPENSATOR",
    "LABEL_SCAN_SETTINGS_DESTINATION",
    "LABEL_SCAN_SETTINGS_FILENAME",
    "LABEL_SCAN_SETTINGS_FOLDER_PROMPT",
    "LABEL_SCAN_SETTINGS_LEVEL",
    "LABEL_SCAN_SETTINGS_NOFILEPATH",
    "LABEL_SCAN_SETTINGS_NOFOLDERPATH",
    "LABEL_SCAN_SETTINGS_NOPROJECTPATH",
    "LABEL_SCAN_SETTINGS_OPERATOR",
    "LABEL_SCAN_SETTINGS_PATH",
    "LABEL_SCAN_SETTINGS_POSITION",
    "LABEL_SCAN_SETTINGS_PROJECT",
    "LABEL_SCAN_SETTINGS_PROJECT_PROMPT",
    "LABEL_SCAN_SETTINGS_QUALITY",
    "LABEL_SCAN_SETTINGS_QUALITY_HIGH",
    "LABEL_SCAN_SETTINGS_QUALITY_LOW",
    "LABEL_SCAN_SETTINGS_QUALITY_NORMAL",
    "LABEL_SCAN_SETTINGS_QUALITY_PREMIUM",
    "LABEL_SCAN_SETTINGS_RESOLUTION",
    "LABEL_SCAN_SETTINGS_SUBSCAN",
    "LABEL_SCAN_SETTINGS_THERMOCAMERA",
    "LABEL_SETTINGS",
    "LABEL_SETTINGS_BTN",
    "LABEL_SETTINGS_DATE",
    "LABEL_SETTINGS_HEADLINE_DATE_TIME",
    "LABEL_SETTINGS_LANGUAGE",
    "LABEL_SETTINGS_LANGUAGE_AVAILABLE",
    "LABEL_SETTINGS_LANGUAGE_CURRENT",
    "LABEL_SETTINGS_SAVED",
    "LABEL_SETTINGS_TEMPERATURE",
    "LABEL_SETTINGS_TIME",
    "LABEL_SETTINGS_UNIT",
    "LABEL_STATUS_BATTERY",
    "LABEL_STATUS_DEVICE",
    "LABEL_STATUS_MEMORY",
    "LABEL_STATUS_POWER",
    "LABEL_SUPPORT_CAMERA_EXTEYE",
    "LABEL_SUPPORT_CAMERA_OFF",
    "LABEL_SUPPORT_CAMERA_PEYE",
    "LABEL_SUPPORT_CAMERA_XEYE",
    "LABEL_SUPPORT_CAMERA_XEYE_GLOWFILL",
    "LABEL_SUPPORT_DISK_INTERN",
    "LABEL_SUPPORT_DISK_USB1",
    "LABEL_SUPPORT_DISK_USB2",
    "LABEL_SUPPORT_THERMOCAMERA_C",
    "LABEL_SUPPORT_THERMOCAMERA_F",
    "LABEL_VIEW360",
    "LABEL_VIEWFLAT",
    "LABEL_YARDS_SHORT",
    "MSG_BOTTOM_RIGHT_CORNER",
    "MSG_CALL_FAILED",
    "MSG_CONNECTION_CLOSED",
    "MSG_DELETE_LABEL",
    "MSG_DOWNLOAD_ERROR",
    "MSG_EMPTY_NAMEFIELD",
    "MSG_FIRST_POINT",
    "MSG_FOLDER_EMPTY",
    "MSG_FOLDER_FAILED",
    "MSG_HELP_UNAVAILABLE",
    "MSG_LABEL_LOADED",
    "MSG_MAIL_NOT_OPENED",
    "MSG_MAIL_NOT_SAVED",
    "MSG_NAME_UNUSABLE",
    "MSG_NEXT_POINT",
    "MSG_NOTHING_SCAN",
    "MSG_NO_PICTURE",
    "MSG_PLACE_LABEL",
    "MSG_PLEASE_WAIT",
    "MSG_POINT_INVALID",
    "MSG_REBOOT_APP",
    "MSG_REBOOT_SCANNER_DATE",
    "MSG_TOP_LEFT_CORNER",
};

// The order counts: it must be that of the names in LABEL_SETTINGS_LANGUAGE_AVAILABLE. it_IT is at
// index 2 here, as Italiano is there. A new locale needs its name at the same position in that
// text, in each bundle.
const QStringList kLocales = {"en_US", "de_DE", "it_IT", "es_ES", "ru_RU"};
// Texts that hold several entries parted by commas. A translator may change the words but not the
// number of entries, so a comma inside a translated entry breaks the list.
const QStringList kCommaLists = {"LABEL_SUPPORT_CAMERA_PEYE", "LABEL_SUPPORT_THERMOCAMERA_C",
                                 "LABEL_SUPPORT_THERMOCAMERA_F", "LABEL_SETTINGS_LANGUAGE_AVAILABLE"};

// Returns an empty array when the file can't be opened. The caller needs no separate check for
// that, because an empty array fails the test for the byte-order mark.
QByteArray bundleBytes(const QString &locale)
{
    // Opened without QIODevice::Text, so line ends are not converted and the checks see the bytes
    // as they ship.
    QFile file(LocalePackage::bundleRoot() + "/" + locale + "/qv_localization.txt");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// Two data-driven tests: one holds each bundle to the common rules, the other pins the English
// wording. A key without a row in the second is still covered by the first, which wants it present
// and not empty.
class TestShippedBundles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One row for each locale, named after it, so a failure tells which bundle is wrong and the
    // other bundles are still checked.
    void everyBundleFollowsTheRules_data()
    {
        QTest::addColumn<QString>("locale");
        for (const QString &locale : kLocales)
            QTest::newRow(qPrintable(locale)) << locale;
    }
    // Goes from the raw bytes to the parsed table. The order matters for reading a failure: a bad
    // encoding or a missing key is reported first, before the checks of single texts, which would
    // fail as a result of it.
    void everyBundleFollowsTheRules()
    {
        QFETCH(QString, locale);
        const QByteArray bytes = bundleBytes(locale);
        // These three bytes are U+FEFF in UTF-8. A missing or unreadable file fails here too,
        // since bundleBytes() then gives nothing.
        QVERIFY2(bytes.startsWith("\xEF\xBB\xBF"), "bundle starts with a UTF-8 byte-order mark");
        QStringDecoder utf8(QStringDecoder::Utf8);
        // The decoder does its work only when its result is turned into a QString, so the type
        // must be spelled out. With auto, hasError() would be asked before a byte was decoded.
        const QString decoded = utf8(bytes);
        // Decoding does not stop at invalid bytes but puts replacement characters in their place,
        // so a broken file would pass unnoticed without asking for the error.
        QVERIFY2(!utf8.hasError() && !decoded.isEmpty(), "bundle is valid UTF-8");
        // This line occurs twice in each bundle, which only the raw bytes show, as the table holds
        // the key once. The line break in front and the "=" behind keep
        // LABEL_SCAN_SETTINGS_PROJECT_PROMPT and longer names that end alike from being counted.
        QCOMPARE(bytes.count("\nLABEL_SCAN_SETTINGS_PROJECT="), 2);

        const auto table = parseBundle(bytes);
        // The reference for the number of entries in the comma lists. For en_US itself that
        // comparison is true by nature.
        const auto english = parseBundle(bundleBytes("en_US"));
        // These three bundles have no LABEL_FIRMWARE_UPDATE. The key is taken out of their
        // expected list, so adding it to one of them fails the test until the locale is removed
        // here.
        const bool lacksFirmwareText = QStringList{"es_ES", "it_IT", "ru_RU"}.contains(locale);

        // A copy, because kKeys is const and the next row needs the whole list again.
        QStringList expectedKeys = kKeys;
        if (lacksFirmwareText)
            expectedKeys.removeOne("LABEL_FIRMWARE_UPDATE");
        QStringList keys = table.keys();
        // Both lists are sorted, so the order of lines in the bundle and of keys in kKeys doesn't
        // matter. The comparison is exact: a key too many fails just like one that is missing.
        keys.sort();
        expectedKeys.sort();
        QCOMPARE(keys, expectedKeys);

        // The English camera list has four entries, for example, so each translation must split
        // into four as well. The message names the key, since the loop covers several.
        for (const QString &key : kCommaLists)
            QVERIFY2(table.value(key).split(',').size() == english.value(key).split(',').size(),
                     qPrintable(key));
        // The list of languages is not translated: each name stands in its own language, and the
        // text is the same in each bundle.
        QCOMPARE(table.value("LABEL_SETTINGS_LANGUAGE_AVAILABLE"),
                 QString::fromUtf8("English,Deutsch,Italiano,Español,Pусский"));
        // Ties the two texts and kLocales together. For de_DE the current language must be the
        // entry at index 1, "Deutsch", as de_DE is at index 1 in kLocales. A name spelled
        // differently gives -1 and fails, because a locale from the rows is always found.
        QCOMPARE(table.value("LABEL_SETTINGS_LANGUAGE_AVAILABLE")
                     .split(',')
                     .indexOf(table.value("LABEL_SETTINGS_LANGUAGE_CURRENT")),
                 kLocales.indexOf(locale));
        // Only the beginning is fixed, up to the plus sign of the international form; the number
        // itself may differ from bundle to bundle.
        QVERIFY(table.value("LABEL_BUG_CALL_NUMBER").startsWith("tel: +"));
        // Line breaks are written as markup inside the text. This checks that they are still there
        // after parsing, with at least one blank line.
        QVERIFY(table.value("INPUT_IMPRESSUM").contains("<br/><br/>"));
        // An entry may be present with nothing after the "=", which the comparison of keys can't
        // see.
        for (const QString &key : table.keys())
            QVERIFY2(!table.value(key).isEmpty(), qPrintable(key));
    }

    // One row for each pinned text, named after its key so that a failure names the entry. Not
    // each key has a row: LABEL_BTN_OK, for example, is checked only by the rules above.
    void englishTextsAreTheQuotedOnes_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        // The breaks at the start and the space before the second pair belong to the text. The
        // comparison is exact, so white space and markup count as much as words.
        QTest::newRow("INPUT_EMAIL_BODY_ADVISE")
            << QString("INPUT_EMAIL_BODY_ADVISE")
            << QString::fromUtf8("<br/><br/>Please advise. <br/><br/>Regards,");
        QTest::newRow("INPUT_EMAIL_BODY_COMMENT")
            << QString("INPUT_EMAIL_BODY_COMMENT") << QString::fromUtf8("<br/>Comment:");
        QTest::newRow("INPUT_EMAIL_BODY_COMPANY")
            << QString("INPUT_EMAIL_BODY_COMPANY") << QString::fromUtf8("<br/>Company:");
        QTest::newRow("INPUT_EMAIL_BODY_CONTACT")
            << QString("INPUT_EMAIL_BODY_CONTACT") << QString::fromUtf8("<br/>Contact details:");
        // Has no break in front, unlike the lines around it. The breaks are part of each text and
        // are not added by a common rule.
        QTest::newRow("INPUT_EMAIL_BODY_ERROR")
            << QString("INPUT_EMAIL_BODY_ERROR") << QString::fromUtf8("Error number:");
        QTest::newRow("INPUT_EMAIL_BODY_FIRMWARE")
            << QString("INPUT_EMAIL_BODY_FIRMWARE") << QString::fromUtf8("<br/>Firmware");
        // There are two texts for the log file line: this one says that it is attached, while the
        // one under INPUT_EMAIL_BODY_NOLOGFILE ends at the colon.
        QTest::newRow("INPUT_EMAIL_BODY_LOGFILE")
            << QString("INPUT_EMAIL_BODY_LOGFILE") << QString::fromUtf8("<br/>Logfile: attached");
        QTest::newRow("INPUT_EMAIL_BODY_NAME")
            << QString("INPUT_EMAIL_BODY_NAME") << QString::fromUtf8("<br/><br/><br/>Name:");
        QTest::newRow("INPUT_EMAIL_BODY_NOLOGFILE")
            << QString("INPUT_EMAIL_BODY_NOLOGFILE") << QString::fromUtf8("<br/>Logfile:");
        QTest::newRow("INPUT_EMAIL_BODY_SCANNER")
            << QString("INPUT_EMAIL_BODY_SCANNER") << QString::fromUtf8("<br/><br/>Scanner:");
        QTest::newRow("INPUT_EMAIL_BODY_SERIAL")
            << QString("INPUT_EMAIL_BODY_SERIAL") << QString::fromUtf8("<br/>Serial number:");
        // The two literals are joined by the compiler into one text. The space at the end of the
        // first is needed, or "a" and "problem" would run together.
        QTest::newRow("INPUT_EMAIL_BODY_START")
            << QString("INPUT_EMAIL_BODY_START")
            << QString::fromUtf8("Dear Q+V support team,<br/><br/>During the use of the Q+V product a "
                                 "problem has occurred, as described below:<br/><br/>");
        QTest::newRow("INPUT_EMAIL_BODY_SUBJECT")
            << QString("INPUT_EMAIL_BODY_SUBJECT")
            << QString::fromUtf8("Q+V Scan App - Support Request / Bug Report");
        // Lower case on purpose of the comparison: QCOMPARE on strings takes "Send report" for a
        // different text.
        QTest::newRow("LABEL_BTN_SEND_REPORT")
            << QString("LABEL_BTN_SEND_REPORT") << QString::fromUtf8("send report");
        QTest::newRow("LABEL_BUGREPORT") << QString("LABEL_BUGREPORT") << QString::fromUtf8("Error Report");
        QTest::newRow("LABEL_BUG_LOGFILE")
            << QString("LABEL_BUG_LOGFILE") << QString::fromUtf8("Add logfile");
        QTest::newRow("LABEL_DATAMANAGER")
            << QString("LABEL_DATAMANAGER") << QString::fromUtf8("Data Manager");
        QTest::newRow("LABEL_DATAMANAGER_DIALOG_HEADLINE_SCAN")
            << QString("LABEL_DATAMANAGER_DIALOG_HEADLINE_SCAN") << QString::fromUtf8("Scan");
        QTest::newRow("LABEL_DATAMANAGER_DIALOG_OPEN_SCAN")
            << QString("LABEL_DATAMANAGER_DIALOG_OPEN_SCAN") << QString::fromUtf8("Open scan in:");
        QTest::newRow("LABEL_DIALOG_LABELNAME_INPUT")
            << QString("LABEL_DIALOG_LABELNAME_INPUT") << QString::fromUtf8("Label");
        QTest::newRow("LABEL_DIALOG_LABELPROMPT_INPUT")
            << QString("LABEL_DIALOG_LABELPROMPT_INPUT") << QString::fromUtf8("Text");
        // The text itself contains an "=", so the parser must not cut the value there: only the
        // first one parts key and text. It is also the key that the Spanish, Italian and Russian
        // bundles lack.
        QTest::newRow("LABEL_FIRMWARE_UPDATE")
            << QString("LABEL_FIRMWARE_UPDATE") << QString::fromUtf8("Please install a firmware >= 8.7.");
        QTest::newRow("LABEL_FOOT_SHORT") << QString("LABEL_FOOT_SHORT") << QString::fromUtf8("ft");
        QTest::newRow("LABEL_HELP") << QString("LABEL_HELP") << QString::fromUtf8("Help");
        QTest::newRow("LABEL_IMPRINT") << QString("LABEL_IMPRINT") << QString::fromUtf8("Imprint");
        QTest::newRow("LABEL_MAIN_ABORTED")
            << QString("LABEL_MAIN_ABORTED") << QString::fromUtf8("Scan aborted");
        QTest::newRow("LABEL_MAIN_AVAILABLE")
            << QString("LABEL_MAIN_AVAILABLE") << QString::fromUtf8("Scan is available");
        QTest::newRow("LABEL_MAIN_CONNECTED")
            << QString("LABEL_MAIN_CONNECTED") << QString::fromUtf8("connected");
        QTest::newRow("LABEL_MAIN_CONNECTION_FAILED")
            << QString("LABEL_MAIN_CONNECTION_FAILED") << QString::fromUtf8("No connection to scanner");
        // The full stop belongs to the text. Some messages end with one and others don't, and each
        // row fixes which.
        QTest::newRow("LABEL_MAIN_CONNECTION_RUNNING")
            << QString("LABEL_MAIN_CONNECTION_RUNNING")
            << QString::fromUtf8("Connection will be established.");
        QTest::newRow("LABEL_MAIN_IGNORED") << QString("LABEL_MAIN_IGNORED") << QString::fromUtf8("Ignored");
        // The colon is part of the text here as well as in LABEL_MAIN_STEP, so code that shows it
        // must not add another.
        QTest::newRow("LABEL_MAIN_INFO") << QString("LABEL_MAIN_INFO") << QString::fromUtf8("Info:");
        QTest::newRow("LABEL_MAIN_PAUSED")
            << QString("LABEL_MAIN_PAUSED") << QString::fromUtf8("Scan paused");
        QTest::newRow("LABEL_MAIN_PROGRESS")
            << QString("LABEL_MAIN_PROGRESS") << QString::fromUtf8("Scan in progress");
        QTest::newRow("LABEL_MAIN_READY")
            << QString("LABEL_MAIN_READY") << QString::fromUtf8("Scanner is ready");
        QTest::newRow("LABEL_MAIN_SERIAL") << QString("LABEL_MAIN_SERIAL") << QString::fromUtf8("Serial No.");
        QTest::newRow("LABEL_MAIN_STEP") << QString("LABEL_MAIN_STEP") << QString::fromUtf8("Step:");
        // MSG_PLEASE_WAIT has the same English words under a key of its own, so a change of one
        // row does not change the other.
        QTest::newRow("LABEL_MAIN_WAIT") << QString("LABEL_MAIN_WAIT") << QString::fromUtf8("Please wait");
        QTest::newRow("LABEL_METER_SHORT") << QString("LABEL_METER_SHORT") << QString::fromUtf8("m");
        QTest::newRow("LABEL_NAVIGATION") << QString("LABEL_NAVIGATION") << QString::fromUtf8("Navigation");
        QTest::newRow("LABEL_SCANNER") << QString("LABEL_SCANNER") << QString::fromUtf8("Scanner");
        QTest::newRow("LABEL_SCAN_SETTINGS")
            << QString("LABEL_SCAN_SETTINGS") << QString::fromUtf8("Scan Settings");
        QTest::newRow("LABEL_SCAN_SETTINGS_ADD")
            << QString("LABEL_SCAN_SETTINGS_ADD") << QString::fromUtf8("Add");
        QTest::newRow("LABEL_SCAN_SETTINGS_ADDITIONAL")
            << QString("LABEL_SCAN_SETTINGS_ADDITIONAL") << QString::fromUtf8("Additional");
        QTest::newRow("LABEL_SCAN_SETTINGS_BASIC")
            << QString("LABEL_SCAN_SETTINGS_BASIC") << QString::fromUtf8("Basic");
        QTest::newRow("LABEL_SCAN_SETTINGS_CAMERA")
            << QString("LABEL_SCAN_SETTINGS_CAMERA") << QString::fromUtf8("Camera");
        QTest::newRow("LABEL_SCAN_SETTINGS_COMMENT")
            << QString("LABEL_SCAN_SETTINGS_COMMENT") << QString::fromUtf8("Comment");
        QTest::newRow("LABEL_SCAN_SETTINGS_COMPENSATOR")
            << QString("LABEL_SCAN_SETTINGS_COMPENSATOR") << QString::fromUtf8("Compensator");
        QTest::newRow("LABEL_SCAN_SETTINGS_DESTINATION")
            << QString("LABEL_SCAN_SETTINGS_DESTINATION") << QString::fromUtf8("Destination");
        QTest::newRow("LABEL_SCAN_SETTINGS_FILENAME")
            << QString("LABEL_SCAN_SETTINGS_FILENAME") << QString::fromUtf8("Filename");
        QTest::newRow("LABEL_SCAN_SETTINGS_FOLDER_PROMPT")
            << QString("LABEL_SCAN_SETTINGS_FOLDER_PROMPT") << QString::fromUtf8("Root folder");
        QTest::newRow("LABEL_SCAN_SETTINGS_LEVEL")
            << QString("LABEL_SCAN_SETTINGS_LEVEL") << QString::fromUtf8("Level");
        QTest::newRow("LABEL_SCAN_SETTINGS_NOFILEPATH")
            << QString("LABEL_SCAN_SETTINGS_NOFILEPATH") << QString::fromUtf8("No file in this path");
        QTest::newRow("LABEL_SCAN_SETTINGS_NOFOLDERPATH")
            << QString("LABEL_SCAN_SETTINGS_NOFOLDERPATH") << QString::fromUtf8("No folder in this path");
        QTest::newRow("LABEL_SCAN_SETTINGS_NOPROJECTPATH")
            << QString("LABEL_SCAN_SETTINGS_NOPROJECTPATH") << QString::fromUtf8("No project in this path");
        QTest::newRow("LABEL_SCAN_SETTINGS_OPERATOR")
            << QString("LABEL_SCAN_SETTINGS_OPERATOR") << QString::fromUtf8("Operator");
        QTest::newRow("LABEL_SCAN_SETTINGS_PATH")
            << QString("LABEL_SCAN_SETTINGS_PATH") << QString::fromUtf8("Path");
        QTest::newRow("LABEL_SCAN_SETTINGS_POSITION")
            << QString("LABEL_SCAN_SETTINGS_POSITION") << QString::fromUtf8("Scan Pos.");
        // The key whose line stands twice in the file. The table must still give this one text for
        // it, whichever of the two lines the parser keeps.
        QTest::newRow("LABEL_SCAN_SETTINGS_PROJECT")
            << QString("LABEL_SCAN_SETTINGS_PROJECT") << QString::fromUtf8("Project");
        // Starts with the whole name of the key above, so looking up a key must compare it to its
        // end and not only its beginning.
        QTest::newRow("LABEL_SCAN_SETTINGS_PROJECT_PROMPT")
            << QString("LABEL_SCAN_SETTINGS_PROJECT_PROMPT") << QString::fromUtf8("Projectname");
        QTest::newRow("LABEL_SCAN_SETTINGS_QUALITY")
            << QString("LABEL_SCAN_SETTINGS_QUALITY") << QString::fromUtf8("Quality");
        QTest::newRow("LABEL_SCAN_SETTINGS_QUALITY_HIGH")
            << QString("LABEL_SCAN_SETTINGS_QUALITY_HIGH") << QString::fromUtf8("High");
        QTest::newRow("LABEL_SCAN_SETTINGS_QUALITY_LOW")
            << QString("LABEL_SCAN_SETTINGS_QUALITY_LOW") << QString::fromUtf8("Low");
        QTest::newRow("LABEL_SCAN_SETTINGS_QUALITY_NORMAL")
            << QString("LABEL_SCAN_SETTINGS_QUALITY_NORMAL") << QString::fromUtf8("Normal");
        QTest::newRow("LABEL_SCAN_SETTINGS_QUALITY_PREMIUM")
            << QString("LABEL_SCAN_SETTINGS_QUALITY_PREMIUM") << QString::fromUtf8("Premium");
        QTest::newRow("LABEL_SCAN_SETTINGS_RESOLUTION")
            << QString("LABEL_SCAN_SETTINGS_RESOLUTION") << QString::fromUtf8("Resolution");
        QTest::newRow("LABEL_SCAN_SETTINGS_SUBSCAN")
            << QString("LABEL_SCAN_SETTINGS_SUBSCAN") << QString::fromUtf8("Subscan");
        QTest::newRow("LABEL_SCAN_SETTINGS_THERMOCAMERA")
            << QString("LABEL_SCAN_SETTINGS_THERMOCAMERA") << QString::fromUtf8("Thermal Camera");
        QTest::newRow("LABEL_SETTINGS") << QString("LABEL_SETTINGS") << QString::fromUtf8("Settings");
        // The same text that the rules test expects in each bundle, so a new language has to be
        // added in both places.
        QTest::newRow("LABEL_SETTINGS_LANGUAGE_AVAILABLE")
            << QString("LABEL_SETTINGS_LANGUAGE_AVAILABLE")
            << QString::fromUtf8("English,Deutsch,Italiano,Español,Pусский");
        // The entry at index 0 of the list above, matching en_US at index 0 in kLocales.
        QTest::newRow("LABEL_SETTINGS_LANGUAGE_CURRENT")
            << QString("LABEL_SETTINGS_LANGUAGE_CURRENT") << QString::fromUtf8("English");
        QTest::newRow("LABEL_SETTINGS_SAVED")
            << QString("LABEL_SETTINGS_SAVED") << QString::fromUtf8("Settings saved");
        QTest::newRow("LABEL_STATUS_BATTERY")
            << QString("LABEL_STATUS_BATTERY") << QString::fromUtf8("Battery");
        QTest::newRow("LABEL_STATUS_DEVICE") << QString("LABEL_STATUS_DEVICE") << QString::fromUtf8("Device");
        QTest::newRow("LABEL_STATUS_MEMORY") << QString("LABEL_STATUS_MEMORY") << QString::fromUtf8("Memory");
        QTest::newRow("LABEL_STATUS_POWER")
            << QString("LABEL_STATUS_POWER") << QString::fromUtf8("Power Supply");
        QTest::newRow("LABEL_SUPPORT_CAMERA_OFF")
            << QString("LABEL_SUPPORT_CAMERA_OFF") << QString::fromUtf8("Off");
        // Four entries with no space after the commas. split() does not trim, so a space put there
        // would become part of the next entry.
        QTest::newRow("LABEL_SUPPORT_CAMERA_PEYE")
            << QString("LABEL_SUPPORT_CAMERA_PEYE")
            << QString::fromUtf8("P-eye Dark,P-eye Normal,P-eye Bright,P-eye Sun");
        QTest::newRow("LABEL_SUPPORT_DISK_INTERN")
            << QString("LABEL_SUPPORT_DISK_INTERN") << QString::fromUtf8("Intern");
        QTest::newRow("LABEL_SUPPORT_DISK_USB1")
            << QString("LABEL_SUPPORT_DISK_USB1") << QString::fromUtf8("USB P1");
        QTest::newRow("LABEL_SUPPORT_DISK_USB2")
            << QString("LABEL_SUPPORT_DISK_USB2") << QString::fromUtf8("USB P2");
        // Four entries again, the first for switched off. The degree sign takes two bytes in
        // UTF-8, which is why the text is built with fromUtf8() and this source must stay UTF-8.
        QTest::newRow("LABEL_SUPPORT_THERMOCAMERA_C")
            << QString("LABEL_SUPPORT_THERMOCAMERA_C")
            << QString::fromUtf8("Off,-20°C to 100°C,0°C to 250°C,150°C to 900°C");
        // The same ranges in the same order as the Celsius list: -20°C is -4°F, 100°C is 212°F,
        // and 900°C is 900 * 1.8 + 32 = 1652°F. An entry added to or moved in one list needs the
        // same change in the other.
        QTest::newRow("LABEL_SUPPORT_THERMOCAMERA_F")
            << QString("LABEL_SUPPORT_THERMOCAMERA_F")
            << QString::fromUtf8("Off,-4°F to 212°F,32°F to 482°F,302°F to 1652°F");
        QTest::newRow("LABEL_VIEW360") << QString("LABEL_VIEW360") << QString::fromUtf8("Bubble View");
        QTest::newRow("LABEL_VIEWFLAT") << QString("LABEL_VIEWFLAT") << QString::fromUtf8("Flat View");
        QTest::newRow("LABEL_YARDS_SHORT") << QString("LABEL_YARDS_SHORT") << QString::fromUtf8("yd");
        // Ends with a full stop, while the matching text for the top left corner has none; the
        // rows keep that difference.
        QTest::newRow("MSG_BOTTOM_RIGHT_CORNER")
            << QString("MSG_BOTTOM_RIGHT_CORNER") << QString::fromUtf8("Choose bottom right corner.");
        QTest::newRow("MSG_CONNECTION_CLOSED")
            << QString("MSG_CONNECTION_CLOSED") << QString::fromUtf8("Connection lost");
        QTest::newRow("MSG_DOWNLOAD_ERROR")
            << QString("MSG_DOWNLOAD_ERROR") << QString::fromUtf8("Download error");
        // Has a comma but is a plain sentence. Its key is not in kCommaLists, so a translation is
        // free to use more commas or none.
        QTest::newRow("MSG_EMPTY_NAMEFIELD")
            << QString("MSG_EMPTY_NAMEFIELD") << QString::fromUtf8("Textfield empty, please repeat.");
        QTest::newRow("MSG_FIRST_POINT")
            << QString("MSG_FIRST_POINT") << QString::fromUtf8("Choose first point");
        QTest::newRow("MSG_FOLDER_EMPTY")
            << QString("MSG_FOLDER_EMPTY") << QString::fromUtf8("Folder is empty");
        QTest::newRow("MSG_LABEL_LOADED")
            << QString("MSG_LABEL_LOADED") << QString::fromUtf8("Labels loaded");
        QTest::newRow("MSG_NEXT_POINT")
            << QString("MSG_NEXT_POINT") << QString::fromUtf8("Ready for next point");
        QTest::newRow("MSG_NOTHING_SCAN")
            << QString("MSG_NOTHING_SCAN") << QString::fromUtf8("Nothing to scan");
        QTest::newRow("MSG_NO_PICTURE")
            << QString("MSG_NO_PICTURE") << QString::fromUtf8("There is no picture available");
        QTest::newRow("MSG_PLACE_LABEL")
            << QString("MSG_PLACE_LABEL") << QString::fromUtf8("Place your label");
        QTest::newRow("MSG_PLEASE_WAIT") << QString("MSG_PLEASE_WAIT") << QString::fromUtf8("Please wait");
        QTest::newRow("MSG_POINT_INVALID")
            << QString("MSG_POINT_INVALID") << QString::fromUtf8("Invalid point. Please pick again.");
        QTest::newRow("MSG_REBOOT_APP")
            << QString("MSG_REBOOT_APP") << QString::fromUtf8("Please reboot app.");
        QTest::newRow("MSG_REBOOT_SCANNER_DATE")
            << QString("MSG_REBOOT_SCANNER_DATE") << QString::fromUtf8("Please reboot your scanner.");
        QTest::newRow("MSG_TOP_LEFT_CORNER")
            << QString("MSG_TOP_LEFT_CORNER") << QString::fromUtf8("Choose top left corner");
    }
    // A key missing from the bundle gives an empty string. That fails as well, since none of the
    // expected texts is empty.
    void englishTextsAreTheQuotedOnes()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        // Static, so the English bundle is read and parsed once for all rows. QtTest calls this
        // method anew for each row, and the file doesn't change in between.
        static const auto english = parseBundle(bundleBytes("en_US"));
        QCOMPARE(english.value(key), text);
    }
};

// Needs no windows or fonts, so it runs with a plain QCoreApplication and without a display.
QTEST_GUILESS_MAIN(TestShippedBundles)
#include "tst_ShippedBundles.moc"
