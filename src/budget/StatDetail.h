#pragma once

#include "numbers/Amounts.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

class LedgerModel;

// The operations behind one statistics row, without any window: the ledger
// rows of one category, type of payment or description, then a separator
// row and a Total row, with the running value of the credits minus the
// debits ("accumulation"). Amounts are summed in integer cents, so a running
// value of exactly zero shows as an empty cell, never as "-0.00".
namespace StatDetail {

enum Column : int {
    Mark = 0,
    Date = 1,
    Type = 2,
    Description = 3,
    Debit = 4,
    Credit = 5,
    Accumulation = 6,
    ColumnCount = 7,
};

// What a statistics row totals.
enum Kind : int {
    CategoryKind = 1,
    TypeKind = 2,
    DescriptionKind = 3,
};

// A row of the detail list. The numbers agree with the texts: what the
// amount cells read as, so that sorting and painting never parse text. The
// accumulation is kept as a number and written out only when its cell is
// read: a detail of tens of thousands of rows formats only what is shown.
struct Row
{
    // The texts of columns Mark to Credit.
    std::array<QString, Accumulation> cells;
    // Sums on the Total row: wide enough for any number of rows.
    routines::WideCents debitCents = 0;
    routines::WideCents creditCents = 0;
    routines::WideCents accumulationCents = 0;
    int dateKey = 0;
    // The separator and the Total row: their date cell begins with a bullet.
    bool marker = false;

    // The text of any column; the accumulation of a marker row is empty, a
    // running value of zero too.
    QString text(int column) const;
};

// The dates of a period, as keys year * 10000 + month * 100 + day, both
// days included (see Account::dateKey: a day 31 of a shorter month still
// comes after every day of that month).
struct Period
{
    qint64 firstDateKey = 0;
    qint64 lastDateKey = 0;
};

// The ledger column a kind compares with the name; -1 for an unknown kind,
// which matches nothing.
int comparedColumn(int kind);

// Ledger rows (0-based, in ledger order) whose compared cell equals the
// name, letter case ignored and nothing trimmed:
// - among the rows first to last (1-based, both included), kept within the
//   ledger, so that a range computed before the ledger shrank never reads
//   past its end; first > last is an empty range;
// - or among the rows dated within the period, wherever they now stand in
//   the ledger, so that rows inserted, deleted or sorted since the period
//   was computed neither go missing nor come from outside it.
std::vector<int> ledgerRows(const LedgerModel &ledger, int first, int last, const QString &name, int kind);
std::vector<int> ledgerRows(const LedgerModel &ledger, const Period &period, const QString &name, int kind);

// The detail of those ledger rows: one row each (mark, date, type,
// description, debit, credit, as the ledger shows them), the separator, the
// Total row with the two sums, and the accumulation.
std::vector<Row> build(const LedgerModel &ledger, const std::vector<int> &ledgerRows);

// Fills the Accumulation column from the top in the rows' current order,
// passing over the marker rows, whose cell stays empty.
void accumulate(std::vector<Row> &rows);

// Sorts on one column, stably, so that equal keys keep their order:
// - Date: marker rows after the operations (the separator before the Total
//   row), operations by date;
// - Debit, Credit, Accumulation: by amount, marker rows by their own cells;
// - the other columns: by text, letter case ignored.
// Descending reverses the comparison, marker rows included.
// sortedOrder gives the rows' indexes in their new order; sort applies it.
std::vector<int> sortedOrder(const std::vector<Row> &rows, int column, bool ascending);
void sort(std::vector<Row> &rows, int column, bool ascending);

// The fixed texts of the marker rows.
QString separatorDate();
QString totalDate();
QString totalDescription();
QString separatorAmount();

} // namespace StatDetail
