/*
 * Forks the test and follows the child through a pipe and waitpid(). The child runs the body,
 * writes its report into the pipe and leaves with the body's result; the parent gathers the report
 * in m_report whenever one of its waits calls readAvailable(). Each side closes the pipe end it
 * does not use, so that the parent reads end of file once the child is gone. m_reaped records that
 * the exit status was collected: from then on the process id is no longer the child's and must not
 * be signalled.
 */
#include "support/ForkedChild.h"

#include <QElapsedTimer>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Set only in the child's copy of the memory; in the test itself it stays -1 and report(text)
// writes nothing.
int g_reportEnd = -1;

} // namespace

ForkedChild::ForkedChild(const std::function<int()> &body)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return;
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(ends[0]);
        g_reportEnd = ends[1];
        // The exit code when the body throws.
        int code = 99;
        try {
            code = body();
        } catch (...) {
            report("exception\n");
        }
        // No exit handlers, no destructors: the test's objects are the test's.
        ::_exit(code);
    }
    ::close(ends[1]);
    if (m_pid < 0) {
        ::close(ends[0]);
        // m_pid stays -1, so started() is false and the waits return at once.
        return;
    }
    m_readEnd = ends[0];
}

ForkedChild::~ForkedChild()
{
    if (m_pid > 0 && !m_reaped) {
        kill();
        finish(10000);
    }
    if (m_readEnd >= 0)
        ::close(m_readEnd);
}

void ForkedChild::readAvailable(int timeoutMs)
{
    if (m_readEnd < 0)
        return;
    pollfd wanted{m_readEnd, POLLIN, 0};
    // A timeout and an interrupted poll both just return; the callers loop by their own clocks.
    if (::poll(&wanted, 1, timeoutMs) <= 0)
        return;
    char buffer[4096];
    const ssize_t size = ::read(m_readEnd, buffer, sizeof buffer);
    if (size > 0) {
        m_report.append(buffer, size);
    } else if (size == 0) {
        ::close(m_readEnd);
        // -1 marks the report as complete, which ends the loops that wait for more.
        m_readEnd = -1;
    }
}

bool ForkedChild::waitForReport(const QByteArray &text, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // The text is looked for before the end of the pipe, so that it still counts when it came with
    // the child's last bytes.
    while (!m_report.contains(text)) {
        if (m_readEnd < 0 || clock.elapsed() > timeoutMs)
            return false;
        readAvailable(50);
    }
    return true;
}

bool ForkedChild::finish(int timeoutMs)
{
    if (m_pid <= 0)
        return false;
    QElapsedTimer clock;
    clock.start();
    while (!m_reaped) {
        // Reading goes on during the wait: a child that filled the pipe would block in its write
        // and never end.
        readAvailable(20);
        const pid_t ended = ::waitpid(m_pid, &m_status, WNOHANG);
        if (ended == m_pid) {
            m_reaped = true;
            break;
        }
        if (ended < 0 && errno != EINTR)
            return false;
        if (clock.elapsed() > timeoutMs) {
            kill();
            ::waitpid(m_pid, &m_status, 0);
            m_reaped = true;
            return false;
        }
    }
    // The child's last words may still lie in the pipe after it was reaped, so it is read to its
    // end.
    while (m_readEnd >= 0)
        readAvailable(1000);
    return true;
}

void ForkedChild::kill()
{
    if (m_pid > 0 && !m_reaped)
        ::kill(m_pid, SIGKILL);
}

void ForkedChild::resume()
{
    if (m_pid > 0 && !m_reaped)
        ::kill(m_pid, SIGCONT);
}

bool ForkedChild::waitUntilStopped(int timeoutMs)
{
    if (m_pid <= 0 || m_reaped)
        return false;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        readAvailable(20);
        int status = 0;
        const pid_t changed = ::waitpid(m_pid, &status, WUNTRACED | WNOHANG);
        if (changed == m_pid) {
            if (WIFSTOPPED(status))
                return true;
            // This waitpid() has reaped the child, so its status is kept for exitedWith() and
            // killed(); it cannot be asked for again.
            m_status = status;
            m_reaped = true;
            return false;
        }
        if ((changed < 0 && errno != EINTR) || clock.elapsed() > timeoutMs)
            return false;
    }
}

bool ForkedChild::exitedWith(int code) const
{
    return m_reaped && WIFEXITED(m_status) && WEXITSTATUS(m_status) == code;
}

bool ForkedChild::killed() const
{
    return m_reaped && WIFSIGNALED(m_status) && WTERMSIG(m_status) == SIGKILL;
}

void ForkedChild::report(const QByteArray &text)
{
    qsizetype written = 0;
    // A pipe may take only part of the text, so the rest is written from where the last write
    // stopped.
    while (g_reportEnd >= 0 && written < text.size()) {
        const ssize_t size = ::write(g_reportEnd, text.constData() + written, size_t(text.size() - written));
        if (size < 0 && errno == EINTR)
            continue;
        if (size <= 0)
            return;
        written += size;
    }
}

void ForkedChild::fillDiskAt(qint64 bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit drops. The hard one stays, so that freeDisk() may raise the soft one
    // back to it without privileges.
    limit.rlim_cur = rlim_t(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

void ForkedChild::freeDisk()
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

bool ForkedChild::becomeUser(uid_t user, gid_t group, const std::vector<gid_t> &groups)
{
    // The user changes last: once root is given up, the groups can no longer be set.
    if (::setgroups(groups.size(), groups.data()) != 0 || ::setresgid(group, group, group) != 0
        || ::setresuid(user, user, user) != 0)
        return false;
    // Changing users makes /proc/self root's; a save links its unnamed file
    // through it, as that user's own program does.
    ::prctl(PR_SET_DUMPABLE, 1);
    return true;
}
