/*
 * Pins the catalog of screens: ids are unique, exactly the listed ones exist, each has a create
 * function, and only the panorama screen gets the tool drawer. Adding or renaming a screen needs a
 * change here too.
 */
#include "support/LocaleFixture.h"

#include "config/DynamicConfig.h"
#include "screens/ScreenCatalog.h"

#include <QtTest>

// The one declaration of the app's screens.
class ScreenCatalogTest : public QObject
{
    Q_OBJECT
    LocaleFixture texts;

private Q_SLOTS:

    void declaresEachIdOnceWithAClass()
    {
        const QStringList ids = ScreenCatalog::ids();
        // A set swallows duplicates, so the comparison of sets below would miss an id declared
        // twice.
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()),
                 (QSet<QString>{"mainMenu", "panoramaScreen", "flatviewScreen", "settingsScreen",
                                "scanSettingsScreen", "bugreportScreen", "datamangerScreen", "helpScreen",
                                "imprintScreen"}));
        for (const ScreenDeclaration &screen : ScreenCatalog::all())
            QVERIFY2(screen.create, qPrintable(screen.id));
        QCOMPARE(ScreenCatalog::idsWith(ScreenDeclaration::GetsToolDrawer), QStringList{"panoramaScreen"});
    }
};

QTEST_MAIN(ScreenCatalogTest)
#include "tst_ScreenCatalog.moc"
