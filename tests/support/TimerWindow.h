#pragma once

// The window of a "nothing happens" check that a timer guards: runs the event loop until a timer of its
// own, due a margin after `intervalMs`, has fired. Timers fire in the order they fall due, so a timer of
// that interval started before has fired by then, however loaded the machine. False when it never fired.
bool waitPastInterval(int intervalMs);
