// Search of the shown cells and the index of descriptions.
#include "account/LedgerModel.h"

#include "foundations/TextCompare.h"

#include <algorithm>

bool LedgerModel::rowContains(int row, const QString &text) const
{
    if (row < 0 || row >= rowCount())
        return false;
    const quint32 slot = slotOf(row);
    // The order column is never shown, so it is never searched.
    for (int column = LedgerColumn::Mark; column <= LedgerColumn::Balance; ++column) {
        if (readCell(slot, column).contains(text, Qt::CaseInsensitive))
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
    QStringList sorted;
    sorted.reserve(rowCount());
    for (const quint32 slot : m_order)
        sorted.append(m_texts[slot].description);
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
