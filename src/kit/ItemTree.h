#pragma once

#include <QQuickItem>

// Puts `child` into `parent`'s display tree and makes `parent` own it, so it goes with its container.
template <class T> T *addChild(QQuickItem *parent, T *child)
{
    child->setParent(parent);
    child->setParentItem(parent);
    return child;
}

// Takes `child` out of the tree and deletes it later (it may be in the middle of handling an event).
inline void removeChild(QQuickItem *child)
{
    if (!child)
        return;
    child->setParentItem(nullptr);
    child->deleteLater();
}
