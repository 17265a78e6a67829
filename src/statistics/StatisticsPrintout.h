#pragma once

#include <QFont>
#include <QPicture>
#include <QSize>

class StatResultModel;
class TablePrinter;

// The statistics on paper, through the table printer: the page header, then
// the category results followed by their two pie charts as the window
// shows them, or the type results. The lists print as the window shows them (sorted, when the
// user sorted them), every row included; a row is tinted by its debit and
// credit and striped by its place.
namespace StatisticsPrintout {

// The font of statistics printouts.
QFont font();

// A chart as the window shows it: what it draws, recorded as it draws it
// (shapes and texts, which print sharp at any size and whose texts the
// printout keeps as text), and the size of the chart it was drawn within.
// One without width is left out.
struct Chart
{
    QPicture picture = QPicture();
    QSize size;
};

struct Charts
{
    Chart debit;
    Chart credit;
};

// Each prints onto a printer standing at page 1, line 1.
void printCategories(TablePrinter &printer, const StatResultModel &categories, const Charts &charts);
void printTypes(TablePrinter &printer, const StatResultModel &types);

// Width in points of each printed chart; its height keeps its proportions.
inline constexpr double kChartWidth = 250;

} // namespace StatisticsPrintout
