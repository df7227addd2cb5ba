/*
 * Measures a text and paints it into a bitmap for use as a texture. draw() gets the field from
 * fieldWidth() and the bitmap's width from width(); both measuring and painting use labelFont(),
 * so the margins fit the text.
 */
#include "bubble/LabelBitmap.h"

#include "kit/ControlStyle.h"

#include <QFontMetrics>
#include <QPainter>

namespace
{
constexpr int kMargin = 20;
constexpr int kFontSize = 50;

QFont labelFont()
{
    LabelFormat format;
    format.family = QStringLiteral("RobotoLight");
    format.size = kFontSize;
    format.bold = true;
    return format.font();
}
} // namespace

namespace LabelBitmap
{
int width(int fieldWidth, int maxSide)
{
    // A field of 300 doubles up to 512; with maxSide 400 the loop also reaches 512 and the minimum
    // brings it back to 400.
    int side = 1;
    while (side < fieldWidth && side < maxSide)
        side *= 2;
    return qMin(side, maxSide);
}

int fieldWidth(const QString &text)
{
    return QFontMetrics(labelFont()).horizontalAdvance(text) + 2 * kMargin;
}

QImage draw(const QString &text, int height, QColor background, int maxSide)
{
    const QFont font = labelFont();
    const QFontMetrics metrics(font);
    const int field = fieldWidth(text);
    QImage bitmap(width(field, maxSide), height, QImage::Format_RGBA8888);
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Only the field gets the background, leaving the rest transparent. A field wider than a
    // capped bitmap is cut at its right edge.
    const QRect box(0, 0, field, qMin(height, metrics.height()));
    painter.fillRect(box, background);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(box.adjusted(kMargin, 0, -kMargin, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    return bitmap;
}
} // namespace LabelBitmap
