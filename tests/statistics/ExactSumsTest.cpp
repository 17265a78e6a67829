// Sums of the largest amounts a document keeps: every total and balance of
// the program (ledger, statistics, detail, budget, automatic operations)
// shows the exact sum, never a wrapped or clamped one.
#include "StatisticsFixtures.h"

#include "automatic/MonthlyList.h"
#include "automatic/MonthlyListModel.h"
#include "automatic/YearlyList.h"
#include "budget/BudgetChart.h"
#include "budget/StatDetail.h"
#include "support/LocaleGuard.h"
#include "texts/TextTable.h"

#include <gtest/gtest.h>

using namespace statfixtures;

namespace {

const QString kLargest = QStringLiteral("9,000,000,000,000,000.00");
const QString kLargestNegative = QStringLiteral("-9,000,000,000,000,000.00");

struct Case
{
    const char *name;
    QString debit;  // each of the twelve debits
    QString credit; // each of the twelve credits
    // What every place shows: the sum of the debits, of the credits, and
    // the balance (credits minus debits).
    QString debits;
    QString credits;
    QString balance;
};

const Case kCases[] = {
    {"twelve largest debits", kLargest, QString(), "108,000,000,000,000,000.00", "",
     "-108,000,000,000,000,000.00"},
    {"twelve largest negative debits", kLargestNegative, QString(), "-108,000,000,000,000,000.00", "",
     "108,000,000,000,000,000.00"},
    {"twelve largest debits and credits", kLargest, kLargest, "108,000,000,000,000,000.00",
     "108,000,000,000,000,000.00", "0.00"},
    {"twelve largest credits and negative debits", kLargestNegative, kLargest, "-108,000,000,000,000,000.00",
     "108,000,000,000,000,000.00", "216,000,000,000,000,000.00"},
};

// Twelve operations of category Food, one a month of 2024, all pointed.
std::vector<LedgerCells> twelveOperations(const Case &c)
{
    std::vector<LedgerCells> rows;
    for (int month = 1; month <= 12; ++month) {
        LedgerCells cells = op(QStringLiteral("15/%1/2024").arg(month, 2, 10, QChar(u'0')), "CB", "Grocery", "Food",
                               c.debit, c.credit);
        cells[LedgerColumn::Mark] = QStringLiteral("X");
        rows.push_back(cells);
    }
    return rows;
}

} // namespace

TEST(ExactSums, EveryTotalAndBalanceOfTheLargestAmountsIsExact)
{
    LocaleGuard locale("en_US");
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        Account account;
        fixtures::load(account, twelveOperations(c), 1);
        const LedgerModel &ledger = *account.ledger();

        account.CalcSolde();
        account.CalcSoldeBanque();
        EXPECT_EQ(ledger.cell(11, LedgerColumn::Balance), c.balance);
        EXPECT_EQ(account.soldeBanque(), c.balance);

        const Statistics::Result statistics =
            Statistics::compute(account, period("1/1/2024", "31/12/2024"), smallTables());
        ASSERT_EQ(statistics.status, Statistics::Result::Computed);
        const QStringList categories = shown(StatResultModel::Layout::Category, statistics.categories);
        EXPECT_EQ(categories.value(0), "Food|" + c.debits + "|" + c.credits + "|");
        EXPECT_EQ(categories.value(4), mDialogs::Total() + "|" + c.debits + "|" + c.credits + "|");

        const std::vector<StatDetail::Row> detail = StatDetail::build(
            ledger, StatDetail::ledgerRows(ledger, 1, 12, QStringLiteral("Food"), StatDetail::CategoryKind));
        ASSERT_EQ(detail.size(), 14u);
        EXPECT_EQ(detail[13].text(StatDetail::Debit), c.debits);
        EXPECT_EQ(detail[13].text(StatDetail::Credit), c.credits);
        EXPECT_EQ(detail[11].text(StatDetail::Accumulation), c.balance == "0.00" ? QString() : c.balance);

        const BudgetChart::Months months = BudgetChart::monthsBefore(QDate(2024, 12, 31));
        const BudgetChart::Totals budget =
            BudgetChart::CalculDebitCredit12mois(ledger, 1, 12, QStringLiteral("Food"), months);
        EXPECT_EQ(routines::formatCents(budget.debitCents, true), c.debits);
        EXPECT_EQ(routines::formatCents(budget.creditCents, true), c.credits);

        // Twelve monthly operations, and one yearly operation due every month.
        MonthlyListModel monthly(true);
        QList<QStringList> monthlyRows;
        for (int day = 1; day <= 12; ++day)
            monthlyRows.append({" ", QString::number(day), "", "", "", c.debit, c.credit, ""});
        monthly.setRows(monthlyRows);
        EXPECT_EQ(MonthlyList::totalDebit(monthly), c.debits);
        EXPECT_EQ(MonthlyList::totalCredit(monthly), c.credits);

        AutoOperationModel yearly(AutoOperationModel::kYearlyColumns);
        yearly.setRows({{" ", "", "", "", "", c.debit, c.credit, "", "010203040506070809101112"}});
        const QList<QStringList> recap = YearlyList::recapRows(YearlyList::CalculTotal(yearly));
        ASSERT_EQ(recap.size(), 2);
        EXPECT_EQ(recap.at(0).last(), c.debits);
        EXPECT_EQ(recap.at(1).last(), c.credits);
        EXPECT_EQ(YearlyList::annualTotal(c.debit, c.credit, "010203040506070809101112"),
                  c.balance == "0.00" ? QString() : c.balance);
    }
}

TEST(ExactSums, LargestBudgetsOverLongPeriodsAreExact)
{
    LocaleGuard locale("en_US");
    Account account;
    fixtures::load(account, twelveOperations(kCases[0]), 1);
    // A budget of the largest amount a month and a year, over a year of 365
    // days: 13 times the largest amount.
    account.ListeBudget = {"Food\t" + kLargest + "\t" + kLargest};
    account.NbBudget = 1;
    const Statistics::Result year = Statistics::compute(account, period("1/1/2024", "31/12/2024"), smallTables());
    ASSERT_EQ(year.status, Statistics::Result::Computed);
    // 2024 from the 1st of January to the 31st of December is 365 days.
    EXPECT_EQ(routines::formatCents(year.categories[0].budgetCents, true), "117,000,000,000,000,000.00");

    // A budget beyond the largest amount reads as none; 0.01 a month over
    // 100 days is 0.03287..., rounded once to 0.03.
    account.ListeBudget = {"Food\t99999999999999999\t", "Home\t0.01\t"};
    account.NbBudget = 2;
    const Statistics::Result refused = Statistics::compute(account, period("1/1/2024", "10/4/2024"), smallTables());
    ASSERT_EQ(refused.status, Statistics::Result::Computed);
    EXPECT_EQ(refused.categories[0].budgetCents, 0);
    EXPECT_EQ(refused.categories[1].budgetCents, 3);
}
