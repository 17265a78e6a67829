/*
 * Runs the whole program in a benchmark's child process and hands its account window to a
 * measurement. serve makes its claim before it builds the application, queues the measurement,
 * then enters Serve; the queued call ends the process itself.
 */
#include "ProgramChild.h"

#include "account-windows/Fenetre1.h"
#include "app/GuardedApplication.h"
#include "app/Startup.h"
#include "launch/LaunchArguments.h"
#include "launch/RunningProgram.h"

#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <unistd.h>

namespace ProgramChild {

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    // For 10, 20, 40 and 80, middle is 2 and the result (20 + 40) / 2 = 30.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

int serve(int argc, char **argv, const std::function<void(Fenetre1 *)> &measure)
{
    const QStringList documents = LaunchArguments::documents(argc, argv);
    auto running = std::make_unique<RunningProgram>();
    if (running->claim(documents) != RunningProgram::Role::Serving) {
        std::fprintf(stderr, "the program did not start: another one runs\n");
        return 1;
    }
    GuardedApplication application(argc, argv);
    // Waits for the event loop; measure can be held by reference because serve is still on the
    // stack then.
    QTimer::singleShot(0, [&measure] {
        Fenetre1 *window = nullptr;
        // With several account windows, the last one listed is measured.
        for (DocumentWindow *candidate : DocumentWindow::windows()) {
            if (auto *account = qobject_cast<Fenetre1 *>(candidate))
                window = account;
        }
        if (!window) {
            std::fprintf(stderr, "no account window\n");
            _exit(1);
        }
        measure(window);
        // _exit flushes no stdio buffers: without this, figures printed to a pipe could be lost.
        std::fflush(stdout);
        // Nothing to close or ask: the measurement is over.
        _exit(0);
    });
    return Serve(application, std::move(running), documents);
}

} // namespace ProgramChild
