/*
 * Passes its own control kind to Button and turns toggling on.
 */
#include "kit/Check.h"

Check::Check() : Button(ControlKind::Check)
{
    setToggle(true);
}
