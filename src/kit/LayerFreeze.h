#pragma once

class QQuickItem;

// Freezing a container draws it from one cached texture (a Qt Quick layer) instead of redrawing its parts
// each frame; a change inside a frozen container still shows at once, because the layer re-renders.
namespace LayerFreeze
{
void freeze(QQuickItem *item);
void thaw(QQuickItem *item);
bool isFrozen(const QQuickItem *item);
} // namespace LayerFreeze
