#pragma once

#include "config/ScannerData.h"

// The registry's scanner model, and a scanner that has answered with its type and serial number.
ScannerData &scannerModel();
void connectScanner();
