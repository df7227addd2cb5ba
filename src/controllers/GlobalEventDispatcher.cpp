/*
 * Keeps a list of entries per event type and calls them in order, on the caller's stack. Entries
 * are held by shared pointer so that a running dispatch, which walks a copy of the list, still
 * sees the flag that a removal clears.
 */
#include "controllers/GlobalEventDispatcher.h"

#include <algorithm>

GlobalEventDispatcher *GlobalEventDispatcher::instance()
{
    static GlobalEventDispatcher bus;
    return &bus;
}

void GlobalEventDispatcher::addEventListener(const QString &type, const void *owner, const QByteArray &key,
                                             Handler handler)
{
    auto &list = _listeners[type];
    const bool known = std::any_of(list.begin(), list.end(),
                                   [&](const auto &e) { return e->owner == owner && e->key == key; });
    // For a known pair the handler already stored stays and the new one is dropped.
    if (!known)
        list.push_back(std::make_shared<Entry>(Entry{owner, key, std::move(handler)}));
}

void GlobalEventDispatcher::removeEventListener(const QString &type, const void *owner, const QByteArray &key)
{
    auto it = _listeners.find(type);
    if (it == _listeners.end())
        return;
    auto &list = it.value();
    for (auto e = list.begin(); e != list.end();) {
        if ((*e)->owner == owner && (*e)->key == key) {
            // A dispatch in progress holds its own copy of the list; the flag keeps it from calling us.
            (*e)->alive = false;
            e = list.erase(e);
        } else {
            ++e;
        }
    }
}

void GlobalEventDispatcher::removeAllListeners(const void *owner)
{
    for (auto &list : _listeners) {
        for (auto e = list.begin(); e != list.end();) {
            if ((*e)->owner == owner) {
                (*e)->alive = false;
                e = list.erase(e);
            } else {
                ++e;
            }
        }
    }
}

bool GlobalEventDispatcher::hasEventListener(const QString &type) const
{
    auto it = _listeners.constFind(type);
    // Removal can leave an emptied list under its type, so finding the key is not enough.
    return it != _listeners.constEnd() && !it.value().empty();
}

void GlobalEventDispatcher::dispatchEvent(GlobalEvent &event)
{
    auto it = _listeners.constFind(event.type());
    if (it == _listeners.constEnd())
        return;
    // Handlers subscribed during this dispatch are first called by the next one: the loop walks a copy.
    const auto snapshot = it.value(); // NOLINT(performance-unnecessary-copy-initialization)
    for (const auto &entry : snapshot) {
        // With A, B and C subscribed, if A removes B during the dispatch, B is skipped here and C
        // is called next.
        if (entry->alive)
            entry->handler(event);
    }
}

void GlobalEventDispatcher::dispatchEvent(const QString &type, const QVariant &data)
{
    // The event lives only for this call, so a handler that needs it later must copy what it
    // wants.
    GlobalEvent event(type, data);
    dispatchEvent(event);
}
