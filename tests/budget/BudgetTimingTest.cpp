// What the detail of a statistics row and the budget chart cost on a ledger
// of 100,000 operations. The limits are those the program promises; the
// figures measured lie well below them.
#include "BudgetFixtures.h"
#include "support/FastestRun.h"

#include "budget/BudgetChart.h"
#include "budget/DetailModel.h"
#include "budget/StatDetail.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <algorithm>
#include <iostream>
#include <limits>

using namespace budgettests;

namespace {

constexpr int kOperations = 100000;
// 20 ms, applied separately to the detail and to the chart.
constexpr qint64 kLimitMicroseconds = 20000;

// Fills the account with rows in date order whose category, amount and side depend on the row
// number alone, so the counts expected below stay exact.
void loadRows(Account &account)
{
    const QStringList categories{QStringLiteral("Food"), QStringLiteral("Rent"), QStringLiteral("Car"),
                                 QStringLiteral("Leisure")};
    std::vector<LedgerCells> rows;
    rows.reserve(size_t(kOperations));
    QDate day(2000, 1, 1);
    for (int row = 0; row < kOperations; ++row) {
        // Eleven operations share a day. Row 0 already advances it, so the ledger runs from 2
        // January 2000 into November 2024 and covers the chart's months.
        if (row % 11 == 0)
            day = day.addDays(1);
        // Starting the cents at 10 keeps them two digits long: row 0 gives 1.10, row 89 gives
        // 90.99.
        const QString amount = QStringLiteral("%1.%2").arg(1 + row % 997).arg(10 + row % 90);
        // Every third row is a credit, the others debits. As 3 and 4 share no factor, each
        // category gets both kinds.
        rows.push_back(operation(day.toString(QStringLiteral("dd/MM/yyyy")), categories.at(row % 4),
                                 row % 3 ? amount : QString(), row % 3 ? QString() : amount));
    }
    fixtures::load(account, rows, 1, QStringLiteral("100.00"));
}

TEST(BudgetTiming, DetailOfAStatisticsRowAndBudgetSeriesTakeMilliseconds)
{
    Account account;
    loadRows(account);
    const LedgerModel &ledger = *account.ledger();

    DetailModel model;
    const qint64 detail = fastestRunMicroseconds([&] {
        model.setRows(StatDetail::build(ledger, StatDetail::ledgerRows(ledger, 1, kOperations, QStringLiteral("food"),
                                                                       StatDetail::CategoryKind)));
    });
    // Food is every fourth row, so 25,000 operations match the lower-case "food", and the model
    // holds two rows more.
    EXPECT_EQ(model.rowCount(), kOperations / 4 + 2);
    EXPECT_LT(detail, kLimitMicroseconds);

    // The whole ledger as range: far more rows than thirteen months hold.
    const BudgetChart::Months months = BudgetChart::monthsBefore(QDate(2010, 6, 1));
    BudgetChart::Series series;
    const qint64 chart = fastestRunMicroseconds([&] {
        series = BudgetChart::DrawGraphe(
            BudgetChart::CalculDebitCredit12mois(ledger, kOperations, 1, QStringLiteral("Food"), months), months,
            QStringLiteral("25"), QStringLiteral("600"));
    });
    // Slot 6 is December 2009; a balance there shows that the timed run really totalled rows.
    EXPECT_NE(series.balance[6], 0);
    EXPECT_LT(chart, kLimitMicroseconds);
    std::cout << "detail " << detail << " us, chart " << chart << " us\n";
}

} // namespace
