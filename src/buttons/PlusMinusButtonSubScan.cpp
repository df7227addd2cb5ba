/*
 * Redirects the id that the inherited saveData() passes on: a storage event carries it first, then
 * the shared model's localStore receives the same id.
 */
#include "buttons/PlusMinusButtonSubScan.h"

#include "config/ScannerData.h"
#include "controllers/GlobalEventDispatcher.h"

PlusMinusButtonSubScan::PlusMinusButtonSubScan() = default;

void PlusMinusButtonSubScan::saveId(const QString &id)
{
    GlobalEventDispatcher::instance()->dispatchEvent(
        GlobalEvent::LOCAL_STORAGE_SAVE,
        QVariantMap{{QStringLiteral("item"), QStringLiteral("subScan")}, {QStringLiteral("data"), id}});
    writeScannerData([&](ScannerData &data) { data.localStore.subScan = id; });
}
