// The rows of the statistics detail: which ledger rows it lists, the
// separator and Total rows, the accumulation in exact cents, and the orders
// a press on a column header gives.
#include "BudgetFixtures.h"

#include "budget/DetailModel.h"
#include "budget/StatDetail.h"

#include <gtest/gtest.h>

using namespace budgettests;
using fixtures::AccountTest;

namespace {

// The date cell of the separator row. The Total row has the same bullet followed by a space, so
// the two texts differ and a test can tell which of the two rows it is looking at.
const QString kBullet(QChar(0x2022));

// Collects the texts in column order, from 0 up to ColumnCount, so that one comparison checks a
// whole row. An expected list therefore needs one entry per column, with an empty string where the
// cell is empty.
QStringList cellsOf(const StatDetail::Row &row)
{
    QStringList texts;
    for (int column = 0; column < StatDetail::ColumnCount; ++column)
        texts << row.text(column);
    return texts;
}

QStringList columnOfRows(const std::vector<StatDetail::Row> &rows, int column)
{
    return columnOf(rows, [column](const StatDetail::Row &row) { return row.text(column); });
}

// The ledger is built so that near misses show: categories that differ only in letter case or by a
// trailing space, descriptions that differ only in case, and a number in the type column.
class StatDetailTest : public AccountTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, as the load below fills the account that the base class
        // provides.
        AccountTest::SetUp();
        fixtures::load(account,
                       {
                           operation(QStringLiteral("01/01/2025"), QStringLiteral("Food"), QStringLiteral("10.00"),
                                     QString(), QStringLiteral("CB"), QStringLiteral("Bread"), QStringLiteral("X")),
                           operation(QStringLiteral("02/01/2025"), QStringLiteral("Rent"), QStringLiteral("500.00")),
                           operation(QStringLiteral("03/01/2025"), QStringLiteral("food"), QString(),
                                     QStringLiteral("2.50"), QStringLiteral("Cheque"), QStringLiteral("Refund")),
                           operation(QStringLiteral("04/01/2025"), QStringLiteral("Food "), QStringLiteral("7.00")),
                           operation(QStringLiteral("05/01/2025"), QStringLiteral("Food"), QStringLiteral("1,001.25"),
                                     QString(), QStringLiteral("0001234"), QStringLiteral("bread")),
                       },
                       1);
    }

    // Works in the same two steps as the code under test: ledgerRows picks the ledger rows that
    // match, then build turns them into displayed rows and adds the separator and the Total.
    // Ledger rows count from 1, so 1 to 5 covers the whole fixture. Kind 1 compares the category.
    std::vector<StatDetail::Row> detail(int first, int last, const QString &name, int kind = 1)
    {
        return StatDetail::build(*account.ledger(), StatDetail::ledgerRows(*account.ledger(), first, last, name, kind));
    }
};

TEST_F(StatDetailTest, ListsTheOperationsOfTheNameThenASeparatorAndTheTotal)
{
    const std::vector<StatDetail::Row> rows = detail(1, 5, QStringLiteral("FOOD"));
    // An assertion that stops the test, because the checks below index up to rows[4]. Five is
    // three matching operations plus the two marker rows.
    ASSERT_EQ(rows.size(), 5u);
    // Letter case ignored, nothing trimmed: "Food " is another category.
    EXPECT_EQ(cellsOf(rows[0]), (QStringList{QStringLiteral("X"), QStringLiteral("01/01/2025"), QStringLiteral("CB"),
                                             QStringLiteral("Bread"), QStringLiteral("10.00"), QString(),
                                             QStringLiteral("-10.00")}));
    EXPECT_EQ(columnOfRows(rows, StatDetail::Date),
              (QStringList{QStringLiteral("01/01/2025"), QStringLiteral("03/01/2025"), QStringLiteral("05/01/2025"),
                           kBullet, kBullet + u' '}));
    EXPECT_EQ(cellsOf(rows[3]), (QStringList{QStringLiteral(" "), kBullet, QString(), QString(),
                                             QStringLiteral("---------"), QStringLiteral("---------"), QString()}));
    // Debits 10.00 + 1,001.25 give 1,011.25, and the only credit is 2.50. The accumulation cell
    // stays empty here, although the last operation left it at -1,008.75.
    EXPECT_EQ(cellsOf(rows[4]), (QStringList{QStringLiteral(" "), kBullet + u' ', QString(), QStringLiteral("Total"),
                                             QStringLiteral("1,011.25"), QStringLiteral("2.50"), QString()}));
    // Each value is the previous one plus the credit minus the debit: 0 - 10.00 = -10.00, then +
    // 2.50 = -7.50, then - 1,001.25 = -1,008.75.
    EXPECT_EQ(columnOfRows(rows, StatDetail::Accumulation),
              (QStringList{QStringLiteral("-10.00"), QStringLiteral("-7.50"), QStringLiteral("-1,008.75"), QString(),
                           QString()}));
}

