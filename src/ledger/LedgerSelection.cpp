/*
 * Reduces the ranges of a Qt selection to sorted runs of rows with at least one unselected row
 * between neighbours. The constructor fixes the runs and their total; contains() and rows() only
 * read them and depend on that order.
 */
#include "ledger/LedgerSelection.h"

#include <algorithm>

LedgerSelection::LedgerSelection(const QItemSelection &selection)
{
    std::vector<std::pair<int, int>> spans;
    spans.reserve(size_t(selection.size()));
    for (const QItemSelectionRange &range : selection) {
        if (range.isValid() && !range.isEmpty())
            spans.emplace_back(range.top(), range.bottom());
    }
    // Merging looks only at the last run, so ranges must come by first row: 5-7, 1-3 and 4-4 end
    // as 1-7.
    std::sort(spans.begin(), spans.end());
    for (const auto &span : spans) {
        if (!m_runs.empty() && span.first <= m_runs.back().second + 1)
            m_runs.back().second = std::max(m_runs.back().second, span.second);
        else
            m_runs.push_back(span);
    }
    for (const auto &run : m_runs)
        m_count += run.second - run.first + 1;
}

bool LedgerSelection::contains(int row) const
{
    // Only the run before the first one starting past row can hold it. With runs 2-4 and 8-9, row
    // 6 steps back to 2-4 and fails, as 6 > 4.
    const auto after = std::upper_bound(m_runs.begin(), m_runs.end(), row,
                                        [](int value, const std::pair<int, int> &run) { return value < run.first; });
    return after != m_runs.begin() && row <= std::prev(after)->second;
}

QList<int> LedgerSelection::rows() const
{
    QList<int> all;
    all.reserve(m_count);
    for (const auto &run : m_runs) {
        for (int row = run.first; row <= run.second; ++row)
            all.append(row);
    }
    return all;
}
