// Printing the ledger: laying its rows out into pages (row heights and page
// breaks, nothing drawn) at 10,000, 100,000 and 1,000,000 operations, and printing it
// into a PDF file at 1,000 and 10,000 operations.
#include "exchange/LedgerPrintout.h"
#include "exchange/TablePrinter.h"
#include "ledger/Account.h"
#include "support/SyntheticLedger.h"

#include <benchmark/benchmark.h>

#include <QPdfWriter>
#include <QTemporaryDir>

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

// The printable area of a Letter page with Qt's default margins.
const QSizeF kPrintable(576, 756);

void BM_LayOutLedgerPages(benchmark::State &state)
{
    const int count = int(state.range(0));
    Account &account = syntheticAccount(count);
    const LedgerPrintout printout(account, QStringLiteral("Bench.tvr"));
    int pages = 0;
    for (auto _ : state) {
        TablePrinter printer(kPrintable, LedgerPrintout::font());
        printout.print(printer, 1, count);
        pages = printer.page();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_LayOutLedgerPages)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_PrintLedgerToPdf(benchmark::State &state)
{
    const int count = int(state.range(0));
    Account &account = syntheticAccount(count);
    const LedgerPrintout printout(account, QStringLiteral("Bench.tvr"));
    QTemporaryDir folder;
    for (auto _ : state) {
        QPdfWriter writer(folder.filePath(QStringLiteral("ledger.pdf")));
        writer.setResolution(1200);
        if (!printout.print(writer, {}, 1, count))
            state.SkipWithError("the PDF file could not be written");
    }
}
BENCHMARK(BM_PrintLedgerToPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
