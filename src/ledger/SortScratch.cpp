#include "ledger/SortScratch.h"

LargeVector<quint64> SortScratch::takeWords(size_t words)
{
    // The smallest kept array that is large enough; else the largest one,
    // replaced by a larger one, so that the number kept stays the number
    // that one sort uses at once.
    size_t chosen = m_free.size();
    for (size_t at = 0; at < m_free.size(); ++at) {
        const size_t size = m_free[at].size();
        if (chosen == m_free.size()) {
            chosen = at;
            continue;
        }
        const size_t best = m_free[chosen].size();
        const bool fits = size >= words;
        const bool bestFits = best >= words;
        if (fits ? !bestFits || size < best : !bestFits && size > best)
            chosen = at;
    }
    LargeVector<quint64> taken;
    if (chosen < m_free.size()) {
        taken.swap(m_free[chosen]);
        m_free.erase(m_free.begin() + std::ptrdiff_t(chosen));
    }
    if (taken.size() < words) {
        LargeVector<quint64>().swap(taken);
        taken.resize(words);
    }
    return taken;
}

void SortScratch::giveBack(LargeVector<quint64> &&words)
{
    if (!words.empty())
        m_free.push_back(std::move(words));
}
