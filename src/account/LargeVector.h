#pragma once

#include <cstddef>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// Asks for large pages under a buffer of many megabytes (the arrays that
// grow with the ledger, a whole document's bytes) before it is first
// written: the first write to each 4 KB page otherwise costs a fault of its
// own, which at a million rows takes longer than the work done there. Only
// the whole 2 MB stretches inside the buffer can be in large pages.
inline void adviseLargePages(const void *data, std::size_t size)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::size_t kLarge = std::size_t(4) << 20;
    constexpr std::size_t kHugePage = std::size_t(2) << 20;
    if (size < kLarge)
        return;
    const std::size_t start = (reinterpret_cast<std::size_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
    const std::size_t end = (reinterpret_cast<std::size_t>(data) + size) & ~(kHugePage - 1);
    if (end > start)
        madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}

// The ordinary heap, with large pages asked for under large arrays. The
// heap keeps what it is given back for the next array of the kind, so a
// second sort does not take its memory afresh.
template<typename T>
struct LargeAllocator
{
    using value_type = T;

    LargeAllocator() = default;
    template<typename U>
    LargeAllocator(const LargeAllocator<U> &) {}

    T *allocate(std::size_t count)
    {
        T *pointer = static_cast<T *>(::operator new(count * sizeof(T)));
        adviseLargePages(pointer, count * sizeof(T));
        return pointer;
    }
    void deallocate(T *pointer, std::size_t) { ::operator delete(pointer); }

    template<typename U>
    bool operator==(const LargeAllocator<U> &) const { return true; }
};

template<typename T>
using LargeVector = std::vector<T, LargeAllocator<T>>;
