#pragma once

#include <QRect>
#include <QSize>

// The limits that reading a document puts on the positions and sizes it
// holds, so that every window of the account opens on the screen. area is
// the available area of the first display. Each rule applies as soon as its
// value is read, in the order the document holds them.
namespace StoredGeometry {

// The most pixels a width or a height read from a document is given: a
// window's size, a column of a list. More than the widest screens show
// (7,680 pixels across), and small enough that drawing at that size stays
// cheap: a list's column heading is drawn through an image of its size, and
// a damaged width of a million pixels cost 80 MB and seconds at opening.
inline constexpr int kLargestExtent = 16384;

// Where a window opens from the place and size kept for it: at least its
// minimum and at most kLargestExtent, then kept inside the area: its sides
// within the area's, its top at least 23 points below the area's (the room of
// a title bar), at most the area's height less 23 high, and its bottom at
// most 23 points below the area's. A window whose minimum is larger than the
// area keeps its minimum, and its left and its top where the area begins (its
// title bar stays reachable). Every window whose place a document or the
// preferences keep opens through this rule.
QRect onScreen(int left, int top, int width, int height, const QSize &minimum, const QRect &area);

// The account window: onScreen with its own minimum of 750 x 300.
QRect accountWindow(int left, int top, int width, int height, const QRect &area);

// Left and top of another window; m and n are the room kept at the right
// and at the bottom (50, or 660 and 700 for the statistics window).
int left(int value, const QRect &area, int room = 50);
int top(int value, const QRect &area, int room = 50);

// Sizes of the other windows.
struct SizeRule
{
    int minimumWidth;
    int minimumHeight;
    bool limitedByScreen; // height at most the available height - 23, and the bottom rule
};
inline constexpr SizeRule kAutomaticList{750, 300, true};
inline constexpr SizeRule kStatistics{660, 700, false};
inline constexpr SizeRule kDetail{750, 300, false};
inline constexpr SizeRule kBudget{650, 606, true};

// Each at least its minimum, and at most kLargestExtent.
int width(int value, const SizeRule &rule);
// The height, and the top moved to 50 when the window would end more than
// 23 points below the area (its height then reaching that limit).
int height(int value, int &top, const QRect &area, const SizeRule &rule);

// A splitter too low for the window's height goes to its middle:
// reserve is 200 for the statistics window, 100 for the budget window.
int splitter(int value, int height, int reserve);

} // namespace StoredGeometry
