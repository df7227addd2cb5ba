#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// A text drawn for a billboard: white on `activeColor` with margins, in a transparent bitmap whose
// width is the next power of two (never beyond the largest texture side) and whose height is given.
namespace LabelBitmap
{
inline constexpr int DISTANCE_HEIGHT = 128;
inline constexpr int LABEL_HEIGHT = 64;

// The bitmap's width for a text field `fieldWidth` pixels wide.
int width(int fieldWidth, int maxSide);
// The text field's width: the text and both margins.
int fieldWidth(const QString &text);
QImage draw(const QString &text, int height, QColor background, int maxSide);
} // namespace LabelBitmap
