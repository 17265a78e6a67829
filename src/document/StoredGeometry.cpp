/*
 * Brings window numbers kept with a document into a usable range.
 */
#include "document/StoredGeometry.h"

#include <algorithm>

namespace StoredGeometry {

namespace {

constexpr int kFarthest = 1 << 24;

int bounded(int value)
{
    return std::clamp(value, -kFarthest, kFarthest);
}

} // namespace

QRect keptRect(int left, int top, int width, int height)
{
    return QRect(bounded(left), bounded(top), bounded(width), bounded(height));
}

int splitter(int value, int height, int reserve)
{
    // Widened against overflow. With height 600 and reserve 200, 400 becomes 300 and 399 stays.
    if ((long long)height - reserve <= value)
        return height / 2;
    return value;
}

} // namespace StoredGeometry
