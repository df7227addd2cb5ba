#pragma once

#include <QList>
#include <QStringList>

// What a screen under test asked for on the bus: order sequences, toasts and dialogs, while it lives.
struct BusRecord {
    BusRecord();
    ~BusRecord();
    BusRecord(const BusRecord &) = delete;
    BusRecord &operator=(const BusRecord &) = delete;

    QList<QStringList> orders;
    QStringList toasts;
    int dialogs = 0;
};
