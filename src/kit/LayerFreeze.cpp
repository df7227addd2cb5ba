#include "kit/LayerFreeze.h"

#include <QQuickItem>

namespace
{
// The layer group is a property of every item; its type is not public API, so it is reached by name.
QObject *layerOf(const QQuickItem *item)
{
    return item ? item->property("layer").value<QObject *>() : nullptr;
}
} // namespace

void LayerFreeze::freeze(QQuickItem *item)
{
    if (QObject *layer = layerOf(item))
        layer->setProperty("enabled", true);
}

void LayerFreeze::thaw(QQuickItem *item)
{
    if (QObject *layer = layerOf(item))
        layer->setProperty("enabled", false);
}

bool LayerFreeze::isFrozen(const QQuickItem *item)
{
    const QObject *layer = layerOf(item);
    return layer && layer->property("enabled").toBool();
}
