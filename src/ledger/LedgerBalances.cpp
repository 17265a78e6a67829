// Running and bank balances: integer passes over the cached cents.
#include "ledger/LedgerModel.h"

#include <algorithm>

using routines::WideCents;

// Balances are summed in 128 bits: a ledger of any size holding the largest
// amounts still shows every balance exactly, never wrapped nor clamped.
void LedgerModel::writeRunningBalances(WideCents initialCents, qint64 direction)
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
    WideCents balance = initialCents;
    bool anyChange = false;
    for (size_t step = 0; step < count; ++step) {
        const quint32 slot = slotAt(step);
        LedgerNumbers &row = m_numbers[slot];
        balance += WideCents(row.creditCents) - row.debitCents;
        if (!row.balanceComputed) {
            // The text the row came with ("0" of a paste, a document's own)
            // gives way to the computed balance.
            setUnusualText(slot, LedgerColumn::Balance, kFromNumbers);
            anyChange = true;
        }
        const LedgerNumbers before = row;
        row.setBalanceCents(balance);
        anyChange = anyChange || row.balanceLow != before.balanceLow || row.balanceHigh != before.balanceHigh;
        row.balanceComputed = true;
    }
    // Balances that come out as they stood leave the saved bytes as they were.
    if (anyChange)
        changed();
    notifyRows(0, int(count) - 1, LedgerColumn::Balance, LedgerColumn::Balance);
}

WideCents LedgerModel::bankBalanceCents(WideCents initialCents) const
{
    WideCents balance = initialCents;
    for (const quint32 slot : m_order) {
        const LedgerNumbers &row = m_numbers[slot];
        if (row.pointed)
            balance += WideCents(row.creditCents) - row.debitCents;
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
