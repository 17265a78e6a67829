// Sorting and the binary searches of insertion by date.
#include "account/LedgerModel.h"

#include <algorithm>
#include <numeric>

namespace {

// Stable sort of row positions by precomputed keys. The comparison is a
// strict ordering (equal keys are never "less"), so equal keys keep their
// order in both directions.
template<typename Key, typename Less>
void sortPositions(std::vector<int> &positions, const std::vector<Key> &keys, bool ascending,
                   Less less)
{
    if (ascending)
        std::stable_sort(positions.begin(), positions.end(),
                         [&](int a, int b) { return less(keys[size_t(a)], keys[size_t(b)]); });
    else
        std::stable_sort(positions.begin(), positions.end(),
                         [&](int a, int b) { return less(keys[size_t(b)], keys[size_t(a)]); });
}

} // namespace

void LedgerModel::sortByColumn(int column, Qt::SortOrder order)
{
    const size_t count = m_order.size();
    if (count < 2 || column < 0 || column >= LedgerColumn::Count)
        return;
    const bool ascending = order == Qt::AscendingOrder;
    std::vector<int> positions(count);
    std::iota(positions.begin(), positions.end(), 0);

    // Each key is computed once, before the sort.
    switch (column) {
    case LedgerColumn::Date: {
        std::vector<qint64> keys(count);
        for (size_t row = 0; row < count; ++row)
            keys[row] = m_numbers[m_order[row]].fullDateKey();
        sortPositions(positions, keys, ascending, std::less<qint64>());
        break;
    }
    case LedgerColumn::Balance: {
        std::vector<qint64> keys(count);
        for (size_t row = 0; row < count; ++row)
            keys[row] = m_numbers[m_order[row]].balanceCents;
        sortPositions(positions, keys, ascending, std::less<qint64>());
        break;
    }
    default: {
        // Text columns: the cell followed by every digit of the date key,
        // so equal texts fall in date order, then in order within the date.
        // The order column alone is compared on its text. Letter case is
        // ignored: the keys are case-folded once, then compared exactly,
        // which orders them as the program's ordinary comparison does.
        std::vector<QString> keys(count);
        for (size_t row = 0; row < count; ++row) {
            const quint32 slot = m_order[row];
            QString key = readCell(slot, column);
            if (column != LedgerColumn::Order)
                key += QString::number(m_numbers[slot].fullDateKey());
            keys[row] = key.toCaseFolded();
        }
        sortPositions(positions, keys, ascending, std::less<QString>());
        break;
    }
    }

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<quint32> sorted(count);
    std::vector<int> newRowOf(count);
    for (size_t row = 0; row < count; ++row) {
        sorted[row] = m_order[size_t(positions[row])];
        newRowOf[size_t(positions[row])] = int(row);
    }
    m_order.swap(sorted);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after.append(this->index(newRowOf[size_t(index.row())], index.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int LedgerModel::insertionPositionAscending(qint64 key) const
{
    const int count = rowCount();
    int low = 1;
    int high = count;
    int middle = 0;
    qint64 rowKey = 0;
    while (key != rowKey && low <= high) {
        middle = (low + high) / 2;
        rowKey = numbers(middle - 1).dateKey;
        if (key < rowKey)
            high = middle - 1;
        else
            low = middle + 1;
    }
    if (key < rowKey)
        return middle;
    if (key > rowKey)
        return middle + 1;
    // A row of that date was met: the new operation goes after its run.
    for (;;) {
        ++middle;
        if (middle > count)
            return count + 1;
        if (numbers(middle - 1).dateKey != key)
            return middle;
    }
}

int LedgerModel::insertionPositionDescending(qint64 key) const
{
    const int count = rowCount();
    int low = 1;
    int high = count;
    int middle = 0;
    qint64 rowKey = 0;
    while (key != rowKey && low <= high) {
        middle = (low + high) / 2;
        rowKey = numbers(middle - 1).dateKey;
        if (rowKey < key)
            high = middle - 1;
        else
            low = middle + 1;
    }
    if (rowKey < key)
        return middle;
    if (rowKey > key)
        return middle + 1;
    if (middle == 0)
        return 1;
    // A row of that date was met: the new operation goes before its run.
    while (middle - 1 >= 1 && numbers(middle - 2).dateKey == key)
        --middle;
    return middle;
}
