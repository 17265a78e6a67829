#pragma once

#include <cstddef>
#include <cstdio>

// The largest input a fuzz target was given, said on standard error when
// the run ends, so that the runner can check the fuzzing reached the sizes
// of real files.
namespace FuzzSizes {

inline void seen(std::size_t size)
{
    struct Largest
    {
        ~Largest() { std::fprintf(stderr, "largest input: %zu bytes\n", bytes); }
        std::size_t bytes = 0;
    };
    static Largest largest;
    if (size > largest.bytes)
        largest.bytes = size;
}

} // namespace FuzzSizes
