/*
 * Points LocalePackage at the fixture bundles, requests one and runs the event loop until its
 * callback fires or the wait ends.
 */
#include "FixtureLocale.h"

#include "locale/LocalePackage.h"

#include <QTest>

bool loadFixtureLocale(LocalePackage &locale)
{
    LocalePackage::setBundleRoot(QV_TEST_DIR "/fixtures/locale");
    locale.setLocaleChain({"en_US"});
    bool done = false;
    locale.requestBundles({{"en_US", "qv_localization"}}, [&done](bool) { done = true; });
    return QTest::qWaitFor([&done] { return done; });
}
