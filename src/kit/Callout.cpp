/*
 * Lays an item over the window's root item and shows the content in a box beside the origin. show
 * sizes the callout and adds it to the tree before the first place, because mapping the origin's
 * rectangle needs both items in one scene. place runs again when the content changes size and
 * announces box and arrow together.
 */
#include "kit/Callout.h"

#include "kit/ItemTree.h"

#include <QMouseEvent>
#include <QQuickWindow>

Callout *Callout::show(QQuickItem *content, QQuickItem *origin)
{
    if (!content || !origin || !origin->window())
        return nullptr;
    auto *callout = new Callout(content, origin);
    QQuickItem *root = origin->window()->contentItem();
    callout->setSize(root->size());
    callout->setZ(1e6);
    addChild(root, callout);
    callout->place();
    return callout;
}

Callout::Callout(QQuickItem *content, QQuickItem *origin)
    : KitControl(ControlKind::None), _content(content), _origin(origin)
{
    setAcceptedMouseButtons(Qt::AllButtons);
    addChild(this, content);
    content->setZ(1);
    connect(content, &QQuickItem::heightChanged, this, &Callout::place);
    connect(content, &QQuickItem::widthChanged, this, &Callout::place);
}

void Callout::place()
{
    if (!_content || !_origin)
        return;
    const QRectF anchor = _origin->mapRectToItem(this, _origin->boundingRect());
    const QSizeF size(_content->width() + 2 * kPadding, _content->height() + 2 * kPadding);
    const double roomBelow = height() - anchor.bottom() - kArrow;
    // Below wins if the box fits there or has at least as much room as above. With a window 800
    // high, an origin from 500 to 540 and a box of 300, there are 248 px below and 488 above, so
    // the box goes above at y = 188.
    _arrowUp = roomBelow >= size.height() || roomBelow >= anchor.top() - kArrow;
    // The inner qMax keeps the upper bound from going negative when the box is wider than the
    // window; the box then starts at 0.
    const double x = qBound(0.0, anchor.center().x() - size.width() / 2, qMax(0.0, width() - size.width()));
    const double y = _arrowUp ? anchor.bottom() + kArrow : anchor.top() - kArrow - size.height();
    _box = QRectF(QPointF(x, qMax(0.0, y)), size);
    _arrowX = qBound(kArrow, anchor.center().x() - x, size.width() - kArrow);
    _content->setPosition(_box.topLeft() + QPointF(kPadding, kPadding));
    Q_EMIT boxChanged();
}

void Callout::mousePressEvent(QMouseEvent *event)
{
    // Touches inside the content go to the content; anything that reaches the callout is outside.
    event->accept();
    close();
}

void Callout::close()
{
    // The flag is set before the signal goes out, so a slot that calls close again returns here.
    if (std::exchange(_closed, true))
        return;
    Q_EMIT closed();
    removeChild(this);
}
