/*
 * Assembles each request text from the same parts: the quoted path and file of the scan, then the
 * request word, then its arguments.
 */
#include "bubble/QvsRequests.h"

#include "bubble/NumberText.h"
#include "config/ScannerData.h"
#include "network/CommandWriter.h"

namespace
{
// The value goes through CommandWriter::quoted() before the outer marks are added, so callers pass
// it raw.
QString inQuotes(const QString &value)
{
    return QLatin1Char('"') + CommandWriter::quoted(value) + QLatin1Char('"');
}

// Ends without a blank; what follows must bring its own separator where one is wanted.
QString scanOf(const ScannerData &data)
{
    return QStringLiteral("-path ") + inQuotes(data.picUrl) + QStringLiteral(" -file ") +
           inQuotes(data.picLabel);
}

// Starts with a blank, so it can follow a request word or a quoted name directly. Angles 12.5 and
// -3 are written as 12.50 and -3.00.
QString anglesOf(double azimuth, double elevation)
{
    return QStringLiteral(" -azi ") + inQuotes(NumberText::forceDigits(azimuth)) + QStringLiteral(" -ele ") +
           inQuotes(NumberText::forceDigits(elevation));
}
} // namespace

namespace QvsRequests
{
QString labels(const ScannerData &data)
{
    return scanOf(data) + QStringLiteral(" -labels");
}

// The scanner's own texts have no blank between the file and the request word.
QString point(const ScannerData &data, double azimuth, double elevation)
{
    return scanOf(data) + QStringLiteral("-point") + anglesOf(azimuth, elevation);
}

QString addLabel(const ScannerData &data, const QString &name, double azimuth, double elevation)
{
    return scanOf(data) + QStringLiteral("-addlabel ") + inQuotes(name) + anglesOf(azimuth, elevation);
}

// The index counts from zero: the last of three labels is 2.
QString deleteLabel(const ScannerData &data, int index)
{
    return scanOf(data) + QStringLiteral("-dellabel -idx ") + inQuotes(QString::number(index));
}
} // namespace QvsRequests
