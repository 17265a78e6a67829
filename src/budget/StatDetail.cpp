/*
 * Picks the ledger rows that match a name, copies them into detail rows closed by two marker rows,
 * and orders them by one column. Either form of ledgerRows yields plain row positions, so build
 * must use them before the ledger changes. build fetches texts and cents, adds up the two sums and
 * ends by calling accumulate. sort moves rows with the running values they already have; for
 * values that follow the new order, accumulate has to run again afterwards.
 */
#include "budget/StatDetail.h"

#include "ledger/LedgerModel.h"
#include "numbers/Amounts.h"
#include "texts/TextCompare.h"

#include <algorithm>

namespace StatDetail {

namespace {

constexpr QChar kBullet(0x2022);

bool dateLess(const Row &a, const Row &b)
{
    // The bullet alone is a prefix of the bullet and space, so the separator compares less than
    // the Total row.
    if (a.marker && b.marker)
        return a.cells[Date] < b.cells[Date];
    // True only when b is the marker, which puts operations first in ascending order.
    if (a.marker != b.marker)
        return b.marker;
    return a.dateKey < b.dateKey;
}

routines::WideCents amountOf(const Row &row, int column)
{
    switch (column) {
    case Debit:
        return row.debitCents;
    case Credit:
        return row.creditCents;
    // Accumulation is the one other column sortedOrder passes; marker rows count as 0 there, since
    // accumulate never sets theirs.
    default:
        return row.accumulationCents;
    }
}

} // namespace

QString Row::text(int column) const
{
    // Tested before the array is read: cells stops at Credit, so index 6 would be past its end.
    if (column == Accumulation)
        return marker ? QString() : routines::formatCents(accumulationCents, true);
    if (column < 0 || column > Accumulation)
        return QString();
    return cells[size_t(column)];
}

QString separatorDate()
{
    return QString(kBullet);
}

QString totalDate()
{
    // The trailing space is what dateLess relies on to keep this row after the separator.
    return QString(kBullet) + u' ';
}

QString totalDescription()
{
    return QStringLiteral("Total");
}

QString separatorAmount()
{
    return QStringLiteral("---------");
}

int comparedColumn(int kind)
{
    switch (kind) {
    case CategoryKind:
        return LedgerColumn::Category;
    case TypeKind:
        return LedgerColumn::Type;
    case DescriptionKind:
        return LedgerColumn::Description;
    default:
        return -1;
    }
}

std::vector<int> ledgerRows(const LedgerModel &ledger, int first, int last, const QString &name, int kind)
{
    std::vector<int> rows;
    const int column = comparedColumn(kind);
    // Leaves before the ledger could be asked for column -1.
    if (column < 0)
        return rows;
    // With 10 ledger rows, a range of 0 to 50 becomes 1 to 10, read as indexes 0 to 9; a range of
    // 5 to 3 never enters the loop.
    const int from = std::max(first, 1);
    const int to = std::min(last, ledger.rowCount());
    for (int row = from - 1; row < to; ++row) {
        if (routines::sameText(ledger.cell(row, column), name))
            rows.push_back(row);
    }
    return rows;
}

std::vector<int> ledgerRows(const LedgerModel &ledger, const Period &period, const QString &name, int kind)
{
    std::vector<int> rows;
    const int column = comparedColumn(kind);
    if (column < 0)
        return rows;
    const int count = ledger.rowCount();
    for (int row = 0; row < count; ++row) {
        const int key = ledger.numbers(row).dateKey;
        // Rows may stand in any date order, so the scan can't stop early. A period of 20240201 to
        // 20240231 takes 20240229 and skips 20240301.
        if (key < period.firstDateKey || key > period.lastDateKey)
            continue;
        if (routines::sameText(ledger.cell(row, column), name))
            rows.push_back(row);
    }
    return rows;
}

std::vector<Row> build(const LedgerModel &ledger, const std::vector<int> &ledgerRows)
{
    std::vector<Row> rows(ledgerRows.size());
    // Room for the separator and the Total row, so that appending them moves no rows.
    rows.reserve(ledgerRows.size() + 2);
    routines::WideCents debitSum = 0;
    routines::WideCents creditSum = 0;
    for (size_t i = 0; i < ledgerRows.size(); ++i) {
        const int ledgerRow = ledgerRows[i];
        const LedgerNumbers &numbers = ledger.numbers(ledgerRow);
        Row &row = rows[i];
        // Cell by cell: the running balance, which the detail does not
        // show, is never formatted.
        row.cells[Mark] = ledger.cell(ledgerRow, LedgerColumn::Mark);
        row.cells[Date] = ledger.cell(ledgerRow, LedgerColumn::Date);
        row.cells[Type] = ledger.cell(ledgerRow, LedgerColumn::Type);
        row.cells[Description] = ledger.cell(ledgerRow, LedgerColumn::Description);
        row.cells[Debit] = ledger.cell(ledgerRow, LedgerColumn::Debit);
        row.cells[Credit] = ledger.cell(ledgerRow, LedgerColumn::Credit);
        row.debitCents = numbers.debitCents;
        row.creditCents = numbers.creditCents;
        row.dateKey = numbers.dateKey;
        // A date cell that happens to begin with the bullet is passed over
        // like a marker row: the rule goes by the cell.
        row.marker = row.cells[Date].startsWith(kBullet);
        debitSum += row.debitCents;
        creditSum += row.creditCents;
    }

    Row separator;
    // Its cents stay 0, so a sort by amount places it as a zero, whatever the dashes show.
    separator.cells = {QStringLiteral(" "), separatorDate(), QString(), QString(),
                       separatorAmount(), separatorAmount()};
    separator.marker = true;
    rows.push_back(std::move(separator));

    Row total;
    total.cells = {QStringLiteral(" "), totalDate(), QString(), totalDescription(),
                   routines::formatCents(debitSum, true), routines::formatCents(creditSum, true)};
    // Kept as numbers too, because a sort on Debit or Credit compares cents and not the formatted
    // text.
    total.debitCents = debitSum;
    total.creditCents = creditSum;
    total.marker = true;
    rows.push_back(std::move(total));

    accumulate(rows);
    return rows;
}

void accumulate(std::vector<Row> &rows)
{
    // Each call starts again from zero, so it can be repeated after any reordering.
    routines::WideCents value = 0;
    for (Row &row : rows) {
        if (row.marker)
            continue;
        // A debit of 1000 followed by a credit of 2500 gives -1000, then 1500.
        value = value - row.debitCents + row.creditCents;
        row.accumulationCents = value;
    }
}

std::vector<int> sortedOrder(const std::vector<Row> &rows, int column, bool ascending)
{
    std::vector<int> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    const auto by = [&](auto less) {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            // Descending swaps the arguments instead of negating the result: a negated comparison
            // would hold for equal rows, which std::stable_sort doesn't allow, and they would lose
            // their order.
            return ascending ? less(rows[size_t(a)], rows[size_t(b)]) : less(rows[size_t(b)], rows[size_t(a)]);
        });
    };
    switch (column) {
    case Date:
        by(dateLess);
        break;
    case Debit:
    case Credit:
    case Accumulation:
        by([column](const Row &a, const Row &b) { return amountOf(a, column) < amountOf(b, column); });
        break;
    case Mark:
    case Type:
    case Description:
        by([column](const Row &a, const Row &b) {
            return routines::compareText(a.cells[size_t(column)], b.cells[size_t(column)]) < 0;
        });
        break;
    // An unknown column leaves the rows in their present order.
    default:
        break;
    }
    return order;
}

void sort(std::vector<Row> &rows, int column, bool ascending)
{
    const std::vector<int> order = sortedOrder(rows, column, ascending);
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    // Each index occurs exactly once in the order, so no row is read after it has been moved from.
    for (const int index : order)
        sorted.push_back(std::move(rows[size_t(index)]));
    rows = std::move(sorted);
}

} // namespace StatDetail
