#include "document/StoredGeometry.h"

namespace StoredGeometry {

int splitter(int value, int height, int reserve)
{
    if ((long long)height - reserve <= value)
        return height / 2;
    return value;
}

} // namespace StoredGeometry
