/*
 * Gathers bus events for a test through one listener per given type, from construction until
 * destruction.
 */
#include "support/BusRecorder.h"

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
    // The listeners capture this, so they must be gone before the recorder is.
    GlobalEventDispatcher::instance()->removeAllListeners(this);
}

QStringList BusRecorder::types() const
{
    QStringList out;
    for (const auto &event : events)
        out << event.first;
    return out;
}
