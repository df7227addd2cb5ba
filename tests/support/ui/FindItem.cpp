/*
 * Searches depth first and tests an item before its descendants; a hidden item hides its children
 * too, so its subtree yields null.
 */
#include "support/ui/FindItem.h"

#include <QQuickItem>

QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name && root->isVisible())
        return root;
    const auto children = root->childItems();
    for (auto it = children.rbegin(); it != children.rend(); ++it) // the topmost first
        if (QQuickItem *found = findItem(*it, name))
            return found;
    return nullptr;
}
