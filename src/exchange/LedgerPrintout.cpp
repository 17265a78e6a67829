/*
 * Lays an account's ledger out on pages. The public device overload makes a TablePrinter and hands
 * it the layout for the copies; the layout describes the table, gathers 0-based ledger rows and
 * sends header, balances and rows in page order. An adapter reads cells and colours from the
 * ledger by those row numbers. The account is held by reference and must outlive the printout,
 * while title and selection are held by value.
 */
#include "exchange/LedgerPrintout.h"

#include "exchange/PrintColours.h"
#include "exchange/TablePrinter.h"
#include "ledger/Account.h"
#include "numbers/Amounts.h"
#include "settings/SettingsStore.h"
#include "texts/TextTable.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kPrintedColumns = LedgerColumn::Balance + 1;

// Ledger rows (0-based) in the order they are printed.
class LedgerRows : public TableRows
{
public:
    // The row numbers are used without a range check in cell and background, so the caller must
    // pass only rows the ledger has.
    LedgerRows(const LedgerModel &ledger, std::vector<int> rows) : m_ledger(ledger), m_rows(std::move(rows)) {}

    int count() const override { return int(m_rows.size()); }
    QString cell(int row, int column) const override { return m_ledger.cell(m_rows[size_t(row)], column); }
    QColor background(int row) const override
    {
        // With rows {4, 7}, printed row 1 is ledger row 7, and its colour is asked for as number
        // 8.
        const int ledgerRow = m_rows[size_t(row)];
        const LedgerNumbers &numbers = m_ledger.numbers(ledgerRow);
        // Stripes follow the row's place in the whole ledger, also when only
        // some rows are printed.
        return PrintColours::rowBackground(numbers.debitCents != 0, numbers.creditCents != 0, ledgerRow + 1,
                                           numbers.pointed);
    }

private:
    const LedgerModel &m_ledger;
    std::vector<int> m_rows;
};

} // namespace

LedgerPrintout::LedgerPrintout(const Account &account, const QString &title, const LedgerSelection &selection)
    : m_account(account), m_title(title), m_selection(selection)
{
}

QFont LedgerPrintout::font()
{
    return TablePrinter::printFont(QStringLiteral("Courrier"), 9);
}

void LedgerPrintout::print(TablePrinter &printer, int first, int last) const
{
    const LedgerModel &ledger = *m_account.ledger();
    const int rowCount = ledger.rowCount();
    // A last of 0 counts as a selection of no rows: wanted is then 0 and the gathering stops
    // before its first row.
    const bool selectionOnly = last <= 0;

    TablePrinter::Table table;
    table.columnWidths = m_account.columnWidths;
    table.headerText = mFenetre1::efentete();
    table.columnCount = kPrintedColumns;
    table.firstRightAligned = LedgerColumn::Debit;
    table.dateColumns = {LedgerColumn::Date};
    table.horizontalRules = routines::gLignesHori;
    table.verticalRules = routines::gLignesVerti;
    printer.setTitle(m_title);
    printer.setTable(table);

    std::vector<int> rows;
    // The range counts from 1 and the ledger from 0: first 3 and last 5 give rows 2, 3 and 4.
    if (!selectionOnly) {
        // Rows outside the ledger are left out; a range that ends before it
        // starts prints none.
        for (int row = std::max(first, 1); row <= std::min(last, rowCount); ++row)
            rows.push_back(row - 1);
    } else {
        // The selected rows from row `first` on, until -last of them.
        const size_t wanted = size_t(-qint64(last));
        // Runs are 0-based with both ends included. For runs 1-3 and 6-8, first 3 and last -3, the
        // rows are 2, 3 and 6.
        for (const auto &[runFirst, runLast] : m_selection.runs()) {
            for (int row = std::max(runFirst, first - 1); row <= std::min(runLast, rowCount - 1); ++row) {
                // This leaves only the inner loop; a later run stops at the same test before
                // adding a row.
                if (rows.size() == wanted)
                    break;
                rows.push_back(row);
            }
        }
    }

    printer.printPageHeader();
    if (!selectionOnly)
        printBalances(printer);
    printer.printTableHeader();
    // The table keeps its full column count in both modes; only the rows of a selection stop
    // before the balance.
    if (rowCount > 0)
        printer.printRows(LedgerRows(ledger, std::move(rows)),
                          selectionOnly ? kPrintedColumns - 1 : kPrintedColumns);
}

bool LedgerPrintout::print(QPagedPaintDevice &device, const QPageRanges &range, int first, int last,
                           int copies) const
{
    TablePrinter printer(device, font(), range);
    // Each call gathers its rows afresh, because the layout moves them into the adapter.
    printer.printCopies(copies, [&] { print(printer, first, last); });
    return printer.finish();
}

void LedgerPrintout::printBalances(TablePrinter &printer) const
{
    // On whole multiples of the line height, unlike the rest of the page.
    const double baseline = printer.line() * std::floor(printer.lineHeight());
    const QString bankLabel = mFenetre1::soldebanque();
    printer.drawText(bankLabel, TablePrinter::kLeft, baseline);
    // Measured while bold is off, as the label was drawn, so the amount follows the label's real
    // width.
    const int bankLabelWidth = routines::truncatedToInt(printer.textWidth(bankLabel));
    printer.setBold(true);
    printer.drawText(m_account.soldeBanque(), bankLabelWidth + 20, baseline);
    printer.setBold(false);

    // On a page 500 wide the label starts at 260; if it is 60 wide, its amount starts at 330.
    const double initialLeft = printer.pageWidth() / 2 + 10;
    const QString initialLabel = mFenetre1::SoldeInit();
    printer.drawText(initialLabel, initialLeft, baseline);
    const int initialLabelWidth = routines::truncatedToInt(printer.textWidth(initialLabel));
    printer.setBold(true);
    printer.drawText(m_account.soldeInit(), initialLeft + initialLabelWidth + 10, baseline);
    printer.setBold(false);
    // Moves past the balances, so that the column titles printed next do not land on them.
    printer.setLine(printer.line() + 2);
}
