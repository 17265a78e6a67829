#pragma once

// A helper of the tests.
inline int probeValue()
{
    return 1;
}
