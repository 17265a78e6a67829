// The column-widths text and the reading of a selection by its ranges.
#include "account/ColumnWidths.h"
#include "account/LedgerSelection.h"

#include <gtest/gtest.h>

#include <QStandardItemModel>

// Percentages and pixel counts are taken first, then the rest is divided among the starred and
// unreadable entries by weight. For "1*,2*,30" on 330 pixels, 300 are left, so the weights 1 and 2
// give 100 and 200.
TEST(ColumnWidths, SharesPercentagesPixelsAndTheRemainder)
{
    struct Case { const char *text; int columns; int total; QList<int> widths; };
    // The first two rows differ only in the column count: with eight columns the ninth entry is
    // ignored, with nine it yields a width of 0.
    const Case cases[] = {
        {"2%,10%,8%,1*,10%,10%,10%,10%,0", 8, 1000, {20, 100, 80, 400, 100, 100, 100, 100}},
        {"2%,10%,8%,1*,10%,10%,10%,10%,0", 9, 1000, {20, 100, 80, 400, 100, 100, 100, 100, 0}},
        {"100,1*,50", 3, 400, {100, 250, 50}},
        {"1*,2*,30", 3, 330, {100, 200, 30}},
        {"60%,60%,1*", 3, 100, {60, 60, 0}},        // nothing left for the share
        {"10%", 3, 200, {20, 90, 90}},              // missing entries share the rest
        {"abc,-5,1*", 3, 100, {50, 0, 50}},         // unreadable entries too, nothing negative
        {"", 2, 0, {0, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ColumnWidths::compute(QString::fromLatin1(c.text), c.columns, c.total), c.widths) << c.text;
}

TEST(ColumnWidths, DraggedWidthsBecomePixelsWithTheHiddenColumnLast)
{
    EXPECT_EQ(ColumnWidths::fromPixels({15, 75, 60, 300, 75, 75, 75, 75}),
              QStringLiteral("15,75,60,300,75,75,75,75,0"));
    // The text becomes "15,75,0", so the third column gets exactly 0 and not the 410 pixels that a
    // missing entry would share.
    EXPECT_EQ(ColumnWidths::compute(ColumnWidths::fromPixels({15, 75}), 3, 500), (QList<int>{15, 75, 0}));
}

TEST(LedgerSelection, MergesRangesInAnyOrderAndCountsEachRowOnce)
{
    // The ranges hold indexes into this model, so it has to outlive the selection built from them.
    QStandardItemModel model(20, 3);
    const auto range = [&model](int top, int bottom, int column = 0) {
        return QItemSelectionRange(model.index(top, column), model.index(bottom, column));
    };
    QItemSelection selection;
    selection.append(range(10, 12));
    selection.append(range(2, 2));
    selection.append(range(11, 14, 2)); // overlapping, another column
    selection.append(range(3, 4));      // adjacent to row 2
    selection.append(range(17, 17));

    const LedgerSelection selected(selection);
    // Rows 11 and 12 lie in two ranges but count once: 3 + 5 + 1 rows in the three merged runs.
    EXPECT_EQ(selected.count(), 9);
    EXPECT_EQ(selected.first(), 2);
    EXPECT_EQ(selected.rows(), (QList<int>{2, 3, 4, 10, 11, 12, 13, 14, 17}));
    const std::vector<std::pair<int, int>> runs{{2, 4}, {10, 14}, {17, 17}};
    EXPECT_EQ(selected.runs(), runs);
    for (int row = 0; row < 20; ++row)
        EXPECT_EQ(selected.contains(row), selected.rows().contains(row)) << row;

    // The braces matter: with parentheses this line would declare a function.
    const LedgerSelection none{QItemSelection()};
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(none.first(), -1);
    EXPECT_EQ(none.count(), 0);
}
