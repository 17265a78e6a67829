// A category's thirteen months for the budget chart: the slots, the totals
// over a range of ledger rows, and the three lines drawn from them.
#include "BudgetFixtures.h"

#include "budget/BudgetChart.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace budgettests;

namespace {

QStringList labels(const BudgetChart::Months &months)
{
    return BudgetChart::DrawGraphe({}, months, QString(), QString()).labels;
}

TEST(BudgetMonths, RunFromThisMonthAYearAgoToThisMonth)
{
    struct Case
    {
        QDate today;
        QString first;
        QString second;
        QString last;
    };
    const Case cases[] = {
        {QDate(2024, 3, 31), QStringLiteral("2023-3"), QStringLiteral("2023-4"), QStringLiteral("2024-3")},
        {QDate(2025, 1, 1), QStringLiteral("2024-1"), QStringLiteral("2024-2"), QStringLiteral("2025-1")},
        {QDate(2024, 12, 15), QStringLiteral("2023-12"), QStringLiteral("2024-1"), QStringLiteral("2024-12")},
    };
    for (const Case &c : cases) {
        const QStringList shown = labels(BudgetChart::monthsBefore(c.today));
        ASSERT_EQ(shown.size(), BudgetChart::kMonths);
        EXPECT_EQ(shown.front(), c.first);
        EXPECT_EQ(shown.at(1), c.second);
        EXPECT_EQ(shown.back(), c.last);
        EXPECT_EQ(QSet<QString>(shown.begin(), shown.end()).size(), BudgetChart::kMonths) << "each month once";
    }
    EXPECT_EQ(labels(BudgetChart::monthsBefore(QDate(2024, 3, 1))).mid(8, 3),
              (QStringList{QStringLiteral("2023-11"), QStringLiteral("2023-12"), QStringLiteral("2024-1")}));
}

class BudgetTotalsTest : public fixtures::AccountTest
{
protected:
    // Opened on 15 March 2024: slots March 2023 to March 2024.
    const BudgetChart::Months months = BudgetChart::monthsBefore(QDate(2024, 3, 15));

    void SetUp() override
    {
        AccountTest::SetUp();
        fixtures::load(account,
                       {
                           operation(QStringLiteral("28/02/2023"), QStringLiteral("Food"), QStringLiteral("1.00")),
                           operation(QStringLiteral("01/03/2023"), QStringLiteral("Food"), QStringLiteral("120.00")),
                           operation(QStringLiteral("10/04/2023"), QStringLiteral("food"), QStringLiteral("50.00")),
                           operation(QStringLiteral("11/04/2023"), QStringLiteral("Rent"), QStringLiteral("900.00")),
                           operation(QStringLiteral("20/04/2023"), QStringLiteral("Food"), QStringLiteral("30.00"),
                                     QStringLiteral("20.00")),
                           operation(QStringLiteral("21/04/2023"), QStringLiteral("Food "), QStringLiteral("7.00")),
                           operation(QStringLiteral("31/03/2024"), QStringLiteral("Food"), QString(),
                                     QStringLiteral("0.30")),
                           operation(QStringLiteral("01/04/2024"), QStringLiteral("Food"), QStringLiteral("2.00")),
                       },
                       1);
    }

