#pragma once

#include <functional>

class QObject;

// Waits, without blocking, for the window manager to catch up with the
// program: until it has handled every request the program sent it so far,
// and the program has taken in what it did meanwhile (where it put a window,
// the state it gave it), in the order it did it. An X11 window manager acts
// on a window after the program asked, or on its own, and tells the program
// in steps of its own order (a place, then a state, or the reverse); what
// the program reads of a window between two steps is no place the window
// stands at.
//
// The program asks the window manager to move a window of its own that is
// never shown, which every window manager does as asked, handling requests
// in order: that move comes back to the program after everything the window
// manager did before it, through the same queue. One such move is on its way
// at a time. Where no window manager acts after the program (no X11), the
// program's reading is final as it comes, and nothing waits.
namespace WindowManagerFence {

// Whether there is a window manager to wait for.
bool waits();

// Runs done once the window manager has caught up with every request the
// program sent before this call, or at once where nothing waits; never once
// context is gone. Those asked for while a move is on its way wait for the
// next, which they share.
void after(const QObject *context, std::function<void()> done);

} // namespace WindowManagerFence
