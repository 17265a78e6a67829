// The statistics and the budget windows opened from an account of 10,000
// operations whose document keeps ordinary sizes for them, and from the same
// account whose document keeps sizes no screen shows: the statistics window
// 99,999,999 x 99,999,999, the budget 50,000,000 high, the account window
// 10,000,000 x 10,000,000. Each opening (the window made, bound, shown and
// painted, then closed) is timed, and the counter peak_MB gives the most
// memory the process took above what it held before the first opening.
// Both documents should cost the same: a window opens within the screen,
// whatever its document keeps.
#include "account-windows/Fenetre1.h"
#include "budget-windows/WBudget.h"
#include "document/AccountDocument.h"
#include "document/DocumentWriter.h"
#include "ledger/Account.h"
#include "statistics-windows/WStatResult.h"
#include "support/BenchWindows.h"
#include "support/SyntheticLedger.h"

#include "../tests/support/MemoryPeak.h"

#include <benchmark/benchmark.h>

#include <QTest>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using BenchWindows::secondsSince;
using BenchWindows::settle;

constexpr int kOperations = 10000;

QByteArray documentWithSizes(bool outOfScreen)
{
    Account account;
    SyntheticLedger::load(account, kOperations);
    if (outOfScreen) {
        account.windowWidth = account.windowHeight = 10000000;
        account.wStatistiquesWidth = account.wStatistiquesHeight = 99999999;
        account.wBudgetWidth = account.wBudgetHeight = 50000000;
    }
    return DocumentWriter::wholeDocument(account);
}

// The account window over that document, read as the program reads it on
// this screen, and shown at the place the document gives it.
std::unique_ptr<Fenetre1> accountWindow(bool outOfScreen)
{
    auto window = std::make_unique<Fenetre1>();
    AccountDocument::fromBytes(documentWithSizes(outOfScreen), *window->account(), {QDate(2025, 3, 15)});
    const Account &account = *window->account();
    window->placeOnScreen(QRect(account.windowLeft, account.windowTop, account.windowWidth, account.windowHeight));
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("the account window was not shown");
    settle();
    return window;
}

template <typename Open, typename Close>
void measureOpenings(benchmark::State &state, Open open, Close close)
{
    const bool outOfScreen = state.range(0) != 0;
    std::unique_ptr<Fenetre1> window = accountWindow(outOfScreen);
    // Each opening starts from what the document kept.
    Account &account = *window->account();
    int *const places[] = {&account.wStatistiquesLeft, &account.wStatistiquesTop,   &account.wStatistiquesWidth,
                           &account.wStatistiquesHeight, &account.wStatistiquesMiddle, &account.wBudgetLeft,
                           &account.wBudgetTop,          &account.wBudgetWidth,       &account.wBudgetHeight,
                           &account.wBudgetMiddle};
    std::vector<int> kept;
    for (const int *place : places)
        kept.push_back(*place);
    const MemoryPeak peak;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        open(*window);
        settle();
        state.SetIterationTime(secondsSince(start));
        close();
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (std::size_t i = 0; i < kept.size(); ++i)
            *places[i] = kept[i];
    }
    if (peak.valid())
        state.counters["peak_MB"] = double(peak.growth()) / (1024 * 1024);
    state.SetLabel(outOfScreen ? "sizes past the screen" : "ordinary sizes");
}

void BM_OpenStatistics(benchmark::State &state)
{
    measureOpenings(
        state, [](Fenetre1 &window) { window.CalculStatistiques_Action(); },
        [] {
            if (WStatResult *statistics = WStatResult::existing())
                statistics->close();
        });
}
BENCHMARK(BM_OpenStatistics)->Arg(0)->Arg(1)->Iterations(10)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_OpenBudget(benchmark::State &state)
{
    measureOpenings(
        state, [](Fenetre1 &window) { window.CalculBudget_Action(); },
        [] {
            if (WBudget *budget = WBudget::existing())
                budget->close();
        });
}
BENCHMARK(BM_OpenBudget)->Arg(0)->Arg(1)->Iterations(10)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
