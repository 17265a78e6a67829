// The statistics of a large account over its whole span, beside the reading
// of the same account's document: a computation must cost a fraction of
// opening the account, and grow with the ledger no faster than it.
#include "support/SyntheticLedger.h"

#include "document/AccountDocument.h"
#include "document/DocumentWriter.h"
#include "ledger/Account.h"
#include "statistics/StatisticsComputation.h"

#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>

#include <benchmark/benchmark.h>

namespace {

// The account as its document reads it: the texts the statistics match are
// the reader's own.
struct Fixture
{
    QTemporaryDir folder;
    QString path;
    std::unique_ptr<Account> account = std::make_unique<Account>();

    explicit Fixture(int operations)
    {
        path = folder.filePath(QStringLiteral("statistics.tvr"));
        Account written;
        SyntheticLedger::load(written, operations);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(DocumentWriter::wholeDocument(written)) < 0)
            return;
        file.close();
        AccountDocument::Lecture(path, *account, context());
    }

    static ReadContext context() { return {QDate(2025, 3, 15)}; }
};

Fixture &fixture(int operations)
{
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    auto &entry = fixtures[operations];
    if (!entry)
        entry = std::make_unique<Fixture>(operations);
    return *entry;
}

Statistics::Tables tables()
{
    Statistics::Tables t;
    // "Misc" is left out, so that the other row has operations too.
    t.categories = {"Food", "Home", "Car", "Health", "Leisure", "Salary", "Taxes", "Clothes", "Gifts", "Travel", "Bank"};
    t.types = {"Cheque", "CB", "Transfer", "Cash", "Direct debit"};
    t.descriptions = {"Grocery 1", "Bakery 2", "Rent 3", "Electricity 4", "Water 5",
                      "Phone 6",   "Fuel 7",   "Doctor 8", "Salary 9"};
    t.chequeType = "Cheque";
    return t;
}

void BM_ReadDocument(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    for (auto _ : state) {
        auto account = std::make_unique<Account>();
        AccountDocument::Lecture(f.path, *account, Fixture::context());
        benchmark::DoNotOptimize(account->ledger()->rowCount());
        state.PauseTiming();
        account.reset();
        state.ResumeTiming();
    }
}

void BM_StatisticsOfEveryOperation(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    const Statistics::Tables t = tables();
    const QDate first = SyntheticLedger::firstDay();
    const QDate last = SyntheticLedger::lastDay();
    const Statistics::Period period{QString::number(first.day()), QString::number(first.month()),
                                    QString::number(first.year()), QString::number(last.day()),
                                    QString::number(last.month()), QString::number(last.year())};
    for (auto _ : state) {
        const Statistics::Result result = Statistics::compute(*f.account, period, t);
        if (result.status != Statistics::Result::Computed
            || result.indexFin - result.indexDebut + 1 != f.account->ledger()->rowCount())
            state.SkipWithError("not every operation computed");
        benchmark::DoNotOptimize(result.totalDebitCents);
    }
}

} // namespace

BENCHMARK(BM_ReadDocument)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsOfEveryOperation)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
