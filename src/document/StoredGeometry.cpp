#include "document/StoredGeometry.h"

#include <algorithm>
#include <limits>

namespace StoredGeometry {

namespace {

// The account window cannot be smaller.
constexpr QSize kAccountMinimum(750, 300);

// Values in a wider type: stored values come from a file and can be
// anything an int holds.
struct Box
{
    long long x, y, width, height;
};

int toInt(long long value)
{
    return int(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max()));
}

long long bottom(const QRect &r)
{
    return (long long)r.y() + r.height();
}

} // namespace

QRect onScreen(int left, int top, int width, int height, const QSize &minimum, const QRect &area)
{
    // The window holds a size set on it to its own limits, and a document
    // gives it no more than a screen shows; every rule below reads back what
    // the window holds.
    const auto windowWidth = [&minimum](long long value) {
        return std::clamp<long long>(value, minimum.width(), std::max(minimum.width(), kLargestExtent));
    };
    const auto windowHeight = [&minimum](long long value) {
        return std::clamp<long long>(value, minimum.height(), std::max(minimum.height(), kLargestExtent));
    };
    Box w{left, top, windowWidth(width), windowHeight(height)};
    const long long areaRight = (long long)area.x() + area.width();
    const long long areaBottom = bottom(area);

    if (w.width < minimum.width())
        w.width = windowWidth(minimum.width());
    if (w.height < minimum.height())
        w.height = windowHeight(minimum.height());
    if (w.x < area.x())
        w.x = area.x();
    if (area.width() < w.width)
        w.width = windowWidth(area.width());
    if (areaRight < w.x + w.width)
        w.x = areaRight - w.width;
    // A window wider than the area (its minimum is) keeps its left edge on
    // it, where its title and its controls begin.
    if (w.x < area.x())
        w.x = area.x();
    if (w.y < (long long)area.y() + 23)
        w.y = (long long)area.y() + 23;
    if ((long long)area.height() - 23 < w.height)
        w.height = windowHeight((long long)area.height() - 23);
    if (areaBottom + 23 < w.y + w.height)
        w.y = areaBottom + 23 - w.height;
    // Nor does a window taller than the area lose its title bar above it.
    if (w.y < (long long)area.y() + 23)
        w.y = (long long)area.y() + 23;
    return QRect(toInt(w.x), toInt(w.y), toInt(w.width), toInt(w.height));
}

QRect accountWindow(int left, int top, int width, int height, const QRect &area)
{
    return onScreen(left, top, width, height, kAccountMinimum, area);
}

int left(int value, const QRect &area, int room)
{
    if (value < area.x())
        value = area.x();
    if ((long long)value > (long long)area.width() - room)
        value = toInt((long long)area.width() - room);
    return value;
}

int top(int value, const QRect &area, int room)
{
    if ((long long)value < (long long)area.y() + 23)
        value = toInt((long long)area.y() + 23);
    if ((long long)value > (long long)area.height() - room)
        value = toInt((long long)area.height() - room);
    return value;
}

int width(int value, const SizeRule &rule)
{
    return std::clamp(value, rule.minimumWidth, kLargestExtent);
}

int height(int value, int &top, const QRect &area, const SizeRule &rule)
{
    value = std::clamp(value, rule.minimumHeight, kLargestExtent);
    if (!rule.limitedByScreen)
        return value;
    if ((long long)value > (long long)area.height() - 23)
        value = toInt((long long)area.height() - 23);
    const long long limit = bottom(area) + 23;
    if (limit < (long long)top + value) {
        top = 50;
        value = toInt(limit - 50);
    }
    return value;
}

int splitter(int value, int height, int reserve)
{
    if ((long long)height - reserve <= value)
        return height / 2;
    return value;
}

} // namespace StoredGeometry
