#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// Everything the simulated scanner received, in arrival order, for tests to assert on.
class SimRecord : public QObject
{
    Q_OBJECT
public:
    enum class Channel { Command, Ftp, Http };
    Q_ENUM(Channel)

    struct Entry {
        qint64 msecsSinceEpoch = 0; // wall clock at arrival
        qint64 elapsedMs = 0;       // since the simulator started
        Channel channel = Channel::Command;
        int connection = 0; // numbered per channel from 1, in order of acceptance
        QString text;       // the line without its line end ("GET <path>" for HTTP)
    };

    explicit SimRecord(QObject *parent = nullptr);

    void add(Channel channel, int connection, const QString &text);
    void clear();

    QList<Entry> entries() const { return _entries; }
    QList<Entry> entries(Channel channel) const;
    QStringList texts(Channel channel) const;
    QStringList commandLines() const { return texts(Channel::Command); }
    QStringList ftpCommands() const { return texts(Channel::Ftp); }
    QStringList httpRequests() const { return texts(Channel::Http); }
    // Number of connections accepted on a channel, also those that closed without a byte.
    int connections(Channel channel) const;
    void countConnection(Channel channel);

Q_SIGNALS:
    void added(const SimRecord::Entry &entry);

private:
    QList<Entry> _entries;
    int _connections[3] = {0, 0, 0};
    qint64 _startMs = 0;
};
