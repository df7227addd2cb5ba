/*
 * Checks the range before narrowing, so 70000 gives 0 and not an undefined conversion.
 */
#include "network/ServerPort.h"

#include "config/DynamicConfig.h"

quint16 serverPort()
{
    const double port = DynamicConfig::instance()->number(QStringLiteral("serverPort"));
    return port >= 1 && port <= 65535 ? static_cast<quint16>(port) : 0;
}
