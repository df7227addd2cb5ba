/*
 * Logs text lines with their channel, connection number and time, and filters them by channel.
 * Connections are counted separately through countConnection(), so add() does not change the
 * counts.
 */
#include "SimRecord.h"

#include <QDateTime>

SimRecord::SimRecord(QObject *parent) : QObject(parent), _startMs(QDateTime::currentMSecsSinceEpoch()) {}

void SimRecord::add(Channel channel, int connection, const QString &text)
{
    Entry entry;
    entry.msecsSinceEpoch = QDateTime::currentMSecsSinceEpoch();
    // Counted from this object's construction; clear() resets neither that start time nor the
    // connection counts.
    entry.elapsedMs = entry.msecsSinceEpoch - _startMs;
    entry.channel = channel;
    entry.connection = connection;
    entry.text = text;
    // Stored before the signal, so a directly connected slot already finds the entry in entries().
    _entries.append(entry);
    Q_EMIT added(entry);
}

void SimRecord::clear()
{
    _entries.clear();
}

QList<SimRecord::Entry> SimRecord::entries(Channel channel) const
{
    QList<Entry> result;
    for (const Entry &entry : _entries) {
        if (entry.channel == channel)
            result.append(entry);
    }
    return result;
}

QStringList SimRecord::texts(Channel channel) const
{
    QStringList result;
    for (const Entry &entry : _entries) {
        if (entry.channel == channel)
            result.append(entry.text);
    }
    return result;
}

int SimRecord::connections(Channel channel) const
{
    return _connections[int(channel)];
}

void SimRecord::countConnection(Channel channel)
{
    ++_connections[int(channel)];
}
