/*
 * Checks the model behind the result lists without a window. Rows with amounts in cents go in
 * through setRows, sortByColumn reorders them, and the tests read the outcome back as cell texts,
 * titles, colours and selection. The model carries state between calls: the sorted column and a
 * direction for each column, so the order of presses matters until setRows starts afresh. The
 * layout decides what a column number means: column 1 is the count in Counted and the debit in
 * Category.
 */
#include "StatisticsFixtures.h"

#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QItemSelectionModel>

using Statistics::ResultRow;
using Layout = StatResultModel::Layout;

namespace {

// Amounts are in cents, so 30000 stands for 300.00.
ResultRow row(const QString &name, int count, qint64 debit, qint64 credit, qint64 budget = 0)
{
    ResultRow r;
    r.name = name;
    r.count = count;
    r.debitCents = debit;
    r.creditCents = credit;
    r.budgetCents = budget;
    return r;
}

QStringList names(const StatResultModel &model)
{
    QStringList result;
    for (int r = 0; r < model.rowCount(); ++r)
        result << model.cell(r, 0);
    return result;
}

} // namespace

TEST(StatResultModel, SortsNumberColumnsAsNumbersAndTheOthersAsTextStably)
{
    // Debits 300.00, 1,250.00, none, 300.00; credits as text sort 1,250.00 before 300.00.
    const std::vector<ResultRow> rows = {row("b", 2, 30000, 30000), row("A", 10, 125000, 125000),
                                         row("c", 0, 0, 0), row("d", 2, 30000, 7)};
    struct Case
    {
        // Columns here are name, count, debit and credit. The credits show the text order best:
        // "1,250.00" comes before "300.00", so A precedes b although its amount is larger.
        int column;
        int presses; // on that column, one after the other
        QStringList expected;
    };
    const Case cases[] = {
        {0, 1, {"A", "b", "c", "d"}},            // text, letter case ignored
        {0, 2, {"d", "c", "b", "A"}},            // a second press reverses
        {1, 1, {"c", "b", "d", "A"}},            // counts as numbers; equal counts keep their order
        {1, 2, {"A", "b", "d", "c"}},            // reversed, equal counts still in order
        {2, 1, {"c", "b", "d", "A"}},            // debits as numbers, an empty cell as 0
        {3, 1, {"c", "d", "A", "b"}},            // credits as text: "", "0.07", "1,250.00", "300.00"
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << ", presses " << c.presses);
        // Each case needs a new model, since directions left by earlier presses would change the
        // result.
        StatResultModel model(Layout::Counted);
        model.setRows(rows);
        for (int press = 0; press < c.presses; ++press)
            model.sortByColumn(c.column);
        EXPECT_EQ(names(model), c.expected);
    }
}

// A press reverses a column only if the list is already sorted on it. Coming back from another
// column applies the direction that column had last.
TEST(StatResultModel, EachColumnKeepsItsDirectionAndANewComputationForgetsTheSort)
{
    StatResultModel model(Layout::Category);
    model.setRows({row("a", 0, 100, 0), row("b", 0, 300, 0), row("c", 0, 200, 0)});
    model.sortByColumn(1);
    model.sortByColumn(1);
    EXPECT_EQ(names(model), QStringList({"b", "c", "a"}));
    model.sortByColumn(0);
    EXPECT_EQ(names(model), QStringList({"a", "b", "c"}));
    // Back on the debits: their direction was descending, and stays so.
    model.sortByColumn(1);
    EXPECT_EQ(names(model), QStringList({"b", "c", "a"}));
    EXPECT_EQ(model.columnDirection(1), Qt::DescendingOrder);

    model.setRows({row("a", 0, 100, 0), row("b", 0, 300, 0)});
    // -1 means that no column is sorted, and the rows stand in the order they were given.
    EXPECT_EQ(model.sortColumn(), -1);
    EXPECT_EQ(names(model), QStringList({"a", "b"}));
}

TEST(StatResultModel, SelectionFollowsItsRowsWhileStripesStayInPlace)
{
    routines::gColorPaires = QColor(230, 240, 250);
    StatResultModel model(Layout::Category);
    model.setRows({row("a", 0, 100, 0), row("b", 0, 300, 0), row("c", 0, 200, 0)});
    // The selection model holds persistent indexes, so the model must move them along when it
    // sorts. Row a starts at place 0 and ends at place 2 after the descending sort.
    QItemSelectionModel selection(&model);
    selection.select(model.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);

    model.sortByColumn(1);
    EXPECT_EQ(names(model), QStringList({"a", "c", "b"}));
    model.sortByColumn(1);
    EXPECT_EQ(names(model), QStringList({"b", "c", "a"}));
    EXPECT_TRUE(selection.isRowSelected(2, QModelIndex()));
    EXPECT_FALSE(selection.isRowSelected(0, QModelIndex()));

    // Colours go by place: rows 0 and 2 take the shared stripe colour and row 1 is white,
    // whichever names the sort put there.
    EXPECT_EQ(model.data(model.index(0, 2), Qt::BackgroundRole).value<QColor>(), QColor(230, 240, 250));
    EXPECT_EQ(model.data(model.index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(model.data(model.index(2, 3), Qt::BackgroundRole).value<QColor>(), QColor(230, 240, 250));
}

TEST(StatResultModel, ShowsFourTitlesAndEmptyCellsForZero)
{
    StatResultModel model(Layout::Category);
    // Five titles are given for four columns, and the fifth is dropped.
    model.setHeaderText("Category\tReal Debit\tReal Credit\tBudgeted Debit\tBudgeted Credit");
    EXPECT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "Budgeted Debit");
    model.setRows({row("Car", 7, 0, 0, 0), row("Home", 7, -150, 12345678, 1)});
    // The joined text is empty only if each of the three cells is.
    EXPECT_EQ(model.cell(0, 1) + model.cell(0, 2) + model.cell(0, 3), QString());
    EXPECT_EQ(model.cell(1, 1), "-1.50");
    EXPECT_EQ(model.cell(1, 2), "123,456.78");
    EXPECT_EQ(model.cell(1, 3), "0.01");
    // Row 2 is past the last row and reads as an empty text.
    EXPECT_EQ(model.cell(2, 0), QString());

    StatResultModel counted(Layout::Counted);
    counted.setRows({row("Cheque", 0, 0, 0), row("CB", 12, 100, 0)});
    EXPECT_EQ(counted.cell(0, 1), QString());
    EXPECT_EQ(counted.cell(1, 1), "12");
    EXPECT_EQ(counted.cell(1, 2), "1.00");
}
