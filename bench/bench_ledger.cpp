// The ledger's everyday operations at 10,000, 100,000 and 1,000,000
// operations, through the account below the window.
#include "ledger/Account.h"
#include "numbers/Clock.h"
#include "support/SyntheticLedger.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <random>

namespace {

// Ledgers are built once per size and reused by every benchmark.
Account &syntheticAccount(int count)
{
    static std::map<int, std::unique_ptr<Account>> accounts;
    std::unique_ptr<Account> &account = accounts[count];
    if (!account) {
        account = std::make_unique<Account>();
        SyntheticLedger::load(*account, count);
    }
    account->TriParDateUp();
    return *account;
}

void sizes(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
}

void BM_InsertOneOperation(benchmark::State &state)
{
    Account &account = syntheticAccount(int(state.range(0)));
    std::mt19937 random(7);
    const qint64 span = SyntheticLedger::firstDay().daysTo(SyntheticLedger::lastDay());
    std::uniform_int_distribution<qint64> dayOffset(0, span);
    for (auto _ : state) {
        const QDate day = SyntheticLedger::firstDay().addDays(dayOffset(random));
        oLigne ligne;
        ligne.jour = QString::number(day.day());
        ligne.mois = QString::number(day.month());
        ligne.annee = QString::number(day.year());
        ligne.pointage = QStringLiteral(" ");
        ligne.nature = QStringLiteral("CB");
        ligne.description = QStringLiteral("Benchmark");
        ligne.code = QStringLiteral("Misc");
        ligne.debit = QStringLiteral("12.34");
        const auto start = std::chrono::steady_clock::now();
        const quint64 id = account.EcritOperation(ligne);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        account.ledger()->removeRowsAt({account.ledger()->rowOfId(id)});
    }
}
BENCHMARK(BM_InsertOneOperation)->Apply(sizes)->UseManualTime();

void BM_RecomputeBothBalances(benchmark::State &state)
{
    Account &account = syntheticAccount(int(state.range(0)));
    for (auto _ : state) {
        account.CalcSolde();
        account.CalcSoldeBanque();
    }
}
BENCHMARK(BM_RecomputeBothBalances)->Apply(sizes);

// What laying the list out after a change asks of the ledger: the widest
// date, amounts and balance, measured again after every change of the rows.
void BM_WidestFiguresAfterAChange(benchmark::State &state)
{
    Account &account = syntheticAccount(int(state.range(0)));
    LedgerModel &ledger = *account.ledger();
    account.CalcSolde();
    const QString debits[] = {ledger.cell(0, LedgerColumn::Debit), QStringLiteral("1,234.56")};
    int turn = 0;
    for (auto _ : state) {
        // A change of a cell makes the next measure start again.
        ledger.setCell(0, LedgerColumn::Debit, debits[++turn % 2]);
        for (const int column : {LedgerColumn::Date, LedgerColumn::Debit, LedgerColumn::Credit, LedgerColumn::Balance})
            benchmark::DoNotOptimize(ledger.widestFigure(column));
    }
}
BENCHMARK(BM_WidestFiguresAfterAChange)->Apply(sizes);

void BM_SortDescriptionThenDate(benchmark::State &state)
{
    Account &account = syntheticAccount(int(state.range(0)));
    for (auto _ : state) {
        account.headerClicked(LedgerColumn::Description);
        account.TriParDateUp();
    }
}
BENCHMARK(BM_SortDescriptionThenDate)->Apply(sizes);

// One press on a column header (the date order put back afterwards, not
// timed): the description, the type (few texts), the debit (amounts as
// text), the balance (a number).
void BM_SortOnColumn(benchmark::State &state)
{
    Account &account = syntheticAccount(int(state.range(0)));
    const int column = int(state.range(1));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        account.headerClicked(column);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        account.TriParDateUp();
    }
}
BENCHMARK(BM_SortOnColumn)
    ->ArgsProduct({{10000, 100000, 1000000},
                   {LedgerColumn::Description, LedgerColumn::Type, LedgerColumn::Debit, LedgerColumn::Balance}})
    ->ArgNames({"rows", "column"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// The date order put back from another column's order.
void BM_SortBackToDate(benchmark::State &state)
{
    Account &account = syntheticAccount(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        account.headerClicked(LedgerColumn::Description);
        state.ResumeTiming();
        account.TriParDateUp();
    }
}
BENCHMARK(BM_SortBackToDate)->Apply(sizes);

// The description index rebuilt after reading.
void BM_DescriptionIndex(benchmark::State &state)
{
    Account &account = syntheticAccount(int(state.range(0)));
    for (auto _ : state) {
        account.InitlbIndex();
        benchmark::DoNotOptimize(account.LbIndex.size());
    }
}
BENCHMARK(BM_DescriptionIndex)->Apply(sizes);

void BM_DateRangeLookup(benchmark::State &state)
{
    Account &account = syntheticAccount(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(account.CalIndexDebut(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2010")));
        benchmark::DoNotOptimize(account.CalIndexFin(QStringLiteral("31"), QStringLiteral("8"), QStringLiteral("2012")));
    }
}
BENCHMARK(BM_DateRangeLookup)->Apply(sizes);

void BM_WriteAYearOfAutomaticOperations(benchmark::State &state)
{
    Account &account = syntheticAccount(int(state.range(0)));
    if (account.FieldOpAutoMois()->rowCount() == 0)
        SyntheticLedger::addAutomaticOperations(account);
    // Today in the middle of the ledger: every operation goes between rows.
    FixedClock clock(QDate(2012, 6, 15));
    Clock::set(&clock);
    qint64 written = 0;
    for (auto _ : state) {
        account.gDateAuto = 201106;
        const int before = account.ledger()->rowCount();
        const auto start = std::chrono::steady_clock::now();
        account.AjouteOpAuto();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        written = account.ledger()->rowCount() - before;
        // Take the written operations out again (they carry the newest ids).
        QList<int> added;
        for (int row = 0; row < account.ledger()->rowCount(); ++row) {
            if (account.ledger()->cell(row, LedgerColumn::Mark).isEmpty())
                added.append(row);
        }
        account.ledger()->removeRowsAt(added);
    }
    state.counters["operations"] = double(written);
    Clock::set(nullptr);
}
BENCHMARK(BM_WriteAYearOfAutomaticOperations)->Apply(sizes)->UseManualTime();


} // namespace

namespace {

// A search text that no row holds: every shown cell of every row is read.
void BM_SearchWithoutMatch(benchmark::State &state)
{
    Account &account = syntheticAccount(int(state.range(0)));
    const QString text = state.range(1) ? QStringLiteral("9,999,999.9") : QStringLiteral("nowhere");
    for (auto _ : state) {
        account.CalcSolde(); // every balance to be formatted again
        benchmark::DoNotOptimize(account.ChercherSuivant(text, 1));
    }
}
BENCHMARK(BM_SearchWithoutMatch)
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->ArgNames({"rows", "amount"})
    ->Unit(benchmark::kMillisecond);

} // namespace
