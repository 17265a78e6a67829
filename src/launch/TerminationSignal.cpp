#include "launch/TerminationSignal.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// [0] is written by the handler, [1] read by the watcher.
int g_sockets[2] = {-1, -1};

// The signals by which the system asks the program to quit.
constexpr int kQuitSignals[] = {SIGTERM, SIGHUP};

void onTerminate(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    const ssize_t written = ::write(g_sockets[0], &byte, 1);
    (void)written;
    errno = savedErrno;
}

// Caught, not ignored: an ignored signal stays ignored in the programs this
// one starts, a caught one is back to its default there.
void doNothing(int) {}

// Signals that the program's own calls raise, and whose default would end
// or stop it: SIGPIPE (a write to a pipe or socket no one reads, standard
// error included) and SIGXFSZ (a write past the file-size limit set for the
// program, as `ulimit -f` does) end it; the call then fails instead (EPIPE,
// EFBIG), and the write says so as any failed write does. Restarted: they
// interrupt nothing else.
bool catchOwnCallSignals()
{
    struct sigaction action = {};
    action.sa_handler = doNothing;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    bool caught = ::sigaction(SIGPIPE, &action, nullptr) == 0 && ::sigaction(SIGXFSZ, &action, nullptr) == 0;
    // SIGTTOU stops a program that writes to its terminal from the
    // background when the terminal says so (stty tostop): a line on
    // standard error would stop the program there. Not restarted, or the
    // write would raise it again and again: the line is lost instead.
    action.sa_flags = 0;
    caught = ::sigaction(SIGTTOU, &action, nullptr) == 0 && caught;
    return caught;
}

bool setNonBlocking(int descriptor)
{
    const int flags = ::fcntl(descriptor, F_GETFL, 0);
    return flags >= 0 && ::fcntl(descriptor, F_SETFL, flags | O_NONBLOCK) == 0;
}

} // namespace

namespace TerminationSignal {

namespace {

void closePair()
{
    for (int &descriptor : g_sockets) {
        if (descriptor >= 0)
            ::close(descriptor);
        descriptor = -1;
    }
}

// Says why the handlers are not there, and leaves the program as it was
// before: no socket pair held, and SIGTERM and SIGHUP as they were (a
// handler left behind would write into a pair nobody reads, and the system's
// quit would then end nothing).
bool notInstalled(const char *step, int error, const struct sigaction *before, int installed)
{
    for (int i = 0; i < installed; ++i)
        ::sigaction(kQuitSignals[i], &before[i], nullptr);
    closePair();
    std::fprintf(stderr,
                 "Tallivor: SIGTERM and SIGHUP cannot be caught (%s: %s); a quit asked by the system (a session "
                 "that ends, a terminal closed) will end Tallivor without saving.\n",
                 step, std::strerror(error));
    return false;
}

} // namespace

bool install()
{
    const bool pipesCaught = catchOwnCallSignals();
    if (g_sockets[0] >= 0)
        return pipesCaught;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_sockets) != 0) {
        const int error = errno;
        g_sockets[0] = g_sockets[1] = -1;
        return notInstalled("socketpair", error, nullptr, 0);
    }
    // A burst of signals must never block the handler.
    if (!setNonBlocking(g_sockets[0]) || !setNonBlocking(g_sockets[1]))
        return notInstalled("fcntl", errno, nullptr, 0);
    struct sigaction action = {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    struct sigaction before[std::size(kQuitSignals)] = {};
    for (int i = 0; i < int(std::size(kQuitSignals)); ++i) {
        if (::sigaction(kQuitSignals[i], &action, &before[i]) != 0)
            return notInstalled("sigaction", errno, before, i);
    }
    return pipesCaught;
}

bool pending()
{
    char byte = 0;
    return g_sockets[1] >= 0 && ::recv(g_sockets[1], &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
}

} // namespace TerminationSignal

TerminationWatcher::TerminationWatcher(QObject *parent) : QObject(parent)
{
    if (g_sockets[1] < 0)
        return;
    m_notifier = new QSocketNotifier(g_sockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationWatcher::drain);
}

void TerminationWatcher::drain()
{
    char buffer[64];
    bool received = false;
    while (::read(g_sockets[1], buffer, sizeof buffer) > 0)
        received = true;
    if (received)
        emit terminationRequested();
}
