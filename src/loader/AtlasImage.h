#pragma once

#include <QColor>
#include <QImage>
#include <QQuickItem>

// One atlas item on the 2D stage, at its own pixel size, optionally tinted (colours multiplied by the
// tint). Every use gets its own instance.
class AtlasImage : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QColor tint READ tint WRITE setTint NOTIFY tintChanged)
public:
    explicit AtlasImage(const QImage &image, QQuickItem *parent = nullptr);

    QImage image() const { return _image; }
    QColor tint() const { return _tint; }
    void setTint(const QColor &tint);
    // The image as drawn: tinted when a tint is set.
    QImage shownImage() const;

Q_SIGNALS:
    void tintChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    QImage _image;
    QColor _tint;
    bool _textureDirty = true;
};
