/*
 * Checks the arithmetic that places the split bar and the two charts of the statistics window, and
 * the values worked out for that window: its kept place, the years its menus span and the row
 * nearest to a year. No window is created; rectangles, account fields and dates go in as plain
 * values and the results are compared exactly. CategoryPageLayout holds state between calls, so
 * the chart rectangles left by a resize or a drag set the lower limit of the next drag. The
 * StatisticsBinding cases each make their own Account, so nothing carries over from one case to
 * the next.
 */
#include "StatisticsFixtures.h"

#include "statistics/CategoryPageLayout.h"
#include "statistics/StatisticsBinding.h"

#include <gtest/gtest.h>

namespace {

const QRect kTabPanel(14, 103, 626, 577); // bottom edge at 680

// Gives the drag cases one start: the bar at 326 and charts that end at 675, five pixels above the
// panel's bottom. The resize is needed because a drag takes its lower limit from the chart
// rectangles.
CategoryPageLayout resizedAt326()
{
    CategoryPageLayout page;
    page.barTop = 326;
    page.resized(kTabPanel);
    return page;
}

} // namespace

TEST(CategoryPageLayout, ResizeSharesThePanelBetweenTheChartsFivePixelsIn)
{
    // Both widths give 308 to a chart: (626 - 10) / 2 is 308, and the odd pixel of 627 is dropped.
    // The height runs from the bar plus 10 down to 675, so 675 - 336 = 339.
    for (int width : {626, 627}) {
        CategoryPageLayout page;
        page.resized(QRect(14, 103, width, 577));
        EXPECT_EQ(page.barTop, 326);
        EXPECT_EQ(page.debitChart, QRect(19, 336, 308, 339)) << width;
        EXPECT_EQ(page.creditChart, QRect(327, 336, 308, 339)) << width;
    }
    // A bar above 300 comes down to it; one below stays however short the window.
    CategoryPageLayout high;
    high.barTop = 250;
    high.resized(kTabPanel);
    EXPECT_EQ(high.barTop, 300);
    EXPECT_EQ(high.listHeight(), 300 - 141);
    CategoryPageLayout low;
    low.barTop = 470;
    low.resized(QRect(14, 103, 626, 300));
    EXPECT_EQ(low.barTop, 470);
}

