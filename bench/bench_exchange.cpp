// Export, import, copy and paste of a large ledger, to set beside the
// document writer and reader of bench_document: exporting as text costs at
// most twice writing the document, importing as many lines at most twice
// reading it, and copying every row to the clipboard text and pasting it
// back stays under half a second at 100,000 operations.
#include "support/SyntheticLedger.h"

#include "exchange/LedgerClipboard.h"
#include "exchange/OperationEntry.h"
#include "exchange/OperationExport.h"
#include "exchange/OperationImport.h"
#include "ledger/Account.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

using ExchangeFormats::Format;

struct Fixture
{
    QTemporaryDir folder;
    std::vector<LedgerCells> rows;
    std::unique_ptr<Account> account;
    QList<int> all;

    explicit Fixture(int operations)
    {
        rows = SyntheticLedger::rows(operations);
        account = std::make_unique<Account>();
        SyntheticLedger::load(*account, operations);
        for (int row = 0; row < operations; ++row)
            all.append(row);
        for (const Format format : {Format::Tab, Format::Comma})
            OperationExport::write(*account, path(format), format, OperationExport::rangeOf(*account->ledger(), {}));
    }

    QString path(Format format) const
    {
        return folder.filePath(format == Format::Tab ? QStringLiteral("bench.txt") : QStringLiteral("bench.csv"));
    }
};

Fixture &fixture(int operations)
{
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    auto &entry = fixtures[operations];
    if (!entry)
        entry = std::make_unique<Fixture>(operations);
    return *entry;
}

void BM_ExportTextBytes(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    const bool tab = state.range(1) == 0;
    for (auto _ : state) {
        const QByteArray bytes = tab ? ExchangeFormats::ExporterTXT(*f.account->ledger(), f.all)
                                     : ExchangeFormats::ExporterCSV(*f.account->ledger(), f.all);
        benchmark::DoNotOptimize(bytes.size());
    }
}

void BM_ExportTextFile(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    const Format format = state.range(1) == 0 ? Format::Tab : Format::Comma;
    const QString target = f.folder.filePath(format == Format::Tab ? QStringLiteral("out.txt")
                                                                   : QStringLiteral("out.csv"));
    for (auto _ : state) {
        if (!OperationExport::write(*f.account, target, format, OperationExport::rangeOf(*f.account->ledger(), {})))
            state.SkipWithError("not written");
    }
}

// Reading the file and adding every operation to an empty account, as
// opening a document reads its file and fills a new account.
void BM_ImportFile(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    const Format format = state.range(1) == 0 ? Format::Tab : Format::Comma;
    for (auto _ : state) {
        auto account = std::make_unique<Account>();
        account->setTriListOperation(1);
        const OperationImport::FileText file = OperationImport::readFile(f.path(format));
        const OperationImport::Operations read = OperationImport::readOperations(file.text, format);
        if (read.batch.operations.size() != f.rows.size()) {
            state.SkipWithError("lines lost");
            break;
        }
        OperationEntry::enter(*account, read.batch);
        benchmark::DoNotOptimize(account->ledger()->rowCount());
        state.PauseTiming();
        account.reset();
        state.ResumeTiming();
    }
}

// Every row copied as clipboard text and pasted back into the same ledger,
// which then holds each operation twice, in date order with its balances.
void BM_CopyAllAndPasteBack(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    const QDate today(2025, 3, 15);
    for (auto _ : state) {
        state.PauseTiming();
        auto account = std::make_unique<Account>();
        SyntheticLedger::load(*account, int(f.rows.size()));
        state.ResumeTiming();
        const QString text = LedgerClipboard::Copy2Clipboard(*account->ledger(), f.all);
        LedgerClipboard::Paste4Clipboard(*account, text, today);
        if (account->ledger()->rowCount() != 2 * int(f.rows.size())) {
            state.SkipWithError("rows lost");
            break;
        }
        state.PauseTiming();
        account.reset();
        state.ResumeTiming();
    }
}

void sizes(benchmark::internal::Benchmark *benchmark)
{
    for (const int rows : {10000, 100000, 1000000}) {
        for (const int format : {0, 1})
            benchmark->Args({rows, format});
    }
}

// The export of 1,000,000 operations passes the import's limit of 50 MB.
void importSizes(benchmark::internal::Benchmark *benchmark)
{
    for (const int rows : {10000, 100000}) {
        for (const int format : {0, 1})
            benchmark->Args({rows, format});
    }
}

} // namespace

BENCHMARK(BM_ExportTextBytes)->Apply(sizes)->ArgNames({"rows", "csv"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportTextFile)->Apply(sizes)->ArgNames({"rows", "csv"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportFile)->Apply(importSizes)->ArgNames({"rows", "csv"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyAllAndPasteBack)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
