// The statistics detail and the budget chart at 10,000, 100,000 and
// 1,000,000 operations: the detail of one category over the whole ledger (the largest
// statistics row: a twelfth of the operations), found by rows and by dates,
// and one category's thirteen months for the budget chart, over the period
// and over the whole ledger as range (the cost grows with the range).
#include "budget/BudgetChart.h"
#include "budget/DetailModel.h"
#include "budget/StatDetail.h"
#include "ledger/Account.h"
#include "support/SyntheticLedger.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

Account &syntheticAccount(int count)
{
    static std::map<int, std::unique_ptr<Account>> accounts;
    std::unique_ptr<Account> &account = accounts[count];
    if (!account) {
        account = std::make_unique<Account>();
        SyntheticLedger::load(*account, count);
    }
    return *account;
}

int dateKey(const QDate &day)
{
    return day.year() * 10000 + day.month() * 100 + day.day();
}

void BM_StatisticsDetailByRows(benchmark::State &state)
{
    const int count = int(state.range(0));
    const Account &account = syntheticAccount(count);
    DetailModel model;
    for (auto _ : state) {
        const std::vector<int> rows =
            StatDetail::ledgerRows(*account.ledger(), 1, count, QStringLiteral("food"), StatDetail::CategoryKind);
        model.setRows(StatDetail::build(*account.ledger(), rows));
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(BM_StatisticsDetailByRows)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_StatisticsDetailByPeriod(benchmark::State &state)
{
    const int count = int(state.range(0));
    const Account &account = syntheticAccount(count);
    const StatDetail::Period period{dateKey(SyntheticLedger::firstDay()), dateKey(SyntheticLedger::lastDay())};
    DetailModel model;
    for (auto _ : state) {
        const std::vector<int> rows =
            StatDetail::ledgerRows(*account.ledger(), period, QStringLiteral("food"), StatDetail::CategoryKind);
        model.setRows(StatDetail::build(*account.ledger(), rows));
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(BM_StatisticsDetailByPeriod)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The totals and the three lines of one category, as a selection in the
// budget window computes them; range 1 is the whole ledger, 0 the thirteen
// months before the last operation.
void BM_BudgetChartSeries(benchmark::State &state)
{
    const int count = int(state.range(0));
    const bool wholeLedger = state.range(1) != 0;
    Account &account = syntheticAccount(count);
    const QDate today = SyntheticLedger::lastDay();
    const BudgetChart::Months months = BudgetChart::monthsBefore(today);
    int first = 1;
    int last = count;
    if (!wholeLedger) {
        first = account.CalIndexDebut(QStringLiteral("01"), QString::number(today.month()),
                                      QString::number(today.year() - 1));
        last = account.CalIndexFin(QStringLiteral("31"), QString::number(today.month()), QString::number(today.year()));
    }
    for (auto _ : state) {
        const BudgetChart::Totals totals =
            BudgetChart::CalculDebitCredit12mois(*account.ledger(), first, last, QStringLiteral("Food"), months);
        const BudgetChart::Series series =
            BudgetChart::DrawGraphe(totals, months, QStringLiteral("25"), QStringLiteral("600"));
        benchmark::DoNotOptimize(series.average[12]);
    }
    state.counters["rows"] = std::abs(last - first) + 1;
}
BENCHMARK(BM_BudgetChartSeries)
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
