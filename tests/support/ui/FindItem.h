#pragma once

#include <QString>

class QQuickItem;

// The topmost visible item under `root` (itself included) with the given object name, or null.
QQuickItem *findItem(QQuickItem *root, const QString &name);
