#pragma once

#include "kit/Drawer.h"

#include <QStringList>

// A drawer that opens and closes at once and notes the calls.
class NoteDrawer : public Drawer
{
public:
    NoteDrawer() : Drawer(nullptr, WEST) {}
    void show(std::function<void()>) override
    {
        _open = true;
        calls << "show";
    }
    void hide(std::function<void()>) override
    {
        _open = false;
        calls << "hide";
    }
    QStringList calls;
};
