/*
 * Writes straight into the registry's scanner data, so a scanner counts as active without any
 * network traffic.
 */
#include "support/ConnectedScanner.h"

#include "config/DynamicConfig.h"

ScannerData &scannerModel()
{
    return DynamicConfig::instance()->scannerData();
}

void connectScanner()
{
    scannerModel().active = true;
    scannerModel().info.typ = "ORVIDE® 6000";
    scannerModel().serialno.device = "4711";
}
