#pragma once

#include <QFont>
#include <QImage>

class StatResultModel;
class TablePrinter;

// The statistics on paper, through the table printer: the page header, then
// the category results followed by pictures of their two pie charts, or the
// type results. The lists print as the window shows them (sorted, when the
// user sorted them), every row included; a row is tinted by its debit and
// credit and striped by its place.
namespace StatisticsPrintout {

// The font of statistics printouts.
QFont font();

// Pictures of the two charts as the window shows them, each of its own
// size; a null picture, or one without width, is left out.
struct Charts
{
    QImage debit;
    QImage credit;
};

// Each prints onto a printer standing at page 1, line 1.
void printCategories(TablePrinter &printer, const StatResultModel &categories, const Charts &charts);
void printTypes(TablePrinter &printer, const StatResultModel &types);

// Width in points of each printed chart; its height keeps its proportions.
inline constexpr double kChartWidth = 250;

} // namespace StatisticsPrintout
