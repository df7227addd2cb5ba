#pragma once

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariantMap>

// Records every event of the given types that goes over the bus while it lives, in order, with its data.
class BusRecorder
{
public:
    explicit BusRecorder(const QStringList &types);
    // What a screen asks of the others: order sequences, toasts and dialogs.
    static QStringList screenRequests();
    ~BusRecorder();
    BusRecorder(const BusRecorder &) = delete;
    BusRecorder &operator=(const BusRecorder &) = delete;

    QList<QPair<QString, QVariantMap>> events;

    QStringList types() const;
    int count(const QString &type) const;
    // The `key` field of each event of `type`, as text.
    QStringList texts(const QString &type, const QString &key) const;
    // The order sequences asked of the scanner, and the toasts shown.
    QList<QStringList> orders() const;
    QStringList toasts() const;
    void clear() { events.clear(); }
};
