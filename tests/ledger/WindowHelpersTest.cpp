// The ledger's column-widths text and the reading of a selection by its ranges.
#include "ledger/LedgerColumnWidths.h"
#include "ledger/LedgerSelection.h"

#include <gtest/gtest.h>

#include <QStandardItemModel>

TEST(LedgerColumnWidths, DraggedWidthsBecomePixelsWithTheHiddenColumnLast)
{
    // Eight widths go in and nine come out: the negative width is written as 0, and a last 0 is
    // added for the hidden column.
    EXPECT_EQ(LedgerColumnWidths::fromPixels({15, 75, 60, 300, 75, 75, 75, -2}),
              QStringLiteral("15,75,60,300,75,75,75,0,0"));
    EXPECT_EQ(LedgerColumnWidths::defaultText().split(u',').size(), 9);
}

TEST(LedgerSelection, MergesRangesInAnyOrderAndCountsEachRowOnce)
{
    QStandardItemModel model(20, 3);
    const auto range = [&model](int top, int bottom, int column = 0) {
        return QItemSelectionRange(model.index(top, column), model.index(bottom, column));
    };
    // The ranges hold 11 rows in all, but rows 11 and 12 are covered twice, so 9 remain. Column
    // numbers play no part in the merge, and 2 to 2 joins 3 to 4 in one run because the rows
    // touch.
    QItemSelection selection;
    selection.append(range(10, 12));
    selection.append(range(2, 2));
    selection.append(range(11, 14, 2)); // overlapping, another column
    selection.append(range(3, 4));      // adjacent to row 2
    selection.append(range(17, 17));

    const LedgerSelection selected(selection);
    EXPECT_EQ(selected.count(), 9);
    EXPECT_EQ(selected.first(), 2);
    EXPECT_EQ(selected.rows(), (QList<int>{2, 3, 4, 10, 11, 12, 13, 14, 17}));
    const std::vector<std::pair<int, int>> runs{{2, 4}, {10, 14}, {17, 17}};
    EXPECT_EQ(selected.runs(), runs);
    for (int row = 0; row < 20; ++row)
        EXPECT_EQ(selected.contains(row), selected.rows().contains(row)) << row;

    // An empty selection has no first row, so first() gives -1, which cannot be mistaken for row
    // 0.
    const LedgerSelection none{QItemSelection()};
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(none.first(), -1);
    EXPECT_EQ(none.count(), 0);
}
