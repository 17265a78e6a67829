/*
 * Moves the splitter bar and fits the two charts between it and the bottom of the tab panel. Each
 * entry point settles barTop first, then derives the chart rectangles from barBottom(), so that
 * order must stay.
 */
#include "statistics/CategoryPageLayout.h"

namespace {

// One pixel below QRect::bottom(), which is top + height - 1.
int tabBottom(const QRect &tabPanel)
{
    return tabPanel.top() + tabPanel.height();
}

// Half the panel's width, the fraction dropped.
int half(const QRect &tabPanel)
{
    return int(double(tabPanel.width()) / 2);
}

} // namespace

void CategoryPageLayout::drag(int y, int pressY, const QRect &tabPanel)
{
    barTop += y - pressY;
    if (barTop < kTopLimit)
        barTop = kTopLimit;
    // Measured before the charts move: the room for the charts wins over
    // the top limit.
    const int chartBottom = debitChart.top() + debitChart.height();
    // With the initial charts the bottom is 338 + 334 = 672, so barTop stops at 672 - 200 - 10 =
    // 462. A chart bottom of 480 gives 270, above the top limit.
    if (chartBottom - kChartRoom < barBottom())
        barTop = chartBottom - kChartRoom - kBarHeight;
    for (QRect *chart : {&debitChart, &creditChart}) {
        chart->moveTop(barBottom());
        chart->setHeight(tabBottom(tabPanel) - chart->top());
    }
}

void CategoryPageLayout::resized(const QRect &tabPanel)
{
    if (barTop < kTopLimit)
        barTop = kTopLimit;
    for (QRect *chart : {&debitChart, &creditChart}) {
        chart->moveTop(barBottom());
        chart->setHeight(tabBottom(tabPanel) - chart->top() - kMargin);
    }
    debitChart.moveLeft(tabPanel.left() + kMargin);
    creditChart.moveLeft(int(tabPanel.left() + double(tabPanel.width()) / 2));
    debitChart.setWidth(int(double(tabPanel.width()) / 2 - kMargin));
    creditChart.setWidth(int(double(tabPanel.width()) / 2 - kMargin));
}

// The splitter position is taken as given, without the limits of drag().
void CategoryPageLayout::restore(int splitter, const QRect &tabPanel)
{
    barTop = splitter;
    for (QRect *chart : {&debitChart, &creditChart}) {
        chart->moveTop(barBottom());
        chart->setHeight(tabBottom(tabPanel) - chart->top());
        chart->setWidth(half(tabPanel));
    }
}
