#pragma once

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

// One operation of the ledger. The texts are what the cells show; beside
// them the numbers the program computes with are kept, read once when a cell
// is written, so that sorting, balances and painting never parse text.
struct LedgerRow
{
    QString mark;
    QString date;
    QString type;
    QString description;
    QString category;
    QString debit;
    QString credit;
    // The balance cell either holds a text as given (read from a document,
    // emptied, taken from a record) or the cents of the last computation,
    // formatted only when someone reads the cell.
    QString balanceText;
    mutable QString balanceFormatted;
    QString order;

    qint64 debitCents = 0;
    qint64 creditCents = 0;
    qint64 balanceCents = 0;
    int dateKey = 0;    // year * 10000 + month * 100 + day of the date cell
    int orderNumber = 0; // the number the order cell reads as
    bool balanceComputed = false;
    quint64 id = 0;

    bool isPointed() const { return mark == QLatin1String("X") || mark == QLatin1String("x"); }
    // Date, then order within the date: the order of the rows when the ledger
    // is in ascending date order.
    qint64 fullDateKey() const { return qint64(dateKey) * 10000 + orderNumber; }
};
