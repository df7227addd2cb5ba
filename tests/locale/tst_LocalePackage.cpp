/*
 * Drives LocalePackage and localeController against small bundle files written for each test and
 * checks which text a key yields. A test writes files into the folder made by init, requests them,
 * lets the event loop turn until the completion arrives, and then looks keys up. The bundle root,
 * DynamicConfig, the key-value file and the event dispatcher are shared by the whole process, so
 * init puts them in a known state and cleanup detaches what the test added.
 */
#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "locale/LocalePackage.h"
#include "locale/LocaleText.h"
#include "locale/localeController.h"
#include "platform/KeyValueStore.h"
#include "support/BundleFolder.h"

#include <QtTest>

#include <memory>
#include <optional>

class TestLocalePackage : public QObject
{
    Q_OBJECT

    std::unique_ptr<BundleFolder> _folder;
    int _completions = 0;
    // Set from inside the completion event: true when the package could already be found in
    // DynamicConfig at that moment, so listeners may read texts at once.
    bool _packageParkedFirst = false;

    QList<LocalePackage::BundleRequest> allFive() const
    {
        QList<LocalePackage::BundleRequest> files;
        for (const QString &locale : localeController::SUPPORTED_LOCALES)
            files.append({locale, "qv_localization"});
        return files;
    }

    // Reads the given requests into a package and waits for the completion.
    std::optional<bool> load(LocalePackage &package, const QList<LocalePackage::BundleRequest> &files)
    {
        // Stays empty until the callback runs, which keeps a timeout (nullopt) apart from a
        // completion that reported missing files (false).
        std::optional<bool> result;
        package.requestBundles(files, [&result](bool allRead) { result = allRead; });
        if (!QTest::qWaitFor([&] { return result.has_value(); }, 2000))
            return std::nullopt;
        return result;
    }

private Q_SLOTS:
    void init()
    {
        _folder = std::make_unique<BundleFolder>();
        LocalePackage::setBundleRoot(_folder->path());
        DynamicConfig::instance()->resetForTests();
        QFile::remove(KeyValueStore::filePath());
        _completions = 0;
        _packageParkedFirst = false;
        GlobalEventDispatcher::instance()->addEventListener(
            GlobalEvent::LANGUAGE_PACKAGE_LOAD_COMPLETE, this, "count", [this](GlobalEvent &) {
                ++_completions;
                _packageParkedFirst = qobject_cast<LocalePackage *>(
                                          DynamicConfig::instance()->object("localePackage")) != nullptr;
            });
    }
    void cleanup()
    {
        // The listener captures this and the dispatcher outlives the test, so it is taken off
        // before the next init adds it again.
        GlobalEventDispatcher::instance()->removeAllListeners(this);
        LocalePackage::setBundleRoot(QString());
    }

    void lookupWalksTheChain_data()
    {
        QTest::addColumn<QStringList>("chain");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("chosen locale has it") << QStringList{"de_DE", "en_US"} << "LABEL_HELP"
                                              << "Hilfe";
        QTest::newRow("only en_US has it") << QStringList{"de_DE", "en_US"} << "ONLY_EN"
                                           << "english only";
        QTest::newRow("no locale has it") << QStringList{"de_DE", "en_US"} << "NOWHERE"
                                          << "";
        // Keys are case-sensitive: only LABEL_HELP is written, so label_help misses in both
        // locales.
        QTest::newRow("other letter case") << QStringList{"de_DE", "en_US"} << "label_help"
                                           << "";
        QTest::newRow("locale without a file") << QStringList{"it_IT", "en_US"} << "LABEL_HELP"
                                               << "Help";
        QTest::newRow("locale not in the chain is never asked") << QStringList{"en_US"} << "ONLY_DE"
                                                                << "";
        // en_US holds "filled" for this key, but the lookup stops at de_DE because the key is
        // present there, even with no text.
        QTest::newRow("empty value is a value") << QStringList{"de_DE", "en_US"} << "EMPTY_IN_DE"
                                                << "";
    }
    void lookupWalksTheChain()
    {
        QFETCH(QStringList, chain);
        QFETCH(QString, key);
        QFETCH(QString, text);
        _folder->write("en_US", "LABEL_HELP=Help\nONLY_EN=english only\nEMPTY_IN_DE=filled\n");
        _folder->write("de_DE", "LABEL_HELP=Hilfe\nONLY_DE=nur deutsch\nEMPTY_IN_DE=\n");
        LocalePackage package;
        package.setLocaleChain(chain);
        QCOMPARE(load(package, allFive()), std::optional<bool>(false)); // three files are missing
        QCOMPARE(package.lookup("qv_localization", key), text);
        QCOMPARE(package.lookup("other_bundle", "LABEL_HELP"), QString());
    }

