// What the account window's commands cost in the account below it, at
// 10,000, 100,000 and 200,000 operations: deleting and pointing a selection
// of 20,000 rows read from the selection's ranges, and one search step.
#include "account/Account.h"
#include "account/LedgerSelection.h"
#include "support/SyntheticLedger.h"

#include <benchmark/benchmark.h>

#include <QStandardItemModel>

#include <chrono>
#include <map>
#include <memory>

namespace {

constexpr int kSelected = 20000;

struct Ledger
{
    std::vector<LedgerCells> rows;
    Account account;
};

Ledger &syntheticLedger(int count)
{
    static std::map<int, std::unique_ptr<Ledger>> ledgers;
    std::unique_ptr<Ledger> &ledger = ledgers[count];
    if (!ledger) {
        ledger = std::make_unique<Ledger>();
        ledger->rows = SyntheticLedger::rows(count);
        SyntheticLedger::load(ledger->account, count);
    }
    return *ledger;
}

void reload(Ledger &ledger)
{
    ledger.account.ledger()->setRows(ledger.rows);
    ledger.account.CalcSolde();
}

// 20,000 rows in runs of `run` rows with `gap` rows between, from a tenth of
// the ledger on, as the list's selection holds them.
QItemSelection selectionOf(const QAbstractItemModel &model, int count, int run, int gap)
{
    QItemSelection selection;
    for (int row = count / 10, taken = 0; taken < kSelected; row += run + gap, taken += run) {
        const int last = std::min(row + std::min(run, kSelected - taken), count) - 1;
        selection.append(QItemSelectionRange(model.index(row, 0), model.index(last, 0)));
    }
    return selection;
}

void sizes(benchmark::internal::Benchmark *benchmark)
{
    // rows, run length, gap: together (a shift-click), in pieces of ten, and
    // one row in three.
    for (const int rows : {100000, 200000}) {
        benchmark->Args({rows, kSelected, 0});
        benchmark->Args({rows, 10, 3});
        benchmark->Args({rows, 1, 2});
    }
    benchmark->ArgNames({"rows", "run", "gap"})->Unit(benchmark::kMillisecond)->UseManualTime();
}

// Counting and listing the selected rows from the ranges, then removing them
// and recomputing both balances: the delete command after its question.
void BM_DeleteSelection(benchmark::State &state)
{
    const int count = int(state.range(0));
    Ledger &ledger = syntheticLedger(count);
    QStandardItemModel shape(count, 1);
    const QItemSelection selection = selectionOf(shape, count, int(state.range(1)), int(state.range(2)));
    for (auto _ : state) {
        reload(ledger);
        const auto start = std::chrono::steady_clock::now();
        const LedgerSelection selected(selection);
        ledger.account.deleteOperations(selected.rows());
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (ledger.account.ledger()->rowCount() != count - kSelected)
            state.SkipWithError("wrong number of rows removed");
    }
    reload(ledger);
}
BENCHMARK(BM_DeleteSelection)->Apply(sizes);

// Pointing the selection, then unpointing it, each with the bank balance.
void BM_PointSelection(benchmark::State &state)
{
    const int count = int(state.range(0));
    Ledger &ledger = syntheticLedger(count);
    reload(ledger);
    QStandardItemModel shape(count, 1);
    const QItemSelection selection = selectionOf(shape, count, int(state.range(1)), int(state.range(2)));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const LedgerSelection selected(selection);
        benchmark::DoNotOptimize(ledger.account.PointageOperations(selected.rows()));
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_PointSelection)->Apply(sizes);

// One press of the search arrow: the next row holding the text, from a row
// in the middle; a text found near by, a text found only after wrapping
// round the whole ledger, and one found nowhere.
void BM_SearchStep(benchmark::State &state)
{
    const int count = int(state.range(0));
    Ledger &ledger = syntheticLedger(count);
    reload(ledger);
    const QString texts[] = {QStringLiteral("garage"), QStringLiteral("01/01/2000"), QStringLiteral("nowhere")};
    const QString &text = texts[state.range(1)];
    for (auto _ : state)
        benchmark::DoNotOptimize(ledger.account.ChercherSuivant(text, count / 2));
}
BENCHMARK(BM_SearchStep)
    ->ArgsProduct({{100000, 200000}, {0, 1, 2}})
    ->ArgNames({"rows", "near_wrapped_none"})
    ->Unit(benchmark::kMillisecond);

} // namespace
