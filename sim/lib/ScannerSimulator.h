#pragma once

#include <QObject>

// The simulated scanner: command server, FTP server and help-page server on loopback.
class ScannerSimulator : public QObject
{
    Q_OBJECT
public:
    explicit ScannerSimulator(QObject *parent = nullptr);
};
