// The statistics window on an account of 100,000 operations: opening it on
// the account and each change of the period answer within 100 ms, each with
// one computation.
#include "StatisticsWindowFixture.h"

#include <QElapsedTimer>

#include <algorithm>
#include <iostream>

namespace {

constexpr int kRows = 100000;
constexpr qint64 kLimitMs = 100;

std::vector<LedgerCells> largeLedger()
{
    const QStringList types = {"CB", "123456", "Transfer", "Cash"};
    const QStringList categories = {"Food", "Home", "Car", "Travel", "home"};
    // The day moves on at each multiple of 11, row 0 included, so the rows run in date order from
    // 2 January 2000 over 9,091 days to 21 November 2024, inside the period the test sets.
    std::vector<LedgerCells> rows;
    rows.reserve(kRows);
    QDate day(2000, 1, 1);
    for (int row = 0; row < kRows; ++row) {
        if (row % 11 == 0)
            day = day.addDays(1);
        // Always two decimals: row 0 gives 1.10, row 100 gives 101.20.
        const QString amount = QString::number(1 + row % 997) + QStringLiteral(".") + QString::number(10 + row % 90);
        const bool debit = row % 3 != 0;
        rows.push_back(statfixtures::op(day.toString(QStringLiteral("dd/MM/yyyy")), types.at(row % types.size()),
                                        QStringLiteral("Grocery %1").arg(row % 1500),
                                        categories.at(row % categories.size()), debit ? amount : QString(),
                                        debit ? QString() : amount));
    }
    return rows;
}

// The best of three runs: a busy machine slows some runs, never all.
template <typename Action>
qint64 bestOfThree(const char *what, Action action)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        // The run's number lets an action choose another value each time.
        action(run);
        best = std::min(best, timer.elapsed());
    }
    std::cout << "[ timing ] " << what << ": " << best << " ms" << std::endl;
    return best;
}

} // namespace

TEST_F(StatisticsWindowTest, AnswersWithinATenthOfASecondOnALargeAccount)
{
    fixtures::load(*host->account(), largeLedger(), 1);
    setPeriod("1/1/2000", "31/12/2030");
    WStatResult *window = open(*host);
    // The times mean something only if the period takes in every row.
    ASSERT_EQ(window->indexFin() - window->indexDebut() + 1, kRows);
    settle();

    // Read after settle(), so that what opening the window computed stays out of the count.
    const int before = window->computationCount();
    EXPECT_LE(bestOfThree("binding", [&](int) { window->Get(host.get()); }), kLimitMs);
    // Indexes 1, 2 and 3 in turn: choosing the index already current would change nothing and so
    // time nothing.
    EXPECT_LE(bestOfThree("start month", [&](int run) { window->PopMoisDeb()->setCurrentIndex(run + 1); }), kLimitMs);
    // Steps back from the last entry but one: of 31 entries, indexes 29, 28 and 27.
    EXPECT_LE(bestOfThree("end year", [&](int run) { window->PopAnneeFin()->setCurrentIndex(window->PopAnneeFin()->count() - 2 - run); }), kLimitMs);
    // Three actions of three runs each make nine computations.
    EXPECT_EQ(window->computationCount(), before + 9);
}
