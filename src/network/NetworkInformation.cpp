#include "network/NetworkInformation.h"

NetworkInformation::NetworkInformation(QObject *parent) : QObject(parent) {}
