#pragma once

#include "events/GlobalEvent.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

// The process-wide bus. Dispatch is synchronous and re-entrant; handlers run in subscription order.
// A handler is identified by its owner and a key (for member functions: the member pointer), so a
// second subscription of the same pair changes nothing. The bus owns no subscriber: owners that go
// away remove their handlers first (removeAllListeners in a screen's dispose step).
class GlobalEventDispatcher
{
public:
    static inline const QString NAME = QStringLiteral("QV | EventDispatcher");
    static inline const QString VERSION = QStringLiteral("10.07.2013");

    using Handler = std::function<void(GlobalEvent &)>;

    static GlobalEventDispatcher *instance();

    void addEventListener(const QString &type, const void *owner, const QByteArray &key, Handler handler);
    void removeEventListener(const QString &type, const void *owner, const QByteArray &key);
    void removeAllListeners(const void *owner);
    bool hasEventListener(const QString &type) const;

    template <class T> void addEventListener(const QString &type, T *owner, void (T::*method)(GlobalEvent &))
    {
        addEventListener(type, owner, memberKey(method),
                         [owner, method](GlobalEvent &e) { (owner->*method)(e); });
    }
    template <class T>
    void removeEventListener(const QString &type, T *owner, void (T::*method)(GlobalEvent &))
    {
        removeEventListener(type, owner, memberKey(method));
    }

    void dispatchEvent(GlobalEvent &event);
    void dispatchEvent(const QString &type, const QVariant &data = QVariant());

    template <class M> static QByteArray memberKey(M method)
    {
        QByteArray key(sizeof(M), '\0');
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

private:
    GlobalEventDispatcher() = default;

    struct Entry {
        const void *owner;
        QByteArray key;
        Handler handler;
        bool alive = true;
    };
    QHash<QString, std::vector<std::shared_ptr<Entry>>> _listeners;
};
