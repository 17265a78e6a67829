#pragma once

#include "numbers/Amounts.h"

#include <QString>
#include <QtGlobal>

#include <array>

// The nine cells of a ledger row, in column order.
namespace LedgerColumn {
enum : int {
    Mark = 0,        // "X" pointed when read, "x" pointed since, " " not, "" automatic
    Date = 1,        // "dd/mm/yyyy"
    Type = 2,
    Description = 3,
    Category = 4,
    Debit = 5,       // display notation, empty for none
    Credit = 6,
    Balance = 7,     // running balance, display notation
    Order = 8,       // order within the date; never shown
    Count = 9,
};
} // namespace LedgerColumn

using LedgerCells = std::array<QString, LedgerColumn::Count>;

// What the program computes with for one row, read once when a cell is
// written, so that sorting, balances, totals and painting never parse text.
// Kept apart from the texts and small, so that a pass over 100,000 rows
// stays in the processor's cache.
struct LedgerNumbers
{
    qint64 debitCents = 0;
    qint64 creditCents = 0;
    // The low 64 bits of the balance; its high bits are balanceHigh. A
    // balance is a sum that can pass 64 bits, and a 16-byte member would
    // grow every row by a third: the high bits take the row's padding.
    quint64 balanceLow = 0;
    quint64 id = 0;      // identity for the run, never saved
    int dateKey = 0;     // year * 10000 + month * 100 + day of the date cell
    int orderNumber = 0; // the number the order cell reads as
    // 96 bits in all: the initial balance and 2^32 rows of the largest
    // amount fit many times over.
    qint32 balanceHigh = 0;
    bool pointed = false; // mark "X" or "x"
    // The balance cell shows balanceCents() (formatted when read) rather
    // than a text of its own.
    bool balanceComputed = false;

    // The computed balance, or the amount the balance text reads as.
    routines::WideCents balanceCents() const
    {
        const unsigned __int128 high = (unsigned __int128)routines::WideCents(balanceHigh);
        return routines::WideCents(high << 64 | balanceLow);
    }
    // cents must lie within 96 bits (every balance a ledger makes does).
    void setBalanceCents(routines::WideCents cents)
    {
        balanceLow = quint64(cents);
        balanceHigh = qint32(cents >> 64);
    }

    // Date, then order within the date: the order of the rows when the
    // ledger is in ascending date order.
    qint64 fullDateKey() const { return qint64(dateKey) * 10000 + orderNumber; }
};
static_assert(sizeof(LedgerNumbers) == 48, "a ledger row's numbers stay small");
