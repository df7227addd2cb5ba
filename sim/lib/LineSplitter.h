#pragma once

#include <QByteArray>

// Both simulated ports take lines ended by "\n", with an optional "\r" before it.
namespace LineSplitter
{
// Moves the first whole line out of `buffer` into `line`, without its ending; false when no line
// has ended yet.
bool takeLine(QByteArray *buffer, QByteArray *line);
} // namespace LineSplitter
