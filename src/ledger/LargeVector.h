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

// Large arrays are mapped from the system on their own, in large pages
// where it offers them, and handed back whole when freed: the memory of a
// sort or of a reading is not kept once done. Small ones come from the heap.
template<typename T>
struct LargeAllocator
{
    using value_type = T;

    LargeAllocator() = default;
    template<typename U>
    LargeAllocator(const LargeAllocator<U> &) {}

    static constexpr std::size_t kLarge = std::size_t(4) << 20;
    static constexpr std::size_t kHugePage = std::size_t(2) << 20;

    T *allocate(std::size_t count)
    {
        const std::size_t bytes = count * sizeof(T);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        if (bytes >= kLarge) {
            // A region that starts on a 2 MB boundary, so that all of it can
            // be in large pages.
            const std::size_t length = rounded(bytes);
            void *area = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (area == MAP_FAILED)
                throw std::bad_alloc();
            char *start = static_cast<char *>(area);
            char *aligned = reinterpret_cast<char *>(
                (reinterpret_cast<std::size_t>(start) + kHugePage - 1) & ~(kHugePage - 1));
            if (aligned > start)
                munmap(start, std::size_t(aligned - start));
            const std::size_t tail = std::size_t(start + length + kHugePage - (aligned + length));
            if (tail > 0)
                munmap(aligned + length, tail);
            madvise(aligned, length, MADV_HUGEPAGE);
            return reinterpret_cast<T *>(aligned);
        }
#endif
        return static_cast<T *>(::operator new(bytes));
    }

    void deallocate(T *pointer, std::size_t count)
    {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        const std::size_t bytes = count * sizeof(T);
        if (bytes >= kLarge) {
            munmap(pointer, rounded(bytes));
            return;
        }
#else
        (void)count;
#endif
        ::operator delete(pointer);
    }

    template<typename U>
    bool operator==(const LargeAllocator<U> &) const { return true; }

private:
    static std::size_t rounded(std::size_t bytes) { return (bytes + 4095) & ~std::size_t(4095); }
};

template<typename T>
using LargeVector = std::vector<T, LargeAllocator<T>>;
