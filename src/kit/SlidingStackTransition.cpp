/*
 * Remembers the ids left behind to tell a return from a step forward: with [A, B] stacked, showing
 * A empties the stack.
 */
#include "kit/SlidingStackTransition.h"

SlidingStackTransition::Direction SlidingStackTransition::change(const QString &oldID, const QString &newID)
{
    if (oldID.isEmpty())
        return Direction::None;
    const qsizetype index = _stack.indexOf(newID);
    if (index >= 0) {
        _stack.resize(index);
        return Direction::FromLeft;
    }
    _stack.append(oldID);
    return Direction::FromRight;
}
