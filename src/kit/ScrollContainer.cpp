/*
 * Tracks the height and scroll offset of a content item and signals each real change. The height
 * comes from the children until setContentHeight() fixes it for good; both ways meet in
 * applyContentHeight().
 */
#include "kit/ScrollContainer.h"

ScrollContainer::ScrollContainer() : KitControl(ControlKind::None), _content(new QQuickItem)
{
    _content->setParent(this);
    _content->setParentItem(this);
    setClip(true);
    // This signal covers children added or removed; after moving or resizing one, the owner must
    // call updateContentHeight().
    connect(_content, &QQuickItem::childrenChanged, this, &ScrollContainer::updateContentHeight);
}

void ScrollContainer::setVerticalScrollEnabled(bool enabled)
{
    if (_verticalScrollEnabled == enabled)
        return;
    _verticalScrollEnabled = enabled;
    Q_EMIT verticalScrollEnabledChanged();
}

void ScrollContainer::updateContentHeight()
{
    if (_fixedHeight)
        return;
    double bottom = 0;
    for (const QQuickItem *child : _content->childItems())
        bottom = qMax(bottom, child->y() + child->height());
    applyContentHeight(bottom);
}

void ScrollContainer::setContentHeight(double height)
{
    _fixedHeight = true;
    applyContentHeight(height);
}

void ScrollContainer::applyContentHeight(double height)
{
    // qFuzzyCompare() is relative and fails near zero, hence the 1 added to both sides.
    if (qFuzzyCompare(height + 1, _contentHeight + 1))
        return;
    _contentHeight = height;
    _content->setHeight(height);
    Q_EMIT contentHeightChanged();
    // In a view 400 high scrolled to 500, content shrinking from 1000 to 700 pulls the offset back
    // to 300.
    if (_scrollY > maxScrollY())
        setScrollY(maxScrollY());
}

void ScrollContainer::setScrollY(double y)
{
    if (qFuzzyCompare(y + 1, _scrollY + 1))
        return;
    _scrollY = y;
    Q_EMIT scrollYChanged();
}

void ScrollContainer::setScrolling(bool scrolling)
{
    if (_scrolling == scrolling)
        return;
    _scrolling = scrolling;
    Q_EMIT scrollingChanged();
}

void ScrollContainer::setScrollBarEnabled(bool enabled)
{
    if (_scrollBarEnabled == enabled)
        return;
    _scrollBarEnabled = enabled;
    Q_EMIT scrollBarEnabledChanged();
}
