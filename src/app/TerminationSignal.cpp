/*
 * Turns SIGTERM and SIGHUP into a Qt signal by way of a socket pair. install() creates the pair
 * and sets the handlers, the handler writes a byte, and a TerminationWatcher created afterwards
 * reads it in the event loop and emits terminationRequested. Until a watcher drains the socket,
 * pending() can see the byte without removing it.
 */
#include "app/TerminationSignal.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// [0] is written by the handler, [1] read by the watcher.
int g_sockets[2] = {-1, -1};

void onTerminate(int)
{
    // write() may change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    const char byte = 1;
    const ssize_t written = ::write(g_sockets[0], &byte, 1);
    (void)written;
    errno = savedErrno;
}

// Because SIGPIPE is caught, it no longer ends the process: a write to a closed socket fails with
// EPIPE instead.
void onBrokenPipe(int) {}

bool setNonBlocking(int descriptor)
{
    const int flags = ::fcntl(descriptor, F_GETFL, 0);
    return flags >= 0 && ::fcntl(descriptor, F_SETFL, flags | O_NONBLOCK) == 0;
}

} // namespace

namespace TerminationSignal {

bool install()
{
    struct sigaction brokenPipe = {};
    brokenPipe.sa_handler = onBrokenPipe;
    sigemptyset(&brokenPipe.sa_mask);
    brokenPipe.sa_flags = SA_RESTART;
    const bool pipesCaught = ::sigaction(SIGPIPE, &brokenPipe, nullptr) == 0;
    if (g_sockets[0] >= 0)
        return pipesCaught;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_sockets) != 0) {
        g_sockets[0] = g_sockets[1] = -1;
        return false;
    }
    // A burst of signals must never block the handler.
    if (!setNonBlocking(g_sockets[0]) || !setNonBlocking(g_sockets[1]))
        return false;
    struct sigaction action = {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return pipesCaught && ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGHUP, &action, nullptr) == 0;
}

bool pending()
{
    char byte = 0;
    return g_sockets[1] >= 0 && ::recv(g_sockets[1], &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
}

} // namespace TerminationSignal

TerminationWatcher::TerminationWatcher(QObject *parent) : QObject(parent)
{
    // Without the socket pair there is no notifier, and this watcher stays silent.
    if (g_sockets[1] < 0)
        return;
    m_notifier = new QSocketNotifier(g_sockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationWatcher::drain);
}

void TerminationWatcher::drain()
{
    char buffer[64];
    bool received = false;
    // Empties the non-blocking socket, so three waiting bytes give one terminationRequested.
    while (::read(g_sockets[1], buffer, sizeof buffer) > 0)
        received = true;
    if (received)
        emit terminationRequested();
}
