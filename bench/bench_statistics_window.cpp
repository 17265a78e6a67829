// The statistics window over an account window of 10,000, 100,000 and
// 1,000,000 operations, the period spanning the whole ledger: binding it to
// the account (the Statistics command), and a change of the start month or
// of the end year in its menus. Each runs one computation (the counter says
// so) and is timed until the window has painted.
#include "account-windows/Fenetre1.h"
#include "settings/SettingsStore.h"
#include "statistics-windows/WStatResult.h"
#include "statistics-windows/myPopUpMenu.h"
#include "support/BenchWindows.h"
#include "support/SyntheticLedger.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using BenchWindows::secondsSince;
using BenchWindows::settle;

// The synthetic ledger's own categories and types, and a period from its
// first day to its last.
void useSyntheticSettings()
{
    routines::applyBuiltInDefaults();
    routines::ListeCategories = {"Food", "Home", "Car", "Health", "Leisure", "Salary", "Taxes",
                                 "Clothes", "Gifts", "Travel", "Bank", QString()};
    routines::NbCategories = 11;
    routines::ListeNature = {"Cheque", "CB", "Transfer", "Cash", "Direct debit", QString()};
    routines::nbNature = 5;
    const QDate first = SyntheticLedger::firstDay();
    const QDate last = SyntheticLedger::lastDay();
    routines::StatJourDebut = QString::number(first.day());
    routines::StatMoisDebut = QString::number(first.month());
    routines::statAnneeDebut = QString::number(first.year());
    routines::StatJourFin = QString::number(last.day());
    routines::statMoisFin = QString::number(last.month());
    routines::statAnneeFin = QString::number(last.year());
}

// The statistics window bound to the account window of that size.
WStatResult &statisticsOf(int count)
{
    Fenetre1 &account = BenchWindows::accountWindow(count);
    WStatResult *window = WStatResult::instance();
    if (window->host() != &account) {
        useSyntheticSettings();
        window->show();
        window->Get(&account);
        settle();
    }
    return *window;
}

void sizes(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseManualTime();
}

void countComputations(benchmark::State &state, const WStatResult &window, int before)
{
    state.counters["computations"] =
        benchmark::Counter(window.computationCount() - before, benchmark::Counter::kAvgIterations);
}

void BM_StatisticsWindow_Bind(benchmark::State &state)
{
    WStatResult &window = statisticsOf(int(state.range(0)));
    Fenetre1 &account = BenchWindows::accountWindow(int(state.range(0)));
    const int before = window.computationCount();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        window.Get(&account);
        settle();
        state.SetIterationTime(secondsSince(start));
    }
    countComputations(state, window, before);
}
BENCHMARK(BM_StatisticsWindow_Bind)->Apply(sizes);

// Each change goes back and forth between two rows of the menu: the
// period's first two months, or the menu's last two years.
void BM_StatisticsWindow_StartMonth(benchmark::State &state)
{
    WStatResult &window = statisticsOf(int(state.range(0)));
    myPopUpMenu *months = window.PopMoisDeb();
    const int before = window.computationCount();
    for (auto _ : state) {
        const int next = months->currentIndex() == 0 ? 1 : 0;
        const auto start = std::chrono::steady_clock::now();
        months->setCurrentIndex(next);
        settle();
        state.SetIterationTime(secondsSince(start));
    }
    countComputations(state, window, before);
}
BENCHMARK(BM_StatisticsWindow_StartMonth)->Apply(sizes);

void BM_StatisticsWindow_EndYear(benchmark::State &state)
{
    WStatResult &window = statisticsOf(int(state.range(0)));
    myPopUpMenu *years = window.PopAnneeFin();
    const int last = years->count() - 1;
    const int before = window.computationCount();
    for (auto _ : state) {
        const int next = years->currentIndex() == last ? last - 1 : last;
        const auto start = std::chrono::steady_clock::now();
        years->setCurrentIndex(next);
        settle();
        state.SetIterationTime(secondsSince(start));
    }
    countComputations(state, window, before);
}
BENCHMARK(BM_StatisticsWindow_EndYear)->Apply(sizes);

} // namespace
