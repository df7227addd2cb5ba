#pragma once

#include "kit/KitControl.h"

#include <QColor>
#include <QFont>

// A text: plain, or simple HTML ("<br/>" breaks lines) when its style says so; one line or word-wrapped
// within a maximum width. The size is measured here, the look only draws.
class Label : public KitControl
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY lookChanged)
    Q_PROPERTY(QFont font READ font NOTIFY lookChanged)
    Q_PROPERTY(QColor color READ color NOTIFY lookChanged)
    Q_PROPERTY(bool html READ isHtml NOTIFY lookChanged)
    Q_PROPERTY(bool wordWrap READ wordWrap NOTIFY lookChanged)
    Q_PROPERTY(bool wrapsAnywhere READ wrapsAnywhere NOTIFY lookChanged)
    Q_PROPERTY(double textX READ textX NOTIFY lookChanged)
public:
    Label();

    QString text() const { return _text; }
    void setText(const QString &text);

    LabelFormat format() const { return _format; }
    void setFormat(const LabelFormat &format);
    // The format's font, at the smaller size that fitting chose (see setFitHeight).
    QFont font() const;
    QColor color() const { return _format.color; }
    bool isHtml() const { return _html; }
    bool wordWrap() const { return _wordWrap; }
    bool isTouchable() const { return _touchable; }
    double textX() const { return _paddingLeft + _format.leftMargin; }
    // The wrapping width: the smaller of the maximum width and the width set by the code, less the left
    // offset; 0 without either.
    double textWidth() const;
    // A word-wrapped plain text that would not fit its wrapping width (a word too long for it) or this
    // height is drawn at the largest smaller size that fits both; 0 (the default) never shrinks it.
    void setFitHeight(double height);
    double fitHeight() const { return _fitHeight; }
    // Fitting shrinks a text no further than this while breaking its too long words anywhere lets it fit
    // (0, the default: words are never broken).
    void setFitFloor(int pixels);
    // Fitting broke words within them.
    bool wrapsAnywhere() const { return _wrapAnywhere; }
    // The pixel size the text would take by itself: the format's, or the one fitting chose.
    int ownPixelSize() const { return _ownPixelSize; }
    // Draws the text at most this large (0: no limit), so that labels of one form can share a size.
    void setPixelSizeCap(int pixels);

Q_SIGNALS:
    void lookChanged();
    // ownPixelSize() changed.
    void ownPixelSizeChanged();

protected:
    QString lookUrl() const override { return QStringLiteral("qrc:/qv/kit/Label.qml"); }
    void applyStyle(const ControlStyle &style) override;
    void mousePressEvent(QMouseEvent *event) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void measure();
    QSizeF plainSize(const QFont &font, double wrapWidth, bool anywhere) const;

    QString _text;
    LabelFormat _format;
    bool _html = false;
    bool _wordWrap = false;
    bool _touchable = true;
    double _paddingLeft = 0;
    std::optional<double> _maxWidth;
    double _fitHeight = 0;
    int _fitPixelSize = 0; // 0: the format's own size
    int _fitFloor = 0;
    bool _wrapAnywhere = false;
    int _ownPixelSize = 0;
    int _pixelSizeCap = 0;
};
