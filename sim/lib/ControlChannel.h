#pragma once

#include <QString>

class ScannerSimulator;

// Line commands that make a running simulator misbehave (stdin of qv-scanner-sim). Each line
// gives one answer line: "ok ...", "error: ..." or the text asked for.
class ControlChannel
{
public:
    explicit ControlChannel(ScannerSimulator &simulator) : _sim(simulator) {}

    QString execute(const QString &line);
    static QString help();

private:
    ScannerSimulator &_sim;
};
