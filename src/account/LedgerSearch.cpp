// Search of the shown cells and the index of descriptions.
#include "account/LedgerModel.h"

#include "foundations/Locale.h"
#include "foundations/TextCompare.h"

#include <QSet>

#include <algorithm>

namespace {

// A running balance is written with digits, "-" and the locale's two
// separators only. A text holding anything else cannot be part of one, and
// the balances (formatted only when read) need not be formatted to know it.
bool mayBeInAnAmount(const QString &text)
{
    const routines::Separators separators = routines::localeSeparators();
    for (const QChar c : text) {
        if ((c >= u'0' && c <= u'9') || c == u'-' || separators.decimal.contains(c)
            || separators.grouping.contains(c))
            continue;
        return false;
    }
    return true;
}

} // namespace

bool LedgerModel::rowContains(int row, const QString &text) const
{
    return matches(row, text, mayBeInAnAmount(text));
}

bool LedgerModel::matches(int row, const QString &text, bool searchBalance) const
{
    if (row < 0 || row >= rowCount())
        return false;
    const quint32 slot = slotOf(row);
    // The order column is never shown, so it is never searched.
    const int last = searchBalance ? LedgerColumn::Balance : LedgerColumn::Credit;
    for (int column = LedgerColumn::Mark; column <= last; ++column) {
        if (readCell(slot, column).contains(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

int LedgerModel::findForward(const QString &text, int start) const
{
    if (start < 1 || start > rowCount())
        return -1;
    const bool balances = mayBeInAnAmount(text);
    for (int row = start; row <= rowCount(); ++row) {
        if (matches(row - 1, text, balances))
            return row;
    }
    for (int row = 1; row <= start && row <= rowCount(); ++row) {
        if (matches(row - 1, text, balances))
            return row;
    }
    return -1;
}

int LedgerModel::findBackward(const QString &text, int start) const
{
    if (start < 1 || start > rowCount())
        return -1;
    const bool balances = mayBeInAnAmount(text);
    for (int row = start; row >= 1; --row) {
        if (matches(row - 1, text, balances))
            return row;
    }
    for (int row = rowCount(); row >= start; --row) {
        if (matches(row - 1, text, balances))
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
    for (const quint32 slot : m_order) {
        const QString &description = m_texts[slot].description;
        if (!seen.contains(description)) {
            seen.insert(description);
            sorted.append(description);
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
