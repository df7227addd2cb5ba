/*
 * Holds what drawers share: view, side and entry buttons. The buttons are kept in guarded
 * pointers, so one destroyed elsewhere reads as null and buttons() skips it.
 */
#include "kit/Drawer.h"

#include "kit/Button.h"
#include "kit/ItemTree.h"

Drawer::Drawer(QQuickItem *view, int side, bool uncover)
    : KitControl(ControlKind::None), _view(view), _side(side), _uncover(uncover)
{
}

QList<Button *> Drawer::buttons() const
{
    QList<Button *> shown;
    for (const QPointer<Button> &button : _buttons) {
        if (button)
            shown << button;
    }
    return shown;
}

void Drawer::removeButtons()
{
    for (const QPointer<Button> &button : std::as_const(_buttons))
        removeChild(button);
    _buttons.clear();
}
