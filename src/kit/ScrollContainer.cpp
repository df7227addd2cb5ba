#include "kit/ScrollContainer.h"

ScrollContainer::ScrollContainer() : KitControl(ControlKind::None), _content(new QQuickItem)
{
    _content->setParent(this);
    _content->setParentItem(this);
    setClip(true);
    connect(_content, &QQuickItem::childrenChanged, this, &ScrollContainer::updateContentHeight);
}

void ScrollContainer::setVerticalScrollEnabled(bool enabled)
{
    if (_verticalScrollEnabled == enabled)
        return;
    _verticalScrollEnabled = enabled;
    Q_EMIT verticalScrollEnabledChanged();
}

void ScrollContainer::setScrollY(double y)
{
    y = qBound(0.0, y, qMax(0.0, _contentHeight - height()));
    if (qFuzzyCompare(y + 1, _scrollY + 1))
        return;
    _scrollY = y;
    Q_EMIT scrollYChanged();
}

void ScrollContainer::updateContentHeight()
{
    double bottom = 0;
    for (const QQuickItem *child : _content->childItems())
        bottom = qMax(bottom, child->y() + child->height());
    if (qFuzzyCompare(bottom + 1, _contentHeight + 1))
        return;
    _contentHeight = bottom;
    _content->setHeight(bottom);
    Q_EMIT contentHeightChanged();
}
