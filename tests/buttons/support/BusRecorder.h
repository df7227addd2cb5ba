#pragma once

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariantMap>

// Records every event of the given types that goes over the bus, in order, with its data.
class BusRecorder
{
public:
    explicit BusRecorder(const QStringList &types);
    ~BusRecorder();
    BusRecorder(const BusRecorder &) = delete;
    BusRecorder &operator=(const BusRecorder &) = delete;

    QList<QPair<QString, QVariantMap>> events;
    QStringList types() const;
};
