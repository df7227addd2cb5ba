#pragma once

#include <QString>
#include <QStringList>

// Which way a screen change slides. A screen not on the stack comes in from the right and the old screen's
// id is pushed; a screen on the stack comes back from the left and the stack is cut back to below it.
class SlidingStackTransition
{
public:
    enum class Direction { None, FromRight, FromLeft };

    // `oldID` empty: the first screen, shown at once.
    Direction change(const QString &oldID, const QString &newID);
    QStringList stack() const { return _stack; }

    double delay = 0.4;    // seconds before a slide starts
    double duration = 0.7; // seconds of the slide

private:
    QStringList _stack;
};
