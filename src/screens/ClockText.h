#pragma once

#include <QDateTime>
#include <QString>

// The phone's clock as the settings screen shows it and as the scanner's clock command wants it.
namespace ClockText
{
// DD.MM.YYYY
QString dateText(const QDateTime &at);
// hh:mm:ss, hours 0 to 23
QString timeText(const QDateTime &at);
// "-date DD.MM.YYYY -time hh.mm.ss"
QString returnTimeCommand(const QDateTime &at);
} // namespace ClockText
