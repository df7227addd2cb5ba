#pragma once

#include "kit/KitControl.h"

#include <QList>
#include <QPointer>

#include <functional>

// A panel that slides in from one side of the window and pushes `view` aside. Subclasses give the slides;
// the screens' frame only needs show, hide and the open flag. `_open` is public, as the bubble view reads
// it through the registry.
class Button;

class Drawer : public KitControl
{
    Q_OBJECT
public:
    enum Side { NORTH = 0, SOUTH = 1, EAST = 2, WEST = 3 };

    Drawer(QQuickItem *view, int side, bool uncover = true);

    virtual void show(std::function<void()> callback = {}) = 0;
    virtual void hide(std::function<void()> callback = {}) = 0;
    bool isOpen() const { return _open; }
    // The entry buttons as they are shown now, top to bottom.
    QList<Button *> buttons() const;

    bool _open = false;

protected:
    // Takes the shown buttons off the drawer, before it lays out new ones into `_buttons`.
    void removeButtons();

    QList<QPointer<Button>> _buttons;
    QPointer<QQuickItem> _view;
    int _side;
    bool _uncover;
};
