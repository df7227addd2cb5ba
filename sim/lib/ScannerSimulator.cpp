#include "ScannerSimulator.h"

ScannerSimulator::ScannerSimulator(QObject *parent) : QObject(parent) {}
