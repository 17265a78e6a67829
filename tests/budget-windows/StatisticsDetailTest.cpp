// A double-click on a statistics row opens the detail of its operations: the
// operations of the period computed, found by their dates even after the
// ledger has changed since.
#include "budget/BudgetFixtures.h"

#include "account-windows/WindowFixture.h"
#include "budget/DetailModel.h"
#include "budget-windows/DetailStat.h"
#include "statistics/StatResultModel.h"
#include "statistics-windows/WStatResult.h"

#include <QTableView>
#include <QTest>

using namespace budgettests;

namespace {

// Sets the categories and the period that the computation reads from the shared routines values,
// then reaches the detail through the statistics window as a user would.
class StatisticsDetailTest : public windowtests::AccountWindowTest
{
protected:
    void SetUp() override
    {
        AccountWindowTest::SetUp();
        // The list ends with an empty entry that the count of 3 leaves out.
        routines::ListeCategories = {QStringLiteral("Food"), QStringLiteral("Rent"), QStringLiteral("Car"), QString()};
        routines::NbCategories = 3;
        // The statistics of February 2025, which the small ledger fills.
        routines::StatJourDebut = QStringLiteral("1");
        routines::StatMoisDebut = QStringLiteral("2");
        routines::statAnneeDebut = QStringLiteral("2025");
        routines::StatJourFin = QStringLiteral("28");
        routines::statMoisFin = QStringLiteral("2");
        routines::statAnneeFin = QStringLiteral("2025");
        window->setWindowTitle(QStringLiteral("Savings.tvr"));
    }
    void TearDown() override
    {
        // Both windows are closed before the base takes down the account window they were opened
        // from. Each is looked up with existing(), so a test that stopped early is cleared up too.
        if (DetailStat *detail = DetailStat::existing())
            detail->close();
        if (WStatResult *statistics = WStatResult::existing())
            statistics->close();
        settle();
        AccountWindowTest::TearDown();
    }

    // Double-clicks the category row of that name in the statistics.
    DetailStat *detailOf(WStatResult *statistics, const QString &name)
    {
        const StatResultModel *results = statistics->categoryResults();
        // The row is looked up by its name, so the tests do not depend on the order in which the
        // statistics list the categories.
        for (int row = 0; row < results->rowCount(); ++row) {
            if (results->cell(row, 0) == name) {
                // Calls the handler directly with the model's row; the mouse's own path has a test
                // further down.
                statistics->ListResultatCategory_DoublePressed(row);
                settle();
                // May be null if no detail opened, which is why the callers check it.
                return DetailStat::existing();
            }
        }
        // Records the failure and goes on to the return, since an ASSERT cannot be used in a
        // function that returns a value.
        ADD_FAILURE() << "no statistics row " << name.toStdString();
        return nullptr;
    }

    static QStringList column(DetailStat *detail, int column)
    {
        QStringList texts;
        for (int row = 0; row < detail->detailModel()->rowCount(); ++row)
            texts << detail->detailModel()->cell(row, column);
        return texts;
    }
};

TEST_F(StatisticsDetailTest, ADoubleClickedCategoryShowsItsOperationsRunningValueAndTotal)
{
    window->CalculStatistiques_Action();
    settle();
    WStatResult *statistics = WStatResult::existing();
    ASSERT_TRUE(statistics);
    // Both ends are included, so a difference of 5 means six operations.
    ASSERT_EQ(statistics->indexFin() - statistics->indexDebut(), 5);

    DetailStat *detail = detailOf(statistics, QStringLiteral("Food"));
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->isVisible());
    EXPECT_EQ(detail->windowTitle(), QStringLiteral("Food - Savings.tvr"));
    EXPECT_EQ(detail->host(), static_cast<AccountHost *>(window.data()));
    EXPECT_EQ(column(detail, StatDetail::Description),
              (QStringList{QStringLiteral("Rent"), QStringLiteral("Salary"), QStringLiteral("Grocer"),
                           QStringLiteral("Bakery"), QStringLiteral("Refund"), QStringLiteral("grocer"), QString(),
                           QStringLiteral("Total")}));
    // The running value is credits less debits: -30.00, + 50.00 = 20.00, - 20.00 = 0, which is
    // shown as an empty cell, then - 5.00, + 12.50 = 7.50 and - 7.25 = 0.25.
    EXPECT_EQ(column(detail, StatDetail::Accumulation),
              (QStringList{QStringLiteral("-30.00"), QStringLiteral("20.00"), QString(), QStringLiteral("-5.00"),
                           QStringLiteral("7.50"), QStringLiteral("0.25"), QString(), QString()}));
    // 30.00 + 20.00 + 5.00 + 7.25 = 62.25 and 50.00 + 12.50 = 62.50; their difference is the last
    // running value, 0.25.
    EXPECT_EQ(column(detail, StatDetail::Debit).last(), QStringLiteral("62.25"));
    EXPECT_EQ(column(detail, StatDetail::Credit).last(), QStringLiteral("62.50"));