TEST_F(StatDetailTest, EachKindComparesItsOwnColumn)
{
    struct Case
    {
        const char *name;
        int kind;
        QStringList dates;
    };
    // "rent" and "Bread" also show that letter case is ignored for categories and descriptions.
    // The last case passes a kind that compares no column: nothing is listed, even though the name
    // exists as a category.
    const Case cases[] = {
        {"rent", StatDetail::CategoryKind, {QStringLiteral("02/01/2025")}},
        // The cheque type lists only rows typed "Cheque", not those that
        // carry a cheque number.
        {"Cheque", StatDetail::TypeKind, {QStringLiteral("03/01/2025")}},
        {"0001234", StatDetail::TypeKind, {QStringLiteral("05/01/2025")}},
        {"Bread", StatDetail::DescriptionKind, {QStringLiteral("01/01/2025"), QStringLiteral("05/01/2025")}},
        {"Food", 4, {}},
    };
    for (const Case &c : cases) {
        QStringList dates = columnOfRows(detail(1, 5, QString::fromLatin1(c.name), c.kind), StatDetail::Date);
        // Drops the Total and then the separator, which build adds even when no operation matches,
        // so that only the operations' dates are compared.
        dates.removeLast();
        dates.removeLast();
        EXPECT_EQ(dates, c.dates) << c.name << " kind " << c.kind;
    }
}

TEST_F(StatDetailTest, ARangeIsKeptWithinTheLedger)
{
    struct Case
    {
        int first;
        int last;
        // How many operations are expected, without the two marker rows; the check adds 2 for
        // them.
        int operations;
    };
    // A range left by a ledger that has since shrunk reads no row past its
    // end; first after last is empty; one row alone is listed.
    for (const Case c : {Case{1, 5, 3}, Case{0, 1000, 3}, Case{3, 3, 1}, Case{4, 2, 0}, Case{6, 9, 0}}) {
        const std::vector<StatDetail::Row> rows = detail(c.first, c.last, QStringLiteral("Food"));
        EXPECT_EQ(int(rows.size()), c.operations + 2) << c.first << ".." << c.last;
    }
    // A ledger without rows, asked for row 1: the range has nothing to read, and only the
    // separator and the Total come back.
    Account empty;
    const std::vector<StatDetail::Row> rows =
        StatDetail::build(*empty.ledger(), StatDetail::ledgerRows(*empty.ledger(), 1, 1, QStringLiteral("Food"), 1));
    ASSERT_EQ(rows.size(), 2u);
    // Nothing matched: empty sums, no accumulation.
    EXPECT_EQ(rows[1].text(StatDetail::Debit), QString());
    EXPECT_EQ(rows[1].text(StatDetail::Credit), QString());
}

TEST_F(StatDetailTest, APeriodFindsItsRowsWhereverTheLedgerNowHoldsThem)
{
    // Sorted on the description, the rows of the period no longer stand
    // where a range computed before would look for them.
    account.ListOperation_HeaderPressed(LedgerColumn::Description);
    // Appended after the sort, so these rows stand at the end whatever their date or description.
    // Two fall one day outside the period and must be left out; the 4.50 falls inside it and must
    // be found.
    account.ledger()->appendRows({operation(QStringLiteral("31/12/2024"), QStringLiteral("Food"), QStringLiteral("3.00")),
                                  operation(QStringLiteral("06/01/2025"), QStringLiteral("Food"), QStringLiteral("4.00")),
                                  operation(QStringLiteral("04/01/2025"), QStringLiteral("Food"), QStringLiteral("4.50"))});
    // Dates as year, month and day in one number, so that they compare in calendar order. Both
    // ends are included: the operations of 01/01 and 05/01 are expected below.
    const StatDetail::Period period{20250101, 20250105};
    std::vector<StatDetail::Row> rows = StatDetail::build(
        *account.ledger(), StatDetail::ledgerRows(*account.ledger(), period, QStringLiteral("food"), 1));
    QStringList debits = columnOfRows(rows, StatDetail::Debit);
    // Only the set of operations matters here, not their order, so their debits are sorted as text
    // while the two marker rows stay last. As text, "1,001.25" comes before "10.00" because the
    // comma sorts before the digit 0.
    std::sort(debits.begin(), debits.end() - 2);
    // The empty debit is the refund of 03/01, which has only a credit. The total is 1,001.25 +
    // 10.00 + 4.50 = 1,015.75.
    EXPECT_EQ(debits, (QStringList{QString(), QStringLiteral("1,001.25"), QStringLiteral("10.00"),
                                   QStringLiteral("4.50"), QStringLiteral("---------"), QStringLiteral("1,015.75")}));
}

