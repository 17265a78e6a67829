#pragma once

#include <QRect>

// What reading a document does with the sizes it keeps. The places and
// sizes of the windows are read as they are: each window fits them to the
// screen it opens on (ScreenFit).
namespace StoredGeometry {

// The most pixels a width read from a document is given where it is drawn
// without a window around it: a column of a list. More than the widest
// screens show (7,680 pixels across), and small enough that drawing at that
// size stays cheap: a list's column heading is drawn through an image of its
// size, and a damaged width of a million pixels cost 80 MB and seconds at
// opening.
inline constexpr int kLargestExtent = 16384;

// A window's place and size as a document or the preferences keep them,
// as a rectangle: each value brought within 16,777,216 pixels either way,
// far beyond any screen, where fitting the window to its screen gives the
// same place, so that a damaged value (anything an int holds) makes no
// rectangle whose edges an int cannot hold.
QRect keptRect(int left, int top, int width, int height);

// A splitter too low for the window's height, both as a document keeps
// them, goes to its middle: reserve is 200 for the statistics window, 100
// for the budget window. The window applies it as it first opens for an
// account, before its own bounds; the document keeps the value it holds.
int splitter(int value, int height, int reserve);

} // namespace StoredGeometry