    // A category without operations shows the separator and an empty Total.
    detail = detailOf(statistics, QStringLiteral("Rent"));
    // An operation described as "Rent" is in the ledger, but its category is Food. Nothing is
    // listed here, so the match is on the category and not on the description.
    EXPECT_EQ(column(detail, StatDetail::Debit), (QStringList{QStringLiteral("---------"), QString()}));
}

TEST_F(StatisticsDetailTest, ADoubleClickWithTheMouseFillsTheOpenDetailAgain)
{
    window->CalculStatistiques_Action();
    settle();
    WStatResult *statistics = WStatResult::existing();
    ASSERT_TRUE(statistics);
    // Opened on another category first, so that the double-click below has to change what it
    // shows.
    DetailStat *detail = detailOf(statistics, QStringLiteral("Rent"));
    ASSERT_TRUE(detail);

    QTableView *list = statistics->ListResultatCategory();
    const StatResultModel *results = statistics->categoryResults();
    int food = -1;
    for (int row = 0; row < results->rowCount(); ++row) {
        if (results->cell(row, 0) == QStringLiteral("Food"))
            food = row;
    }
    // Without the row, index() would be invalid and the mouse would press at no cell.
    ASSERT_GE(food, 0);
    // visualRect() gives viewport coordinates, so the presses go to the viewport and not to the
    // list itself.
    const QPoint at = list->visualRect(results->index(food, 0)).center();
    // A plain click comes before the double-click, as it does with a real mouse.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    settle();
    // The same window is filled again, not replaced by a second one.
    EXPECT_EQ(DetailStat::existing(), detail);
    EXPECT_TRUE(detail->isVisible());
    EXPECT_EQ(detail->windowTitle(), QStringLiteral("Food - Savings.tvr"));
    EXPECT_EQ(column(detail, StatDetail::Debit).last(), QStringLiteral("62.25"));

    // Left minimised, the detail comes back up with the next double-click.
    detail->showMinimized();
    settle();
    ASSERT_TRUE(detail->isMinimized());
    // The refill must return the same window as well as restore it, so the pointer is compared
    // before its state.
    EXPECT_EQ(detailOf(statistics, QStringLiteral("Rent")), detail);
    EXPECT_FALSE(detail->isMinimized());
    EXPECT_TRUE(detail->isVisible());
}

TEST_F(StatisticsDetailTest, TheDetailTakesThePeriodsRowsAsTheLedgerNowHoldsThem)
{
    window->CalculStatistiques_Action();
    settle();
    WStatResult *statistics = WStatResult::existing();
    ASSERT_TRUE(statistics);

    // Since the computation: two rows deleted (the range it found now runs
    // past the end), one entered in the period and one after it, and the
    // ledger sorted on the description.
    account().deleteOperations({0, 1});
    // Dated 26 February, inside the period, so it must be listed although it was entered after the
    // computation.
    oLigne inside = fixtures::operation(QStringLiteral("26"), QStringLiteral("02"), QStringLiteral("2025"),
                                        QStringLiteral("Apples"), QStringLiteral("4.00"));
    // Dated 3 March, after the period's last day, so it must be left out.
    oLigne after = fixtures::operation(QStringLiteral("03"), QStringLiteral("03"), QStringLiteral("2025"),
                                       QStringLiteral("Pears"), QStringLiteral("9.00"));
    account().EcritOperation(inside);
    account().EcritOperation(after);
    // Sorted this way, Pears stands between grocer and Refund. The period's rows are no longer
    // side by side, and no range of rows could hold them without Pears.
    account().ListOperation_HeaderPressed(LedgerColumn::Description);

    DetailStat *detail = detailOf(statistics, QStringLiteral("Food"));
    ASSERT_TRUE(detail);
    // The rows come in the ledger's present order, by description, and not by date.
    EXPECT_EQ(column(detail, StatDetail::Description),
              (QStringList{QStringLiteral("Apples"), QStringLiteral("Bakery"), QStringLiteral("Grocer"),
                           QStringLiteral("grocer"), QStringLiteral("Refund"), QString(), QStringLiteral("Total")}));
    // The debits were 62.25: less Rent's 30.00, plus 4.00 for Apples, they make 36.25. The 9.00 of
    // Pears is not counted.
    EXPECT_EQ(column(detail, StatDetail::Debit).last(), QStringLiteral("36.25"));
    // Only Refund is left on the credit side, as Salary's 50.00 went with its row.
    EXPECT_EQ(column(detail, StatDetail::Credit).last(), QStringLiteral("12.50"));
}

} // namespace
