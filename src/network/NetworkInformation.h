#pragma once

#include <QObject>

// Watches the network interfaces, finds the scanner and owns the command connection.
class NetworkInformation : public QObject
{
    Q_OBJECT
public:
    explicit NetworkInformation(QObject *parent = nullptr);
};
