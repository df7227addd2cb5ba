/*
 * Keeps named slots whose names are fixed by fillDefaults(). A slot may be unknown or emptied:
 * getValue() answers both with EMPTY_SLOT and setValue() refuses both, but only an unknown name is
 * logged. The scannerData slot holds a pointer to the member record, so code that reads the slot
 * and code that calls scannerData() work on the same object.
 */
#include "config/DynamicConfig.h"

#include "config/TextureSource.h"

#include <QDebug>
#include <QObject>
#include <QStringList>

namespace
{
const QString kBugreportEmail = QStringLiteral("support@scanner-remote.example");
}

DynamicConfig *DynamicConfig::instance()
{
    // Built at the first call and kept until the program ends, so the returned pointer stays good
    // during the run.
    static DynamicConfig registry;
    return &registry;
}

DynamicConfig::DynamicConfig()
{
    fillDefaults();
}

void DynamicConfig::fillDefaults()
{
    // Clearing first also brings back emptied slots, which setValue() cannot refill.
    _slots.clear();
    // An empty map counts as a value, so these slots can still be replaced. Until then object()
    // gives nullptr for them.
    const QVariant emptyRecord = QVariantMap();
    _slots.insert(QStringLiteral("scannerData"), QVariant::fromValue(static_cast<void *>(&_scannerData)));
    for (const char *name : {"localePackage", "imageDataPackage", "globalDialog", "wifiConnector",
                             "navigator", "slideLeft", "slideRight", "slideDown"})
        _slots.insert(QString::fromLatin1(name), emptyRecord);
    _slots.insert(QStringLiteral("textureIDs"), QStringList());
    // number() gives 0 for these until they are set, so row geometry read earlier has no width,
    // height or scale.
    for (const char *name : {"scale", "StageWidth", "StageHeight", "ios7Fix", "slideWidth"})
        _slots.insert(QString::fromLatin1(name), 0);
    _slots.insert(QStringLiteral("StageOrientation"), QStringLiteral("default"));
    _slots.insert(QStringLiteral("screenChange"), false);
    _slots.insert(QStringLiteral("activeColor"), 0x3E83BA);
    _slots.insert(QStringLiteral("inActiveColor"), 0x878888);
    _slots.insert(QStringLiteral("inActiveSliderColor"), 0x717474);
    _slots.insert(QStringLiteral("disabledSliderColor"), 0xCCCCCC);
    _slots.insert(QStringLiteral("serverPort"), 6100);
    _slots.insert(QStringLiteral("appRootDirName"), QStringLiteral("qv/"));
    _slots.insert(QStringLiteral("appMan"), QString());
    _slots.insert(QStringLiteral("appOS"), QString());
    _slots.insert(QStringLiteral("appVersionShort"), QStringLiteral("App-1.1.4"));
    _slots.insert(QStringLiteral("appVersion"), QStringLiteral("Q+V Scan App Version 1.1.4"));
    _slots.insert(QStringLiteral("bugreportEmail"), kBugreportEmail);
}

void DynamicConfig::resetForTests()
{
    // Assigned in place, so the record keeps its address and pointers handed out earlier still
    // lead to it.
    _scannerData = ScannerData();
    fillDefaults();
}

QVariant DynamicConfig::getValue(const QString &name) const
{
    auto it = _slots.constFind(name);
    if (it == _slots.constEnd()) {
        qWarning() << "DynamicConfig: no slot" << name;
        return EMPTY_SLOT;
    }
    // The first star opens the iterator and the second the optional, which must hold a value. For
    // an emptied slot number() turns the EMPTY_SLOT text into 0.
    return it->has_value() ? **it : QVariant(EMPTY_SLOT);
}

void DynamicConfig::setValue(const QString &name, const QVariant &value)
{
    auto it = _slots.find(name);
    if (it == _slots.end()) {
        qWarning() << "DynamicConfig: no slot" << name;
        return;
    }
    if (!it->has_value())
        return;
    if (name == QLatin1String("scannerData") && value.isValid())
        return; // one record for the whole run: storing it back changes nothing further
    if (value.isValid())
        *it = value;
    else
        it->reset();
}

QObject *DynamicConfig::object(const QString &name) const
{
    return getValue(name).value<QObject *>();
}

QVariant DynamicConfig::getTextureByName(const QString &text) const
{
    // A slot without an object and an object that is no TextureSource both end as nullptr here,
    // and so as an invalid result.
    const auto *atlas = dynamic_cast<const TextureSource *>(object(QStringLiteral("imageDataPackage")));
    if (!atlas)
        return QVariant();
    const QStringList ids = getValue(QStringLiteral("textureIDs")).toStringList();
    // The order of the ids decides: if "icon_big" stands before "icon", the text "icon" finds
    // "icon_big". An empty text matches the first id.
    for (const QString &id : ids) {
        if (id.contains(text, Qt::CaseSensitive))
            return atlas->textureById(id);
    }
    return QVariant();
}
