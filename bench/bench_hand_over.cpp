// Documents handed over to the program that cannot be opened: 4096 missing
// paths (the most one launch hands over) through the program's own
// hand-over, until its one alert shows, against building and deleting 4096
// account windows, what a window built for each of them would cost.
#include "account-windows/Fenetre1.h"
#include "app/Capplication.h"
#include "app/Startup.h"
#include "support/BenchWindows.h"
#include "widgets/ErreurWindow.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kDocuments = 4096;

// The application as the program starts it; kept to the end of the run.
Capplication &application()
{
    static Capplication *started = EarlyStartup();
    return *started;
}

// Standard error, where the program names every document it does not open,
// goes nowhere while it lives.
class QuietStandardError
{
public:
    QuietStandardError() : m_saved(::fcntl(2, F_DUPFD_CLOEXEC, 3))
    {
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere >= 0) {
            ::dup2(nowhere, 2);
            ::close(nowhere);
        }
    }
    ~QuietStandardError()
    {
        if (m_saved >= 0) {
            ::dup2(m_saved, 2);
            ::close(m_saved);
        }
    }
    QuietStandardError(const QuietStandardError &) = delete;
    QuietStandardError &operator=(const QuietStandardError &) = delete;

private:
    int m_saved;
};

bool alertShown()
{
    return ErreurWindow::get()->isVisible();
}

void BM_HandOver_MissingDocuments(benchmark::State &state)
{
    const QTemporaryDir folder;
    QStringList missing;
    for (int i = 0; i < kDocuments; ++i)
        missing << folder.filePath(QStringLiteral("Missing %1.tvr").arg(i));
    Capplication &program = application();
    BenchWindows::settle();
    const QuietStandardError quiet;
    for (auto _ : state) {
        program.Event_DocumentsHandedOver(missing);
        BenchWindows::settle();
        state.PauseTiming();
        const bool shown = alertShown();
        ErreurWindow::get()->hide();
        BenchWindows::settle();
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("no alert named the documents");
            return;
        }
    }
}
BENCHMARK(BM_HandOver_MissingDocuments)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HandOver_AccountWindowsBuiltAndDeleted(benchmark::State &state)
{
    application();
    for (auto _ : state) {
        for (int i = 0; i < kDocuments; ++i)
            delete new Fenetre1;
        BenchWindows::settle();
    }
}
BENCHMARK(BM_HandOver_AccountWindowsBuiltAndDeleted)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