TEST(StatDetailAccumulation, IsCountedInCentsSoThatZeroShowsEmpty)
{
    Account account;
    // In binary floating point 0.10 + 0.20 - 0.30 leaves a tiny remainder instead of zero. In
    // cents it is 10 + 20 - 30 = 0, so the third row's accumulation must be empty.
    fixtures::load(account,
                   {operation(QStringLiteral("01/03/2025"), QStringLiteral("Food"), QString(), QStringLiteral("0.10")),
                    operation(QStringLiteral("02/03/2025"), QStringLiteral("Food"), QString(), QStringLiteral("0.20")),
                    operation(QStringLiteral("03/03/2025"), QStringLiteral("Food"), QStringLiteral("0.30")),
                    operation(QStringLiteral("04/03/2025"), QStringLiteral("Food"), QString()),
                    operation(QStringLiteral("05/03/2025"), QStringLiteral("Food"), QStringLiteral("0.30"),
                              QStringLiteral("0.30"))},
                   1);
    const std::vector<StatDetail::Row> rows = StatDetail::build(
        *account.ledger(), StatDetail::ledgerRows(*account.ledger(), 1, 5, QStringLiteral("Food"), 1));
    // An operation without amounts, or with equal ones, leaves the value
    // as it was: exactly zero, an empty cell, never "-0.00".
    EXPECT_EQ(columnOfRows(rows, StatDetail::Accumulation),
              (QStringList{QStringLiteral("0.10"), QStringLiteral("0.30"), QString(), QString(), QString(), QString(),
                           QString()}));
    // The sums still count the last operation, whose equal amounts cancel in the accumulation:
    // debits 0.30 + 0.30, credits 0.10 + 0.20 + 0.30.
    EXPECT_EQ(rows.back().text(StatDetail::Debit), QStringLiteral("0.60"));
    EXPECT_EQ(rows.back().text(StatDetail::Credit), QStringLiteral("0.60"));
}

class DetailOrderTest : public StatDetailTest
{
protected:
    void SetUp() override
    {
        StatDetailTest::SetUp();
        // Needs the ledger loaded by the base set-up. The model receives the five rows in the
        // order build gives them, before any header press.
        model.setRows(detail(1, 5, QStringLiteral("Food")));
    }
    // Reads the cells through the model, so the texts come in the order the last header press
    // left.
    QStringList column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.cell(row, column);
        return texts;
    }
    DetailModel model;
};

TEST_F(DetailOrderTest, DateOrderPutsTheMarkerRowsLastAscendingAndFirstDescending)
{
    EXPECT_EQ(model.headerPressed(StatDetail::Date), Qt::AscendingOrder);
    // A second press on the same column reverses the order, so the separator and the Total also
    // change places with each other.
    EXPECT_EQ(model.headerPressed(StatDetail::Date), Qt::DescendingOrder);
    EXPECT_EQ(column(StatDetail::Date), (QStringList{kBullet + u' ', kBullet, QStringLiteral("05/01/2025"),
                                                     QStringLiteral("03/01/2025"), QStringLiteral("01/01/2025")}));
    // Descending, each value travels with its row.
    EXPECT_EQ(column(StatDetail::Accumulation),
              (QStringList{QString(), QString(), QStringLiteral("-1,008.75"), QStringLiteral("-7.50"),
                           QStringLiteral("-10.00")}));

    // Ascending again: the accumulation runs from the top once more.
    EXPECT_EQ(model.headerPressed(StatDetail::Date), Qt::AscendingOrder);
    EXPECT_EQ(column(StatDetail::Date), (QStringList{QStringLiteral("01/01/2025"), QStringLiteral("03/01/2025"),
                                                     QStringLiteral("05/01/2025"), kBullet, kBullet + u' '}));
    EXPECT_EQ(column(StatDetail::Accumulation), (QStringList{QStringLiteral("-10.00"), QStringLiteral("-7.50"),
                                                             QStringLiteral("-1,008.75"), QString(), QString()}));
}

