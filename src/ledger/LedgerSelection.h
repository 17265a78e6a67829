#pragma once

#include <QItemSelection>
#include <QList>

#include <utility>
#include <vector>

// The selected rows of a list, read from the ranges of its selection rather
// than row by row: a selection of 20,000 rows is a handful of ranges when
// the rows are together, and counting them costs nothing.
class LedgerSelection
{
public:
    LedgerSelection() = default;
    // Overlapping and adjacent ranges are merged; columns do not matter.
    explicit LedgerSelection(const QItemSelection &selection);

    bool isEmpty() const { return m_runs.empty(); }
    int count() const { return m_count; }
    // The selected row with the lowest index, or -1 when none.
    int first() const { return m_runs.empty() ? -1 : m_runs.front().first; }
    bool contains(int row) const;
    // Every selected row, in ascending order.
    QList<int> rows() const;
    // Runs of consecutive selected rows, first and last row of each, in
    // ascending order.
    const std::vector<std::pair<int, int>> &runs() const { return m_runs; }

private:
    std::vector<std::pair<int, int>> m_runs;
    int m_count = 0;
};
