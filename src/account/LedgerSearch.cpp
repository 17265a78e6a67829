// Search of the shown cells and the index of descriptions.
#include "account/LedgerModel.h"

#include "foundations/TextCompare.h"

#include <QSet>

#include <algorithm>

bool LedgerModel::rowContains(int row, const QString &text) const
{
    if (row < 0 || row >= rowCount())
        return false;
    const LedgerRow &data = at(row);
    // The order column is never shown, so it is never searched.
    for (int column = LedgerColumn::Mark; column <= LedgerColumn::Balance; ++column) {
        if (readCell(data, column).contains(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

int LedgerModel::findForward(const QString &text, int start) const
{
    if (start < 1 || start > rowCount())
        return -1;
    for (int row = start; row <= rowCount(); ++row) {
        if (rowContains(row - 1, text))
            return row;
    }
    for (int row = 1; row <= start && row <= rowCount(); ++row) {
        if (rowContains(row - 1, text))
            return row;
    }
    return -1;
}

int LedgerModel::findBackward(const QString &text, int start) const
{
    if (start < 1 || start > rowCount())
        return -1;
    for (int row = start; row >= 1; --row) {
        if (rowContains(row - 1, text))
            return row;
    }
    for (int row = rowCount(); row >= start; --row) {
        if (rowContains(row - 1, text))
            return row;
    }
    return -1;
}

QStringList LedgerModel::distinctDescriptions() const
{
    // Exact repeats go first, keeping the first of each: the sort then
    // handles each description once, and its result is the same.
    QStringList sorted;
    QSet<QString> seen;
    for (const RowPointer &row : m_rows) {
        if (!seen.contains(row->description)) {
            seen.insert(row->description);
            sorted.append(row->description);
        }
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
        return routines::compareText(a, b) < 0;
    });
    QStringList distinct;
    for (const QString &description : std::as_const(sorted)) {
        if (distinct.isEmpty() || !routines::sameText(description, distinct.constLast()))
            distinct.append(description);
    }
    return distinct;
}