TEST_F(DetailOrderTest, AmountOrdersPlaceTheMarkerRowsByTheirOwnCells)
{
    struct Case
    {
        int column;
        // One press gives ascending order, two give descending.
        int presses;
        QStringList dates;
    };
    const QString total = kBullet + u' ';
    // Empty amounts count as 0 and ties keep the order build gave. Ascending credit thus starts
    // with 01/01, 05/01 and the separator, all 0; then 03/01 stands before the Total, as both hold
    // 2.50.
    const Case cases[] = {
        // Descending debit: the Total row, with the largest sum, first; the
        // separator counts 0.
        {StatDetail::Debit, 2,
         {total, QStringLiteral("05/01/2025"), QStringLiteral("01/01/2025"), QStringLiteral("03/01/2025"), kBullet}},
        {StatDetail::Credit, 1,
         {QStringLiteral("01/01/2025"), QStringLiteral("05/01/2025"), kBullet, QStringLiteral("03/01/2025"), total}},
        {StatDetail::Accumulation, 1,
         {QStringLiteral("05/01/2025"), QStringLiteral("01/01/2025"), QStringLiteral("03/01/2025"), kBullet, total}},
        // Text columns: letter case ignored, equal texts keep their order.
        {StatDetail::Description, 1,
         {kBullet, QStringLiteral("01/01/2025"), QStringLiteral("05/01/2025"), QStringLiteral("03/01/2025"), total}},
    };
    for (const Case &c : cases) {
        // A new model for each case, because a press depends on the presses before it: a reused
        // model could start in the wrong direction or break ties by an earlier order.
        DetailModel fresh;
        fresh.setRows(detail(1, 5, QStringLiteral("Food")));
        for (int press = 0; press < c.presses; ++press)
            fresh.headerPressed(c.column);
        // The date cell differs in each of the five rows, so it identifies the row whatever column
        // was sorted.
        QStringList dates;
        for (int row = 0; row < fresh.rowCount(); ++row)
            dates << fresh.cell(row, StatDetail::Date);
        EXPECT_EQ(dates, c.dates) << "column " << c.column;
    }
}

TEST_F(DetailOrderTest, RowsArePaintedByTheirAmountsAndStripedFromTheFirst)
{
    // These colours are globals that background reads, so they are set to known values before the
    // expected results are worked out from them.
    routines::gColorDebit = QColor(255, 200, 200);
    routines::gColorCredit = QColor(200, 255, 200);
    routines::gColorPaires = QColor(240, 240, 240);
    // No header has been pressed, so the rows are still in build order: 0 is a debit, 1 a credit,
    // 3 the separator and 4 the Total.
    const std::vector<StatDetail::Row> &rows = model.rows();
    // Debit row 0 striped, credit row 1 not, the separator (no amount)
    // white, the Total (debits and credits) striped white.
    EXPECT_EQ(DetailModel::background(rows[0], 0), QColor(240, 185, 185));
    EXPECT_EQ(DetailModel::background(rows[1], 1), QColor(200, 255, 200));
    EXPECT_EQ(DetailModel::background(rows[3], 3), QColor(255, 255, 255));
    // Even positions are striped: the stripe colour lies 15 below white in each channel, and that
    // much is taken off. White 255 becomes 240 here, and the debit colour of row 0 goes from 255,
    // 200, 200 to 240, 185, 185.
    EXPECT_EQ(DetailModel::background(rows[4], 4), QColor(240, 240, 240));
    // A Total of debits only takes the debit colour.
    const std::vector<StatDetail::Row> rent = detail(1, 5, QStringLiteral("Rent"));
    // rent holds one operation, the separator and the Total. The Total is asked for at position 1
    // instead of its own 2, as an odd position has no stripe and shows the plain debit colour.
    EXPECT_EQ(DetailModel::background(rent[2], 1), QColor(255, 200, 200));
}

} // namespace
