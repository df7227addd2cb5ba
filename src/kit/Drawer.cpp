#include "kit/Drawer.h"

Drawer::Drawer(QQuickItem *view, int side, bool uncover)
    : KitControl(ControlKind::None), _view(view), _side(side), _uncover(uncover)
{
}
