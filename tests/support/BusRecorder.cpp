/*
 * Subscribes one lambda per requested event type to the global dispatcher and appends what arrives
 * to a single list. The query methods keep no state of their own: they filter that list on each
 * call, so their answers follow the order of arrival and start from nothing after a clear.
 */
#include "support/BusRecorder.h"

#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"

BusRecorder::BusRecorder(const QStringList &types)
{
    for (const QString &type : types)
        GlobalEventDispatcher::instance()->addEventListener(type, this, "record", [this](GlobalEvent &event) {
            events.append({event.type(), event.map()});
        });
}

BusRecorder::~BusRecorder()
{
    // The lambdas capture this object, so they must leave the dispatcher before it goes. The owner
    // pointer given at registration finds them all.
    GlobalEventDispatcher::instance()->removeAllListeners(this);
}

QStringList BusRecorder::screenRequests()
{
    return {GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE, GlobalEvent::DIALOG_SHOW_TOAST,
            GlobalEvent::DIALOG_SHOW_DIALOG};
}

QStringList BusRecorder::types() const
{
    QStringList out;
    for (const auto &event : events)
        out << event.first;
    return out;
}

int BusRecorder::count(const QString &type) const
{
    return int(types().count(type));
}

QStringList BusRecorder::texts(const QString &type, const QString &key) const
{
    QStringList out;
    // An event of the type that lacks the key still adds an empty string, so the result has as
    // many entries as count(type).
    for (const auto &[eventType, data] : events)
        if (eventType == type)
            out << data.value(key).toString();
    return out;
}

QList<QStringList> BusRecorder::orders() const
{
    QList<QStringList> out;
    for (const auto &[type, data] : events)
        if (type == GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE)
            out << data.value(BusRequests::ORDER_SEQUENCE).toStringList();
    return out;
}

QStringList BusRecorder::toasts() const
{
    return texts(GlobalEvent::DIALOG_SHOW_TOAST, QStringLiteral("msg"));
}
