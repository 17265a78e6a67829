#pragma once

#include "ledger/LargeVector.h"

#include <QtGlobal>

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

// Working memory of the sorts, kept from one sort to the next: at a million
// rows the arrays of a sort are megabytes, and fresh memory costs a page
// fault at each first write, which there takes longer than the sort itself.
// Arrays handed out are not cleared: they hold what an earlier sort left.
class SortScratch
{
public:
    template<typename T>
    class Array
    {
        static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= alignof(quint64));

    public:
        Array(SortScratch &owner, LargeVector<quint64> &&words, size_t count)
            : m_owner(&owner), m_words(std::move(words)), m_count(count) {}
        Array(Array &&other) noexcept
            : m_owner(other.m_owner), m_words(std::move(other.m_words)), m_count(std::exchange(other.m_count, 0)) {}
        Array(const Array &) = delete;
        Array &operator=(const Array &) = delete;
        Array &operator=(Array &&) = delete;
        ~Array() { m_owner->giveBack(std::move(m_words)); }

        T *data() { return reinterpret_cast<T *>(m_words.data()); }
        const T *data() const { return reinterpret_cast<const T *>(m_words.data()); }
        size_t size() const { return m_count; }
        T &operator[](size_t at) { return data()[at]; }
        const T &operator[](size_t at) const { return data()[at]; }
        T *begin() { return data(); }
        T *end() { return data() + m_count; }
        const T *begin() const { return data(); }
        const T *end() const { return data() + m_count; }
        void swap(Array &other) noexcept
        {
            m_words.swap(other.m_words);
            std::swap(m_count, other.m_count);
        }

    private:
        SortScratch *m_owner;
        LargeVector<quint64> m_words;
        size_t m_count;
    };

    // An array of count items, of whatever an earlier sort left there.
    template<typename T>
    Array<T> take(size_t count)
    {
        return Array<T>(*this, takeWords((count * sizeof(T) + sizeof(quint64) - 1) / sizeof(quint64)), count);
    }

    // Every kept array handed back to the system.
    void clear() { m_free.clear(); }

private:
    LargeVector<quint64> takeWords(size_t words);
    void giveBack(LargeVector<quint64> &&words);

    std::vector<LargeVector<quint64>> m_free;
};
