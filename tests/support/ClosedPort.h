#pragma once

#include <QtGlobal>

// A loopback port that nothing listens on: a connection there is refused at once.
quint16 closedPort();

// Should the app look for a scanner, its settings lead it to a closed port on loopback.
void useClosedScannerPort();
