#pragma once

// Only the tests include this header, and they see every layer.
#include <high/High.h>

inline int onlyForTests()
{
    return sizeof(High);
}
