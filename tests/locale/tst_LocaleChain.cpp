/*
 * Checks how a list of locales to try is built, first by orderLocales from language preferences,
 * then by localeChain from the stored language setting. A preference is matched by its language
 * part alone, and en_US closes the chain unless a preference has already put it in. A valid stored
 * index replaces the device's languages; otherwise they are ordered by the same rule.
 */
#include "locale/LocaleOrdering.h"
#include "locale/localeController.h"

#include <QtTest>

class TestLocaleChain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ordering_data()
    {
        QTest::addColumn<QStringList>("preferences");
        QTest::addColumn<QStringList>("chain");
        QTest::newRow("no preferences") << QStringList{} << QStringList{"en_US"};
        QTest::newRow("region does not matter") << QStringList{"de-AT"} << QStringList{"de_DE", "en_US"};
        QTest::newRow("language without region") << QStringList{"de"} << QStringList{"de_DE", "en_US"};
        QTest::newRow("unsupported first, then Italian")
            << QStringList{"fr-FR", "it-IT"} << QStringList{"it_IT", "en_US"};
        // en-GB already maps to en_US, which keeps its first place and is not added again at the
        // end.
        QTest::newRow("fallback not repeated")
            << QStringList{"en-GB", "de-DE"} << QStringList{"en_US", "de_DE"};
        // ru_RU and es give ru_RU and es_ES; ru-UA and es-MX map to the same two and add nothing,
        // so just the fallback follows.
        QTest::newRow("each locale once, preference order")
            << QStringList{"ru_RU", "es", "ru-UA", "es-MX"} << QStringList{"ru_RU", "es_ES", "en_US"};
        QTest::newRow("script subtag") << QStringList{"zh-Hans-CN"} << QStringList{"en_US"};
        QTest::newRow("letter case of the tag") << QStringList{"DE-de"} << QStringList{"de_DE", "en_US"};
        QTest::newRow("posix form with codeset")
            << QStringList{"it_IT.UTF-8"} << QStringList{"it_IT", "en_US"};
        // Neither entry has a language part, so both are passed over and the fallback remains.
        QTest::newRow("empty entries") << QStringList{"", "-"} << QStringList{"en_US"};
    }
    void ordering()
    {
        QFETCH(QStringList, preferences);
        QFETCH(QStringList, chain);
        QCOMPARE(orderLocales(localeController::SUPPORTED_LOCALES, preferences, "en_US"), chain);
    }

    void chainFromStoredLanguage_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("chain");
        const QStringList device{"fr-FR", "it-IT"};
        QTest::newRow("English") << "0" << QStringList{"en_US"};
        // Italian from the device does not appear: a stored choice is followed by the fallback
        // alone.
        QTest::newRow("German") << "1" << QStringList{"de_DE", "en_US"};
        QTest::newRow("Spanish") << "3" << QStringList{"es_ES", "en_US"};
        QTest::newRow("Russian") << "4" << QStringList{"ru_RU", "en_US"};
        // Everything outside "0".."4" counts as no choice: the device's languages decide.
        QTest::newRow("absent") << "" << QStringList{"it_IT", "en_US"};
        QTest::newRow("past the list") << "5" << QStringList{"it_IT", "en_US"};
        QTest::newRow("negative") << "-1" << QStringList{"it_IT", "en_US"};
        // The stored text has to be the bare digit; a number that would be readable after trimming
        // does not count.
        QTest::newRow("padded") << " 1" << QStringList{"it_IT", "en_US"};
        QTest::newRow("decimal point") << "1.0" << QStringList{"it_IT", "en_US"};
        QTest::newRow("name instead of index") << "de_DE" << QStringList{"it_IT", "en_US"};
    }
    void chainFromStoredLanguage()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, chain);
        QCOMPARE(localeController::localeChain(stored, {"fr-FR", "it-IT"}), chain);
    }
};

QTEST_GUILESS_MAIN(TestLocaleChain)
#include "tst_LocaleChain.moc"
