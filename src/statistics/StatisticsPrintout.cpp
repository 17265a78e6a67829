#include "statistics/StatisticsPrintout.h"

#include "app/SettingsStore.h"
#include "exchange/PrintColours.h"
#include "exchange/TablePrinter.h"
#include "statistics/StatResultModel.h"

#include <QRectF>

#include <algorithm>
#include <cmath>

namespace StatisticsPrintout {

namespace {

class ResultRows : public TableRows
{
public:
    explicit ResultRows(const StatResultModel &list) : m_list(list) {}

    int count() const override { return m_list.rowCount(); }
    QString cell(int row, int column) const override { return m_list.cell(row, column); }
    QColor background(int row) const override
    {
        // The debit and the credit of the row, whichever columns show them;
        // the budget and the count play no part.
        const Statistics::ResultRow &r = m_list.rows()[size_t(row)];
        return PrintColours::rowBackground(r.debitCents != 0, r.creditCents != 0, row + 1);
    }

private:
    const StatResultModel &m_list;
};

void printTable(TablePrinter &printer, const StatResultModel &list)
{
    TablePrinter::Table table;
    table.columnWidths = list.columnWidths();
    table.headerText = list.headerText();
    table.columnCount = list.columnCount();
    table.firstRightAligned = 1;
    table.horizontalRules = routines::gLignesHori;
    table.verticalRules = routines::gLignesVerti;
    printer.setTable(table);
    printer.printPageHeader();
    printer.printTableHeader();
    printer.printRows(ResultRows(list));
}

// Side by side under the table, on its last page, from the line after its
// last row: a chart that runs past the page's bottom is cut there.
void printCharts(TablePrinter &printer, const Charts &charts)
{
    const double top = printer.lineHeight() * printer.line();
    double tallest = 0;
    double left = TablePrinter::kLeft;
    for (const QImage *picture : {&charts.debit, &charts.credit}) {
        if (!picture->isNull() && picture->width() > 0) {
            const double height = std::trunc(double(picture->height()) / picture->width() * kChartWidth);
            printer.drawImage(QRectF(left, top, kChartWidth, height), *picture);
            tallest = std::max(tallest, height);
        }
        left += kChartWidth;
    }
    printer.setLine(printer.line() + int(std::ceil(tallest / printer.lineHeight())));
}

} // namespace

QFont font()
{
    return TablePrinter::printFont(QStringLiteral("Courrier"), 9);
}

void printCategories(TablePrinter &printer, const StatResultModel &categories, const Charts &charts)
{
    printTable(printer, categories);
    printCharts(printer, charts);
}

void printTypes(TablePrinter &printer, const StatResultModel &types)
{
    printTable(printer, types);
}

} // namespace StatisticsPrintout
