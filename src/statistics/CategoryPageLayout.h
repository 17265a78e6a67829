#pragma once

#include <QRect>

// Where the category page of the statistics window puts its list, the
// splitter bar under it and the two pie charts under the bar, in the
// window's coordinates. The list ends where the bar begins and the charts
// begin where the bar ends. The tab panel is passed in as it stands.
struct CategoryPageLayout
{
    static constexpr int kListTop = 141;
    static constexpr int kBarHeight = 10;
    // The bar never goes above this by a resize, nor by a drag unless the
    // room kept for the charts pushes it there.
    static constexpr int kTopLimit = 300;
    // A drag keeps the bar's bottom this far above the debit chart's bottom.
    static constexpr int kChartRoom = 200;
    static constexpr int kMargin = 5;

    int barTop = 326;
    QRect debitChart{20, 338, 307, 334};
    QRect creditChart{326, 338, 308, 334};

    int listHeight() const { return barTop - kListTop; }
    int barBottom() const { return barTop + kBarHeight; }

    // A drag event: the pointer is at y in the bar, which was pressed at
    // pressY. The charts then reach the tab panel's bottom edge; their left
    // edges and widths stay.
    void drag(int y, int pressY, const QRect &tabPanel);
    // The window was resized: a bar above the top limit comes down to it,
    // and the charts share the tab panel's width, 5 pixels in from its
    // edges.
    void resized(const QRect &tabPanel);
    // The splitter position kept by an account: the charts reach the tab
    // panel's bottom and are each half its width; their left edges stay.
    void restore(int splitter, const QRect &tabPanel);
};
