#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

// Where a window opens from the place and size kept for it (by its account's
// document or by the preferences). One rule for every window, applied when
// the window opens, on the display that holds the kept top left (or on the
// first display, when none does): a window kept on a second display reopens
// there, one kept where no display is any more comes to the first.
namespace ScreenFit {

// The rule. client: the window's client area as kept (geometry(), never
// the frame); minimum and maximum: the sizes the window can take; frame:
// what the window system draws around the client area (title bar and
// borders); area: the available area of the display.
// - The size: at most the area less the frame, so that a window kept larger
//   than the area takes the area's size; then within the window's own
//   minimum and maximum.
// - The place: the window moves only as far as its whole frame needs to lie
//   within the area, with no allowance beyond any edge. A window the area
//   cannot hold at its minimum keeps its frame's top left at the area's,
//   where its title bar and its first controls are.
QRect fit(const QRect &client, const QSize &minimum, const QSize &maximum, const QMargins &frame,
          const QRect &area);

// A place that a document or the preferences keep for a window.
struct KeptPlace
{
    // The kept top left of the client area, and the kept size: of the
    // client area less addedHeight, or the window's own size for a window
    // whose size is not kept.
    QRect rect;
    // What the window lays over the kept height: the menu bar of a window
    // that keeps the size of what lies below it.
    int addedHeight = 0;
    // Stores the place the window opens at, in the terms of rect, so that
    // the next save writes what the window shows. Opening a window is not a
    // change by the user: nothing is marked modified.
    std::function<void(const QRect &)> keep;
};

// Place, fit, keep, in one call for every window: the window takes the kept
// place brought within the screen by fit(), and kept.keep stores it.
//
// The minimum is the window's own, except for a window whose content
// scrolls (a main window whose central widget is a QScrollArea): on a
// display smaller than that content, the window's minimum comes down to
// the area, and the content scrolls, so that every control can be reached.
//
// An X11 window manager frames a window only once it is shown: until then
// its frame is foreseen, as the window manager says it will be (or, where
// it does not say, from the frames it gave the program's windows in the
// run), so that the window is mapped once, at its place and size, its whole
// frame on the screen. Only the first window of a run whose window manager
// tells nothing ahead has no frame foreseen: should the frame it is shown
// with not lie whole within the screen, it is fitted and kept again from
// the same kept place, once, when the window manager has settled it. Any
// other window never moves once shown, whatever frame it got.
void place(QWidget *window, const KeptPlace &kept);

} // namespace ScreenFit