TEST(CategoryPageLayout, DragKeepsTheBarBelow300AndRoomForTheCharts)
{
    struct Case
    {
        const char *name;
        int move; // pointer movement from the press, in pixels
        int barTop;
        QRect debit;
    };
    const Case cases[] = {
        {"40 up, stopped at 300", -40, 300, QRect(19, 310, 308, 370)},
        {"far down, 200 above the charts' bottom", 400, 675 - 200 - 10, QRect(19, 475, 308, 205)},
        {"a little down", 20, 346, QRect(19, 356, 308, 324)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CategoryPageLayout page = resizedAt326();
        // The bar moves by the first argument less the second, here c.move: 326 + 20 = 346, while
        // 326 - 40 = 286 is held at 300. Unlike a resize, a drag takes the charts down to the
        // panel's bottom edge itself: 356 + 324 = 680.
        page.drag(5 + c.move, 5, kTabPanel);
        EXPECT_EQ(page.barTop, c.barTop);
        EXPECT_EQ(page.listHeight(), c.barTop - 141);
        EXPECT_EQ(page.debitChart, c.debit);
        EXPECT_EQ(page.creditChart, QRect(327, c.debit.top(), 308, c.debit.height()));
    }
    // Once the charts reach the panel's bottom (680), the bar stops at 470.
    CategoryPageLayout page = resizedAt326();
    // The first drag stops at 465, as the charts still end at 675, but it stretches them to 680.
    // That is why it takes a second one to reach 680 - 200 - 10 = 470.
    page.drag(1000, 0, kTabPanel);
    page.drag(1000, 0, kTabPanel);
    EXPECT_EQ(page.barTop, 470);
    // Charts too short for the room: the room wins over the top limit.
    CategoryPageLayout cramped;
    // The lower limit is 490 - 200 - 10 = 280, which is above the usual stop at 300 and still
    // applies.
    cramped.debitChart = QRect(19, 310, 308, 180); // bottom at 490
    cramped.drag(0, 0, kTabPanel);
    EXPECT_EQ(cramped.barTop, 280);
}

TEST(CategoryPageLayout, RestoredSplitterTakesHalfThePanelToItsBottom)
{
    CategoryPageLayout page;
    page.restore(300, kTabPanel);
    EXPECT_EQ(page.barTop, 300);
    EXPECT_EQ(page.debitChart, QRect(20, 310, 313, 370));
    EXPECT_EQ(page.creditChart, QRect(326, 310, 313, 370));
}

// The account keeps the place the window opens at, and a splitter within
// it: at least 300, then at most the height less 200.
TEST(StatisticsBinding, KeepsThePlaceTheWindowOpensAtAndTheSplitterWithinIt)
{
    struct Case
    {
        const char *name;
        int middle;
        QRect place;
        int expMiddle;
    };
    const Case cases[] = {
        {"a new account's splitter", 0, QRect(50, 50, 660, 700), 300},
        {"within the window", 350, QRect(50, 50, 660, 700), 350},
        {"too low for the window", 800, QRect(50, 50, 660, 700), 500},
        {"a window a small screen makes short", 400, QRect(1, 20, 675, 529), 329},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Account account;
        account.wStatistiquesMiddle = c.middle;
        StatisticsBinding::keepPlace(account, c.place);
        EXPECT_EQ(QRect(account.wStatistiquesLeft, account.wStatistiquesTop, account.wStatistiquesWidth,
                        account.wStatistiquesHeight),
                  c.place);
        EXPECT_EQ(account.wStatistiquesMiddle, c.expMiddle);
    }
}

TEST(StatisticsBinding, YearMenusSpanTheLedgerTheSavedStartAndTheCurrentYear)
{
    struct Case
    {
        const char *name;
        QStringList dates; // in the order shown
        qint64 mode;
        int savedStart;
        int current;
        int first, last;
    };
    const Case cases[] = {
        {"oldest first", {"01/01/2019", "01/06/2021", "31/12/2023"}, 1, 2021, 2023, 2019, 2024},
        {"newest first", {"31/12/2023", "01/06/2021", "01/01/2019"}, -1, 2021, 2023, 2019, 2024},
        {"an earlier saved start", {"01/01/2019", "31/12/2023"}, 1, 2015, 2023, 2015, 2024},
        {"no saved start", {"01/01/2019", "31/12/2023"}, 1, 0, 2023, 2019, 2024},
        {"today after the ledger", {"01/01/2019", "31/12/2020"}, 1, 2019, 2026, 2019, 2026},
        {"today before the ledger", {"01/01/2030", "31/12/2031"}, 1, 2030, 2024, 2024, 2032},
        {"never sorted: every row read", {"01/01/2021", "01/01/2017", "01/01/2025", "01/01/2020"}, 0, 2021, 2024,
         2017, 2026},
        {"a row of year 0", {"00/00/0000", "01/01/2020"}, 1, 0, 2024, 1, 2024},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Account account;
        fixtures::loadDates(account, c.dates, c.mode);
        // The span ends at the later of the current year and the year after the ledger's newest:
        // 2023 gives 2024, but a ledger ending in 2020 read in 2026 gives 2026. A saved start of 0
        // is ignored, and a first year of 0 is raised to 1.
        const StatisticsBinding::Years years = StatisticsBinding::yearSpan(account, c.savedStart, c.current);
        EXPECT_EQ(years.first, c.first);
        EXPECT_EQ(years.last, c.last);
    }
    // The arguments are the year, the first year of the menu and its number of rows. 2021 - 2019
    // is row 2; years outside are held at the first or last row, and an empty menu gives -1.
    EXPECT_EQ(StatisticsBinding::nearestRow(2021, 2019, 6), 2);
    EXPECT_EQ(StatisticsBinding::nearestRow(2030, 2019, 6), 5);
    EXPECT_EQ(StatisticsBinding::nearestRow(0, 2019, 6), 0);
    EXPECT_EQ(StatisticsBinding::nearestRow(5, 1, 0), -1);
}
