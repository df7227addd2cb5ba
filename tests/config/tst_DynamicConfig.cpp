/*
 * Checks the shared config registry as a key/value store: starting values, replacing them, a slot
 * that was emptied, the typed scanner record and texture lookup by part of an id. The registry is
 * one instance for the whole process, so init() resets it before each case and no case builds on
 * values that another one stored.
 */
#include "config/DynamicConfig.h"
#include "config/TextureSource.h"

#include <QtTest>

namespace
{
class FakeAtlas : public QObject, public TextureSource
{
public:
    // Returns the id itself, so the lookup's result shows which id was picked.
    QVariant textureById(const QString &id) const override { return id; }
};
} // namespace

class TestDynamicConfig : public QObject
{
    Q_OBJECT
    DynamicConfig *config = DynamicConfig::instance();

private Q_SLOTS:
    void init() { config->resetForTests(); }

    void defaultsAreValuesThatCanBeReplaced()
    {
        QCOMPARE(config->getValue("serverPort").toInt(), 6100);
        QCOMPARE(config->getValue("StageOrientation").toString(), QString("default"));
        QCOMPARE(config->getValue("appVersionShort").toString(), QString("App-1.1.4"));
        config->setValue("scale", 0.5);
        config->setValue("screenChange", true);
        QCOMPARE(config->getValue("scale").toDouble(), 0.5);
        QCOMPARE(config->getValue("screenChange").toBool(), true);
    }

    void anEmptiedSlotStaysEmpty()
    {
        // An invalid QVariant empties the slot for good: the 40 stored next is not kept, and
        // reading gives "Fehler".
        config->setValue("ios7Fix", QVariant());
        config->setValue("ios7Fix", 40);
        QCOMPARE(config->getValue("ios7Fix").toString(), QString("Fehler"));
    }

    void scannerDataIsOneSharedRecord()
    {
        config->scannerData().active = true;
        config->setValue("scannerData", QVariantMap());
        QVERIFY(DynamicConfig::instance()->scannerData().active);
    }

    void textureLookupTakesTheFirstIdContainingTheTextCaseSensitively()
    {
        QVERIFY(!config->getTextureByName("Back").isValid()); // before the atlas exists
        FakeAtlas atlas;
        config->setValue("imageDataPackage", QVariant::fromValue<QObject *>(&atlas));
        // "back_icon" occurs in the first and third ids, so the first wins; "Back_" passes over
        // the first, whose "back" is lower case.
        config->setValue("textureIDs", QStringList({"0_Folder_back_icon", "1_Back_arrow", "2_Back_icon"}));
        QCOMPARE(config->getTextureByName("back_icon").toString(), QString("0_Folder_back_icon"));
        QCOMPARE(config->getTextureByName("Back_").toString(), QString("1_Back_arrow"));
        QVERIFY(!config->getTextureByName("BACK").isValid());
    }
};

QTEST_GUILESS_MAIN(TestDynamicConfig)
#include "tst_DynamicConfig.moc"
