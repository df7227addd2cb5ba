#pragma once

#include "kit/KitControl.h"

#include <QUrl>

class NodeTransform;

// Shows a local picture file ("file:///" address), loaded off the GUI thread by its look. It reports
// completion, with the picture's own size, or an error; it can be resized, moved, scaled and faded, and
// carries a node transform (pivot, scale, turn) whose matrix can be read and set.
class ImageView : public KitControl
{
    Q_OBJECT
    Q_PROPERTY(QUrl source READ source NOTIFY sourceChanged)
public:
    ImageView();

    QUrl source() const { return _source; }
    void setSource(const QUrl &source);

    bool isLoaded() const { return _loaded; }
    // The picture's own size once loaded; empty before.
    QSizeF pictureSize() const { return _pictureSize; }
    NodeTransform *node() const { return _node; }

    // The look reports the end of loading here.
    Q_INVOKABLE void loadFinished(bool ok, double width, double height);

Q_SIGNALS:
    void sourceChanged();
    void complete();
    void error();

protected:
    QString lookUrl() const override { return QStringLiteral("qrc:/qv/kit/ImageView.qml"); }

private:
    QUrl _source;
    QSizeF _pictureSize;
    bool _loaded = false;
    NodeTransform *_node;
};
