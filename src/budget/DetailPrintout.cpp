/*
 * Prints the detail list as a table, in the order the model currently has. DetailRows adapts the
 * model to the row interface that TablePrinter reads. The two print methods split the work: one
 * opens a printer on the device and asks for the copies, the other describes the table and prints
 * it through that printer.
 */
#include "budget/DetailPrintout.h"

#include "budget/DetailModel.h"
#include "exchange/PrintColours.h"
#include "exchange/TablePrinter.h"
#include "texts/TextTable.h"

namespace {

class DetailRows : public TableRows
{
public:
    explicit DetailRows(const DetailModel &model) : m_model(model) {}

    int count() const override { return m_model.rowCount(); }
    QString cell(int row, int column) const override { return m_model.cell(row, column); }
    QColor background(int row) const override
    {
        const StatDetail::Row &shown = m_model.rows()[size_t(row)];
        // The colour comes from PrintColours, not from DetailModel::background, and the row is
        // passed counted from 1: index 0 goes in as 1.
        return PrintColours::rowBackground(shown.debitCents != 0, shown.creditCents != 0, row + 1);
    }

private:
    // Held by reference, not copied: the model must outlive this adapter and keep its rows
    // unchanged while they are printed.
    const DetailModel &m_model;
};

} // namespace

DetailPrintout::DetailPrintout(const DetailModel &rows, const QString &title) : m_rows(rows), m_title(title)
{
}

QFont DetailPrintout::font()
{
    return TablePrinter::printFont(QStringLiteral("Monaco"), 9);
}

void DetailPrintout::print(TablePrinter &printer) const
{
    TablePrinter::Table table;
    table.columnWidths = QStringLiteral("2%,10%,9%,1*,11%,11%,11%");
    table.headerText = mDialogs::efenteteDetailStat();
    table.columnCount = StatDetail::ColumnCount;
    table.dateColumns = {StatDetail::Date};
    // Amounts end exactly at their column's right rule.
    table.firstRightAligned = StatDetail::Debit;
    table.rightInset = 0;
    table.rules = TablePrinter::RowRules::Columns;
    printer.setTitle(m_title);
    printer.setTable(table);
    printer.printPageHeader();
    printer.printTableHeader();
    printer.printRows(DetailRows(m_rows));
}

bool DetailPrintout::print(QPagedPaintDevice &device, const QPageRanges &range, int copies) const
{
    TablePrinter printer(device, font(), range);
    printer.printCopies(copies, [&] { print(printer); });
    return printer.finish();
}
