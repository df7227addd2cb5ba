/*
 * Keeps a picture's load state: a new source discards the old size and loaded flag before it is
 * announced, and a successful report fills both in again.
 */
#include "kit/ImageView.h"

#include "kit/NodeTransform.h"

ImageView::ImageView() : KitControl(ControlKind::None), _node(NodeTransform::attach(this)) {}

void ImageView::setSource(const QUrl &source)
{
    if (source == _source)
        return;
    _source = source;
    _loaded = false;
    _pictureSize = QSizeF();
    Q_EMIT sourceChanged();
}

void ImageView::loadFinished(bool ok, double width, double height)
{
    if (!ok) {
        Q_EMIT error();
        return;
    }
    _loaded = true;
    _pictureSize = QSizeF(width, height);
    Q_EMIT complete();
}
