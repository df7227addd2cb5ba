#include "screens/ImprintScreen.h"

#include "config/DynamicConfig.h"
#include "kit/Label.h"
#include "kit/ScrollContainer.h"
#include "kit/Theme.h"
#include "support/LocaleFixture.h"
#include "viewcontroller/NamedStyles.h"

#include <QtTest>

// The imprint screen: the bundle's imprint and the version, within the stage's width, scrolling only
// vertically, and no hold on the Back and Menu keys.
class TestImprintScreen : public QObject
{
    Q_OBJECT
    LocaleFixture texts;

private Q_SLOTS:
    void init()
    {
        auto *config = DynamicConfig::instance();
        config->resetForTests();
        config->setValue("scale", 0.5);
        config->setValue("StageWidth", 320);
        config->setValue("StageHeight", 240);
        Theme::instance()->clear();
        NamedStyles::registerAll(*Theme::instance());
        texts.publish();
    }
    void cleanup()
    {
        Theme::instance()->clear();
        DynamicConfig::instance()->resetForTests();
    }

    void imprintAndVersionScrollVertically()
    {
        ImprintScreen screen;
        screen.initialize();
        const Label *imprint = screen.imprintLabel();
        QVERIFY(imprint->text().startsWith("Example Scanner Systems GmbH<br/>"));
        QVERIFY(imprint->isHtml());
        QCOMPARE(imprint->position(), QPointF(5, 0));
        QCOMPARE(imprint->width(), 315.0);
        // Wrapped within the stage: nothing reaches past its right edge.
        QVERIFY(imprint->x() + imprint->textX() + imprint->textWidth() <= 320);
        QCOMPARE(screen.versionLabel()->text(), DynamicConfig::instance()->text("appVersion"));
        QCOMPARE(screen.versionLabel()->y(), imprint->height() + 10);

        const ScrollContainer *scroll = screen.scroller();
        QCOMPARE(scroll->y(), 50.0);
        QVERIFY(scroll->contentHeight() > scroll->height()); // longer than the window: it scrolls
        QCOMPARE(scroll->contentHeight(), screen.versionLabel()->y() + screen.versionLabel()->height() + 10);
    }

    void keysAreLeftToThePlatform()
    {
        ImprintScreen screen;
        screen.initialize();
        QVERIFY(!screen.handleBackButton());
        QVERIFY(!screen.handleMenuButton());
    }
};

QTEST_MAIN(TestImprintScreen)
#include "tst_ImprintScreen.moc"
