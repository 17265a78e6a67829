#pragma once

#include <functional>

class QWidget;

// Keeps a window's place, where its account or the preferences keep it, as
// the window stands: keep runs each time the window has moved or changed
// size (moved by the user through the window manager, or by the program),
// so that any save made while the window is open (Save, the auto-save, the
// quit's save) writes where the window is, not where it opened. A window
// minimised, maximised (either way) or full screen is not where the user
// laid it out: nothing is kept then, and the place it had before stays kept.
// Keeping a place marks nothing modified: keep only stores it.
//
// What the window manager does is kept once it has settled (see
// WindowSettling), whatever order it told the program the window's place and
// its state in: a window maximised by a window manager that resizes it
// first, and says so after, is never kept at the screen's size; back to
// normal before it says so, it is kept where it came back to.
namespace PlaceFollower {

// What brought the window where keep finds it.
enum class Cause {
    // Its showing: the place the window manager showed it at, and the places
    // the program read while it framed it.
    Showing,
    // Anything once it stood shown: a move of the user's, through the window
    // manager, or one of the program's.
    Later,
};

void follow(QWidget *window, std::function<void()> keep);
void follow(QWidget *window, std::function<void(Cause)> keep);

// Whether the window stands as the user laid it out, as far as the window
// manager has settled: not minimised, maximised or full screen, and no move
// or change of state still on its way. A window closed or saved then keeps
// what it shows; otherwise, the place kept last.
bool keepsPlace(const QWidget *window);

} // namespace PlaceFollower
