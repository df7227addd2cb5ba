/*
 * Each listener appends to the list this object itself is, and all are registered under this as
 * owner, so the destructor can drop them together before their captured pointer dangles.
 */
#include "BusLog.h"

#include "controllers/GlobalEventDispatcher.h"

BusLog::BusLog(const QStringList &types)
{
    for (const QString &type : types)
        GlobalEventDispatcher::instance()->addEventListener(type, this, "log", [this](GlobalEvent &e) {
            append({e.type(), e.map()});
        });
}

BusLog::~BusLog()
{
    GlobalEventDispatcher::instance()->removeAllListeners(this);
}

QStringList BusLog::types() const
{
    QStringList out;
    for (const auto &event : *this)
        out << event.first;
    return out;
}
