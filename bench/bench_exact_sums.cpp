// The largest ledger a document holds (3,000,000 operations), every one a
// debit of the largest amount kept: the balances, the statistics and the
// budget totals over it, each checked against the exact sum, which passes
// 64 bits. A wrong sum stops the benchmark with an error.
#include "budget/BudgetChart.h"
#include "document/DocumentLines.h"
#include "ledger/Account.h"
#include "numbers/Amounts.h"
#include "statistics/StatisticsComputation.h"

#include <benchmark/benchmark.h>

#include <QDate>

#include <memory>

namespace {

// The two expected texts follow from this count: 27,000,000,000,000,000,000,000.00 over 3,000,000
// rows is 9 × 10^17 cents a row, so a signed 64-bit sum would already overflow at the eleventh
// row. Changing the count means changing both texts.
constexpr int kOperations = 3000000;
const QString kDebits = QStringLiteral("27,000,000,000,000,000,000,000.00");
const QString kBalance = QStringLiteral("-27,000,000,000,000,000,000,000.00");

// Every operation of 2024, pointed, of category Food.
Account &largestAccount()
{
    // Built on the first call and then shared by the three benchmarks, so the cost of filling it
    // stays outside their timed loops.
    static std::unique_ptr<Account> account;
    if (account)
        return *account;
    static_assert(kOperations <= DocumentLines::kMaximumLines, "as many operations as a document holds");
    account = std::make_unique<Account>();
    account->setTriListOperation(1);
    // With a zero opening balance and debits alone, the final balance is exactly the debit total
    // with its sign reversed.
    account->setSoldeInit(QStringLiteral("0.00"));
    LedgerModel &ledger = *account->ledger();
    int index = 0;
    quint32 mark = 0, type = 0, description = 0, category = 0;
    ledger.loadRows(kOperations, [&](LedgerModel::LoadedRow &row) {
        // The four texts are interned once, on the first row, and their numbers are reused for
        // every later row.
        if (index == 0) {
            mark = ledger.internText(QStringLiteral("X"));
            type = ledger.internText(QStringLiteral("CB"));
            description = ledger.internText(QStringLiteral("Largest"));
            category = ledger.internText(QStringLiteral("Food"));
        }
        // Integer division spreads the rows evenly, 250,000 to a month, in ascending date order:
        // index 249,999 gives month 1, 250,000 gives 2 and 2,999,999 gives 12. The product peaks
        // at 35,999,988, well within an int.
        const int month = 1 + index * 12 / kOperations;
        row.numbers.debitCents = routines::kMaxCents;
        row.numbers.dateKey = 20240000 + month * 100 + 15;
        row.numbers.orderNumber = index + 1;
        // Since every row is pointed, the bank balance must equal the ledger balance, and one
        // expected text serves for both.
        row.numbers.pointed = true;
        row.mark = mark;
        row.type = type;
        row.description = description;
        row.category = category;
        ++index;
    });
    return *account;
}

void BM_BalancesOfTheLargestLedger(benchmark::State &state)
{
    Account &account = largestAccount();
    for (auto _ : state) {
        account.CalcSolde();
        account.CalcSoldeBanque();
    }
    const LedgerModel &ledger = *account.ledger();
    // Balances run down the ledger, so the last row's carries the sum of all the rows.
    if (ledger.cell(ledger.rowCount() - 1, LedgerColumn::Balance) != kBalance || account.soldeBanque() != kBalance)
        state.SkipWithError("a balance is not the exact sum");
}
BENCHMARK(BM_BalancesOfTheLargestLedger)->Unit(benchmark::kMillisecond);

void BM_StatisticsOfTheLargestLedger(benchmark::State &state)
{
    Account &account = largestAccount();
    Statistics::Tables tables;
    tables.categories = {QStringLiteral("Food")};
    tables.types = {QStringLiteral("CB")};
    tables.descriptions = {QStringLiteral("Largest")};
    // Day, month and year of each end; the rows, dated 15 January to 15 December, all fall inside.
    const Statistics::Period period{"1", "1", "2024", "31", "12", "2024"};
    Statistics::Result result;
    for (auto _ : state) {
        result = Statistics::compute(account, period, tables);
        benchmark::DoNotOptimize(result.totalDebitCents);
    }
    // The status is tested first, so front() is reached only after a computed result; each table
    // was given a single name, whose row must hold the whole total.
    if (result.status != Statistics::Result::Computed || routines::formatCents(result.totalDebitCents, true) != kDebits
        || routines::formatCents(result.categories.front().debitCents, true) != kDebits
        || routines::formatCents(result.types.front().debitCents, true) != kDebits)
        state.SkipWithError("a statistics total is not the exact sum");
}
BENCHMARK(BM_StatisticsOfTheLargestLedger)->Unit(benchmark::kMillisecond);

void BM_BudgetTotalsOfTheLargestLedger(benchmark::State &state)
{
    Account &account = largestAccount();
    const BudgetChart::Months months = BudgetChart::monthsBefore(QDate(2024, 12, 31));
    BudgetChart::Totals totals;
    for (auto _ : state) {
        // The range counts rows from 1 and includes both ends, hence 1 to kOperations.
        totals = BudgetChart::CalculDebitCredit12mois(*account.ledger(), 1, kOperations, QStringLiteral("Food"), months);
        benchmark::DoNotOptimize(totals.debitCents);
    }
    // One month alone holds 250,000 × 9 × 10^17 cents, past 64 bits, so this sum needs the wide
    // type too. It matches the total only if every row was put in some month.
    routines::WideCents months12 = 0;
    for (const routines::WideCents month : totals.debitMois)
        months12 += month;
    if (routines::formatCents(totals.debitCents, true) != kDebits || months12 != totals.debitCents)
        state.SkipWithError("a budget total is not the exact sum");
}
BENCHMARK(BM_BudgetTotalsOfTheLargestLedger)->Unit(benchmark::kMillisecond);

} // namespace
