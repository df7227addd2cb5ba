#pragma once

#include <QString>

// Limits on what one scanner message can put in front of the operator, far beyond anything a real
// scanner sends: past them the rest is dropped with a warning, so no single message can make the UI
// draw without bound.
namespace ReplyLimits
{
// Labels of one scan that the bubble view draws.
constexpr qsizetype kMaxLabels = 100;
// The scanner's button words of one message box (the send-report button comes on top).
constexpr qsizetype kMaxButtons = 6;
// A text shown in one place: the scanner's name, serial and step info, a box's title and buttons,
// a label's name.
constexpr qsizetype kMaxShortText = 256;
// A message box's text and a toast.
constexpr qsizetype kMaxLongText = 4096;

// `text` cut to `max` characters, with a warning naming `what` when it was longer.
QString clipped(const QString &text, qsizetype max, const char *what);
} // namespace ReplyLimits
