/*
 * Packs each request into a map and dispatches it synchronously, so its listeners have already run
 * when the call returns.
 */
#include "controllers/BusRequests.h"

#include "controllers/GlobalEventDispatcher.h"

namespace BusRequests
{
void sendOrderSequence(const QStringList &orders, const QString &params)
{
    QVariantMap data{{ORDER_SEQUENCE, orders}};
    // An empty but non-null text is still sent as a field.
    if (!params.isNull())
        data.insert(PARAMS, params);
    GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE, data);
}

void changeNavigatorScreen(const QString &screenId)
{
    GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::CHANGE_NAVIGATOR_SCREEN,
                                                     QVariantMap{{TO_SCREEN, screenId}});
}
} // namespace BusRequests