    void requestCompletesAfterTheLastFile()
    {
        // Each locale gets its own name as the text, so the lookup shows which file answered:
        // ru_RU here, though all the files were read.
        for (const QString &locale : localeController::SUPPORTED_LOCALES)
            _folder->write(locale, "K=" + locale.toUtf8() + "\n");
        LocalePackage package;
        package.setLocaleChain({"ru_RU"});
        bool called = false;
        package.requestBundles(allFive(), [&called](bool) { called = true; });
        // Nothing is read before the event loop turns.
        QVERIFY(!called);
        QCOMPARE(package.lookup("qv_localization", "K"), QString());
        QTRY_VERIFY_WITH_TIMEOUT(called, 2000);
        QCOMPARE(package.lookup("qv_localization", "K"), QString("ru_RU"));

        LocalePackage second;
        QCOMPARE(load(second, allFive()), std::optional<bool>(true));
        // An empty request must complete too, and counts as all read; otherwise load would time
        // out and give nullopt.
        QCOMPARE(load(second, {}), std::optional<bool>(true));
    }

    void unreadableFileCountsAsMissing()
    {
        _folder->write("en_US", "K=v\n");
        // A folder where the file should be cannot be read as a bundle.
        QDir(_folder->path()).mkpath("de_DE/qv_localization.txt");
        LocalePackage package;
        package.setLocaleChain({"de_DE", "en_US"});
        QCOMPARE(load(package, {{"de_DE", "qv_localization"}, {"en_US", "qv_localization"}}),
                 std::optional<bool>(false));
        QCOMPARE(package.lookup("qv_localization", "K"), QString("v"));
    }

    void storedLanguageChoosesTheChain()
    {
        // The byte-order mark touches the first key. If the reader kept it, LABEL_HELP would not
        // match and the lookup below would not give Hilfe.
        _folder->write("en_US", "\xEF\xBB\xBF"
                                "LABEL_HELP=Help\nONLY_EN=english only\n");
        _folder->write("de_DE", "\xEF\xBB\xBF"
                                "LABEL_HELP=Hilfe\n");
        // Stored before the controller is built, since the chain is already checked right after
        // construction. Index 1 selects de_DE and wins over the it-IT passed in; en_US follows as
        // fallback.
        KeyValueStore::setValue("language", "1");
        localeController controller({"it-IT"});
        QCOMPARE(controller.package()->localeChain(), (QStringList{"de_DE", "en_US"}));
        QCOMPARE(_completions, 0); // bundles arrive later, never inside the constructor
        QTRY_COMPARE_WITH_TIMEOUT(_completions, 1, 2000);
        QVERIFY(_packageParkedFirst);
        QCOMPARE(localeText("LABEL_HELP"), QString("Hilfe"));
        QCOMPARE(localeText("ONLY_EN"), QString("english only"));
    }

    void missingBundlesStillCompleteStartUp()
    {
        localeController controller({"de-DE"});
        QTRY_COMPARE_WITH_TIMEOUT(_completions, 1, 2000);
        QVERIFY(_packageParkedFirst);
        QCOMPARE(localeText("LABEL_HELP"), QString());
        // Leaves time for a stray second completion, which the count would then show.
        QTest::qWait(50);
        QCOMPARE(_completions, 1);
    }

    void shippedBundlesGiveTheEnglishFirmwareTextInSpanish()
    {
        // Leaves the folder made in init, so the texts come from the bundles under the default
        // root.
        LocalePackage::setBundleRoot(QString());
        QVERIFY(QFile::exists(LocalePackage::bundleRoot() + "/es_ES/qv_localization.txt"));
        KeyValueStore::setValue("language", "3");
        localeController controller;
        QTRY_COMPARE_WITH_TIMEOUT(_completions, 1, 2000);
        // The Spanish bundle has no such key, so the text falls through to en_US, while the next
        // check shows that Spanish itself was loaded.
        QCOMPARE(localeText("LABEL_FIRMWARE_UPDATE"), QString("Please install a firmware >= 8.7."));
        QCOMPARE(localeText("LABEL_SETTINGS_LANGUAGE_CURRENT"), QString::fromUtf8("Español"));
    }
};

QTEST_GUILESS_MAIN(TestLocalePackage)
#include "tst_LocalePackage.moc"
