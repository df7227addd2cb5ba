#include "bubble/QvsRequests.h"

#include "config/ScannerData.h"
#include "network/CommandWriter.h"

namespace
{
QString scanOf(const ScannerData &data)
{
    return QStringLiteral("-path \"") + CommandWriter::quoted(data.picUrl) + QStringLiteral("\" -file \"") +
           CommandWriter::quoted(data.picLabel) + QLatin1Char('"');
}
} // namespace

namespace QvsRequests
{
QString labels(const ScannerData &data)
{
    return scanOf(data) + QStringLiteral(" -labels");
}
} // namespace QvsRequests
