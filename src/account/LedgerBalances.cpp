// Running and bank balances: integer passes over the cached cents.
#include "account/LedgerModel.h"

#include <algorithm>
#include <limits>

namespace {

// Amounts are held within +-9e17 cents; a sum of many such absurd amounts
// saturates instead of overflowing.
qint64 addCents(qint64 balance, qint64 amount)
{
    qint64 result = 0;
    if (__builtin_add_overflow(balance, amount, &result))
        return amount > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return result;
}

// The text is formatted when the cell is read, in the locale of that moment.
void setComputedBalance(LedgerRow &row, qint64 cents)
{
    row.balanceFormatted = QString();
    row.balanceCents = cents;
    row.balanceComputed = true;
    row.balanceText = QString();
}

} // namespace

void LedgerModel::writeRunningBalances(qint64 initialCents, qint64 direction)
{
    const int count = rowCount();
    if (count == 0 || direction == 0)
        return;

    // Oldest first: rows in date order read top-down when the ledger goes
    // forward in time, bottom-up when it goes backward. A ledger sorted on
    // another column is walked in date order all the same, so that every
    // row shows the balance after its own operation.
    std::vector<LedgerRow *> visit;
    visit.reserve(size_t(count));
    if (direction > 0) {
        for (const RowPointer &row : m_rows)
            visit.push_back(row.get());
    } else {
        for (auto row = m_rows.rbegin(); row != m_rows.rend(); ++row)
            visit.push_back(row->get());
    }
    const bool inDateOrder = std::is_sorted(visit.begin(), visit.end(),
        [](const LedgerRow *a, const LedgerRow *b) { return a->fullDateKey() < b->fullDateKey(); });
    if (!inDateOrder)
        std::stable_sort(visit.begin(), visit.end(), [](const LedgerRow *a, const LedgerRow *b) {
            return a->fullDateKey() < b->fullDateKey();
        });

    qint64 balance = initialCents;
    for (LedgerRow *row : visit) {
        balance = addCents(addCents(balance, -row->debitCents), row->creditCents);
        setComputedBalance(*row, balance);
    }
    notifyRows(0, count - 1, LedgerColumn::Balance, LedgerColumn::Balance);
}

qint64 LedgerModel::bankBalanceCents(qint64 initialCents) const
{
    qint64 balance = initialCents;
    for (const RowPointer &row : m_rows) {
        if (row->isPointed())
            balance = addCents(addCents(balance, -row->debitCents), row->creditCents);
    }
    return balance;
}

void LedgerModel::clearBalances()
{
    if (m_rows.empty())
        return;
    for (const RowPointer &row : m_rows) {
        row->balanceText = QString();
        row->balanceFormatted = QString();
        row->balanceComputed = false;
        row->balanceCents = 0;
    }
    notifyRows(0, rowCount() - 1, LedgerColumn::Balance, LedgerColumn::Balance);
}
