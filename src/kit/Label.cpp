/*
 * Measures a text and picks the pixel size it is drawn at. Changes to the text, format, style or
 * fitting limits lead to measure(), which gets the wrapping width from textWidth(), tries sizes
 * with plainSize(), keeps the result for font() and sets the natural size. HTML is measured by a
 * text document and is neither shrunk nor capped.
 */
#include "kit/Label.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QTextDocument>

#include <utility>

Label::Label() : KitControl(ControlKind::Label)
{
    setAcceptedMouseButtons(Qt::LeftButton);
}

void Label::setText(const QString &text)
{
    if (_text == text)
        return;
    _text = text;
    measure();
}

void Label::setFormat(const LabelFormat &format)
{
    _format = format;
    measure();
}

void Label::applyStyle(const ControlStyle &style)
{
    applySizes(style);
    if (style.textFormat)
        _format = *style.textFormat;
    // Unlike the format, these are overwritten by each style in turn, so the last one applied
    // decides.
    _html = style.html;
    _wordWrap = style.wordWrap;
    _touchable = style.touchable;
    _paddingLeft = style.paddingLeft;
    _maxWidth = style.maxWidth;
    setAcceptedMouseButtons(_touchable ? Qt::LeftButton : Qt::NoButton);
    measure();
}

QFont Label::font() const
{
    QFont f = _format.font();
    if (_fitPixelSize > 0)
        f.setPixelSize(_fitPixelSize);
    return f;
}

void Label::setPixelSizeCap(int pixels)
{
    if (_pixelSizeCap == pixels)
        return;
    _pixelSizeCap = pixels;
    measure();
}

void Label::setFitHeight(double height)
{
    if (_fitHeight == height)
        return;
    _fitHeight = height;
    measure();
}

void Label::setFitFloor(int pixels)
{
    if (_fitFloor == pixels)
        return;
    _fitFloor = pixels;
    measure();
}

double Label::textWidth() const
{
    // A label placed with an offset and given a narrower width than its style's maximum wraps within
    // what it was given, so its text never reaches past the stage.
    std::optional<double> limit = _maxWidth;
    if (widthValid())
        limit = limit ? qMin(*limit, width()) : width();
    // Maximum 300, set width 200 and offset 20 leave 180. A limit no larger than the offset gives
    // 0, which measure() takes as no wrapping.
    return limit ? qMax(0.0, *limit - textX()) : 0.0;
}

void Label::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    KitControl::geometryChange(newGeometry, oldGeometry);
    // measure() can lead back here by changing the implicit width. That width does not count in
    // textWidth(), so the second pass finds the same size and the recursion ends.
    if (_wordWrap && newGeometry.width() != oldGeometry.width())
        measure();
}

void Label::measure()
{
    QSizeF size;
    const double wrapWidth = _wordWrap ? textWidth() : 0.0;
    // Cleared first, since font() would otherwise start from the size an earlier pass chose.
    _fitPixelSize = 0;
    _wrapAnywhere = false;
    int own = _format.size;
    if (_html) {
        QTextDocument doc;
        doc.setDocumentMargin(0);
        doc.setDefaultFont(font());
        doc.setHtml(_text);
        if (wrapWidth > 0)
            doc.setTextWidth(wrapWidth);
        size = QSizeF(doc.idealWidth(), doc.size().height());
    } else {
        QFont f = font();
        const auto fits = [&](const QSizeF &given) {
            return wrapWidth <= 0 || _fitHeight <= 0 ||
                   (given.width() <= wrapWidth && given.height() <= _fitHeight);
        };
        // Word-wrapped at `pixels`; at the floor a single word too wide for the width is broken rather
        // than drawn tiny (lines too many for the height still shrink the text).
        const auto wrapAt = [&](int pixels) {
            f.setPixelSize(pixels);
            size = plainSize(f, wrapWidth, false);
            _wrapAnywhere = wrapWidth > 0 && size.width() > wrapWidth && pixels <= _fitFloor;
            if (_wrapAnywhere)
                size = plainSize(f, wrapWidth, true);
        };
        wrapAt(f.pixelSize());
        // From 40, with 39 too large and 38 fitting, _fitPixelSize ends at 38. A text that fits at
        // no size stops at 1.
        for (int pixels = f.pixelSize() - 1; !fits(size) && pixels > 0; --pixels) {
            wrapAt(pixels);
            _fitPixelSize = pixels;
        }
        // Read before the cap: an own size of 30 under a cap of 24 is drawn at 24 but still
        // reported as 30, so setting a cap does not alter ownPixelSize().
        own = f.pixelSize();
        if (_pixelSizeCap > 0 && _pixelSizeCap < own) {
            wrapAt(_pixelSizeCap);
            _fitPixelSize = _pixelSizeCap;
        }
    }
    setNaturalSize(QSizeF(textX() + size.width(), size.height()));
    // Stored before the signals, so a handler that calls setPixelSizeCap() re-enters measure()
    // without causing a second ownPixelSizeChanged().
    const bool ownChanged = std::exchange(_ownPixelSize, own) != own;
    Q_EMIT lookChanged();
    if (ownChanged)
        Q_EMIT ownPixelSizeChanged();
}

QSizeF Label::plainSize(const QFont &font, double wrapWidth, bool anywhere) const
{
    const QFontMetricsF metrics(font);
    const int wrap = anywhere ? Qt::TextWrapAnywhere : Qt::TextWordWrap;
    const int flags = wrapWidth > 0 ? wrap : Qt::TextSingleLine;
    const QRectF box(0, 0, wrapWidth > 0 ? wrapWidth : 1e6, 1e6);
    QSizeF size = metrics.boundingRect(box, flags, _text).size();
    // An empty text still takes the height of one line.
    size.setHeight(qMax(size.height(), metrics.height()));
    return size;
}

void Label::mousePressEvent(QMouseEvent *event)
{
    // A touchable label holds the touch, so nothing beneath it reacts.
    event->setAccepted(_touchable);
}