    BudgetChart::Totals totals(int first, int last, const QString &category = QStringLiteral("Food"))
    {
        return BudgetChart::CalculDebitCredit12mois(*account.ledger(), first, last, category, months);
    }
};

TEST_F(BudgetTotalsTest, CountOnlyTheCategorysRowsOfTheThirteenMonths)
{
    // The whole ledger as range: the rows of February 2023 and April 2024
    // lie outside the months and count nowhere, not even in the totals.
    const BudgetChart::Totals all = totals(1, 8);
    EXPECT_EQ(all.debitCents, 20000);
    EXPECT_EQ(all.creditCents, 2030);
    EXPECT_EQ(all.debitMois[0], 12000);
    // Two operations of April add up; Rent between them and "Food " with
    // its trailing blank stay out.
    EXPECT_EQ(all.debitMois[1], 8000);
    EXPECT_EQ(all.creditMois[1], 2000);
    EXPECT_EQ(all.creditMois[12], 30);
    for (int slot = 2; slot < 12; ++slot)
        EXPECT_EQ(all.debitMois[size_t(slot)] + all.creditMois[size_t(slot)], 0) << slot;

    // The range in either order, or past the end of a ledger that has
    // shrunk, gives the same.
    for (const auto &[first, last] : {std::pair{8, 1}, std::pair{0, 500}}) {
        const BudgetChart::Totals same = totals(first, last);
        EXPECT_EQ(same.debitCents, all.debitCents);
        EXPECT_EQ(same.debitMois, all.debitMois);
        EXPECT_EQ(same.creditMois, all.creditMois);
    }
}

TEST_F(BudgetTotalsTest, APeriodWithoutOperationsTotalsNothing)
{
    // Opened in 2030: every operation is older than the period, and both
    // range searches land on the newest row, which stays out.
    const BudgetChart::Months later = BudgetChart::monthsBefore(QDate(2030, 6, 1));
    const int first = account.CalIndexDebut(QStringLiteral("01"), QStringLiteral("6"), QStringLiteral("2029"));
    const int last = account.CalIndexFin(QStringLiteral("31"), QStringLiteral("6"), QStringLiteral("2030"));
    EXPECT_EQ(first, 8);
    const BudgetChart::Totals none =
        BudgetChart::CalculDebitCredit12mois(*account.ledger(), first, last, QStringLiteral("Food"), later);
    EXPECT_EQ(none.debitCents, 0);
    EXPECT_EQ(none.creditCents, 0);

    Account empty;
    const BudgetChart::Totals nothing =
        BudgetChart::CalculDebitCredit12mois(*empty.ledger(), 1, 1, QStringLiteral("Food"), months);
    EXPECT_EQ(nothing.debitCents + nothing.creditCents, 0);
}

TEST(BudgetSeries, BalanceAverageAndObjectiveFollowTheSlotsAndTheBudget)
{
    BudgetChart::Totals totals;
    totals.debitMois[0] = 12000;
    totals.debitMois[1] = 8000;
    totals.creditMois[1] = 2000;
    const BudgetChart::Months months = BudgetChart::monthsBefore(QDate(2024, 3, 15));
    const BudgetChart::Series series =
        BudgetChart::DrawGraphe(totals, months, QStringLiteral("25"), QStringLiteral("600"));
    EXPECT_EQ(series.balance[0], 120);
    EXPECT_EQ(series.balance[1], 60);
    EXPECT_EQ(series.balance[2], 0);
    EXPECT_EQ(series.average[0], 120);
    EXPECT_EQ(series.average[1], 90);
    EXPECT_EQ(series.average[2], 60);
    EXPECT_DOUBLE_EQ(series.average[12], 180.0 / 13);
    for (const double objective : series.objective)
        EXPECT_EQ(objective, 75);

    struct Case
    {
        const char *monthly;
        const char *yearly;
        double objective;
    };
    // Any amount form; a blank or wordy field counts 0. Amounts keep their
    // digits past the cent, as the statistics read them.
    for (const Case c : {Case{"", " ", 0}, Case{"12,50", "", 12.5}, Case{"abc", "1 200", 100},
                         Case{"-10", "120.00", 0}, Case{"12.995", "2.675", 158.615 / 12},
                         Case{"0.0004", "", 0.0004}}) {
        const BudgetChart::Series shown = BudgetChart::DrawGraphe(
            {}, months, QString::fromLatin1(c.monthly), QString::fromLatin1(c.yearly));
        EXPECT_DOUBLE_EQ(shown.objective[6], c.objective) << c.monthly << " / " << c.yearly;
        EXPECT_EQ(shown.balance[6], 0);
    }
}

} // namespace
