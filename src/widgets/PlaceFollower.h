#pragma once

#include <functional>

class QWidget;

// Keeps a window's place, where its account or the preferences keep it, as
// the window stands: keep runs each time the window moves or changes size
// (moved by the user through the window manager, or by the program), so
// that any save made while the window is open (Save, the auto-save, the
// quit's save) writes where the window is, not where it opened. A window
// minimised, maximised or full screen is not where the user laid it out:
// nothing is kept then, and the place it had before stays kept. Keeping a
// place marks nothing modified: keep only stores it.
namespace PlaceFollower {

void follow(QWidget *window, std::function<void()> keep);

// Whether the window stands as the user laid it out: not minimised,
// maximised or full screen.
bool keepsPlace(const QWidget *window);

} // namespace PlaceFollower
