#pragma once

#include "config/ScannerData.h"

#include <QString>
#include <QVariant>

#include <optional>

// What the writer needs besides the scanner model: the registry's identification texts and the clock
// (the area scan names its file after the current time), passed in so the writer stays pure.
struct CommandContext {
    QString appMan, appOS, appVersionShort;
    qint64 nowMsSinceEpoch = 0;
};

// What one order turns into.
struct Command {
    enum class Kind { Line, FtpList, FtpDownload, Unknown };
    Kind kind = Kind::Unknown;
    QString line;                     // ends in "\n"; empty unless kind is Line
    std::optional<int> scanTimeInSec; // only the two scan lines set it
    bool clearsSubscan = false;       // the area line uses the waiting area up
};

// Turns order names into command lines. Every value that comes from the operator or the scanner is
// cleaned so that it can neither end its option nor start a second command: one order, one line.
namespace CommandWriter
{
Command write(const QString &order, const QString &argument, const ScannerData &data,
              const CommandContext &context);
QString answerLine(const QVariant &answer);

// A value that goes between double quotes: no control characters, '"' becomes '\''.
QString quoted(const QString &value);
// A value that stands bare: no control characters, blanks or '"'.
QString bare(const QString &value);
// A free argument that the app built itself (options and all): no control characters.
QString freeArgument(const QString &value);
} // namespace CommandWriter
