#include "statistics/StatisticsPrintout.h"

#include "exchange/PrintColours.h"
#include "exchange/TablePrinter.h"
#include "settings/SettingsStore.h"
#include "statistics/StatResultModel.h"

#include <QRectF>
#include <QSizeF>

#include <algorithm>
#include <cmath>
#include <vector>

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
    // The other codes' row ends in dashes, the Total's in a dot leader.
    bool leaders(int row) const override { return m_list.rows()[size_t(row)].kind != Statistics::ResultRow::Entry; }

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

// Side by side under the table, from the line after its last row, each
// 250 points wide in its own proportions. When they do not fit in what is
// left of the page they go to the next one, under its page header: a chart
// is never cut by the page's bottom edge. One taller than a whole page is
// made small enough to fit, keeping its proportions.
void printCharts(TablePrinter &printer, const Charts &charts)
{
    const double th = printer.lineHeight();
    const double room = printer.pageHeight() - th * TablePrinter::kLineAfterPageHeader;
    struct Placed
    {
        const Chart *chart;
        QSizeF size;
    };
    std::vector<Placed> placed;
    double tallest = 0;
    for (const Chart *chart : {&charts.debit, &charts.credit}) {
        QSizeF size;
        if (chart->size.width() > 0 && chart->size.height() > 0) {
            const double ratio = double(chart->size.height()) / chart->size.width();
            size = QSizeF(kChartWidth, std::trunc(ratio * kChartWidth));
            if (size.height() > room && room > 0)
                size = QSizeF(room / ratio, room);
            tallest = std::max(tallest, size.height());
        }
        placed.push_back({chart, size});
    }
    if (tallest <= 0)
        return;
    if (th * printer.line() + tallest > printer.pageHeight())
        printer.breakPage();
    const double top = th * printer.line();
    double left = TablePrinter::kLeft;
    for (const Placed &chart : placed) {
        if (!chart.size.isEmpty())
            printer.drawPicture(QRectF(QPointF(left, top), chart.size), chart.chart->picture, chart.chart->size);
        left += kChartWidth;
    }
    printer.setLine(printer.line() + int(std::ceil(tallest / th)));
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
