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

} // namespace

void LedgerModel::writeRunningBalances(qint64 initialCents, qint64 direction)
{
    const size_t count = m_order.size();
    if (count == 0 || direction == 0)
        return;

    // Oldest first: rows in date order read top-down when the ledger goes
    // forward in time, bottom-up when it goes backward. A ledger sorted on
    // another column is walked in date order all the same, so that every
    // row shows the balance after its own operation.
    // The rows as shown are mostly in date order already: then they are
    // walked as they stand, without a copy.
    const bool forward = direction > 0;
    bool inDateOrder = true;
    for (size_t row = 1; row < count && inDateOrder; ++row) {
        const qint64 before = m_numbers[m_order[row - 1]].fullDateKey();
        const qint64 after = m_numbers[m_order[row]].fullDateKey();
        inDateOrder = forward ? before <= after : before >= after;
    }
    SortScratch::Array<quint32> shown = m_scratch.take<quint32>(inDateOrder || forward ? 0 : count);
    const quint32 *visit = m_order.data();
    if (!inDateOrder) {
        if (!forward) {
            std::reverse_copy(m_order.begin(), m_order.end(), shown.begin());
            visit = shown.data();
        }
        if (sortByNumber(visit, count, m_sortedOrder, &LedgerNumbers::fullDateKey, true))
            visit = m_sortedOrder.data();
    }
    const auto slotAt = [&](size_t step) {
        return !inDateOrder ? visit[step] : forward ? m_order[step] : m_order[count - 1 - step];
    };
    qint64 balance = initialCents;
    bool anyChange = false;
    for (size_t step = 0; step < count; ++step) {
        LedgerNumbers &row = m_numbers[slotAt(step)];
        balance = addCents(addCents(balance, -row.debitCents), row.creditCents);
        anyChange = anyChange || row.balanceCents != balance || !row.balanceComputed;
        row.balanceCents = balance;
        row.balanceComputed = true;
    }
    // Balances that come out as they stood leave the saved bytes as they were.
    if (anyChange)
        changed();
    notifyRows(0, int(count) - 1, LedgerColumn::Balance, LedgerColumn::Balance);
}

qint64 LedgerModel::bankBalanceCents(qint64 initialCents) const
{
    qint64 balance = initialCents;
    for (const quint32 slot : m_order) {
        const LedgerNumbers &row = m_numbers[slot];
        if (row.pointed)
            balance = addCents(addCents(balance, -row.debitCents), row.creditCents);
    }
    return balance;
}

void LedgerModel::clearBalances()
{
    if (m_order.empty())
        return;
    for (const quint32 slot : m_order)
        writeCell(slot, LedgerColumn::Balance, QString());
    notifyRows(0, rowCount() - 1, LedgerColumn::Balance, LedgerColumn::Balance);
}
