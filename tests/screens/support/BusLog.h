#pragma once

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariantMap>

// The events of the given types raised while it lives, in the order raised, each with its data.
struct BusLog : QList<QPair<QString, QVariantMap>> {
    explicit BusLog(const QStringList &types);
    ~BusLog();
    BusLog(const BusLog &) = delete;
    BusLog &operator=(const BusLog &) = delete;

    QStringList types() const;
};
