/*
 * Three listeners turn bus events into plain members a test can compare: order lists and toast
 * texts keep their order, while dialogs are only counted. The destructor removes them by owner
 * because their lambdas write into this object.
 */
#include "BusRecord.h"

#include "controllers/GlobalEventDispatcher.h"

BusRecord::BusRecord()
{
    auto *bus = GlobalEventDispatcher::instance();
    bus->addEventListener(GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE, this, "order",
                          [this](GlobalEvent &e) { orders << e.value("orderSequnce").toStringList(); });
    bus->addEventListener(GlobalEvent::DIALOG_SHOW_TOAST, this, "toast",
                          [this](GlobalEvent &e) { toasts << e.value("msg").toString(); });
    bus->addEventListener(GlobalEvent::DIALOG_SHOW_DIALOG, this, "dialog",
                          [this](GlobalEvent &) { ++dialogs; });
}

BusRecord::~BusRecord()
{
    GlobalEventDispatcher::instance()->removeAllListeners(this);
}
