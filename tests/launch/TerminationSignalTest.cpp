// The signals the program's own writes raise, as a user's terminal raises
// them: a run started in the background (`tallivor &`) from a terminal set
// to stop background writers (`stty tostop`) that writes a line on standard
// error.
#include "launch/TerminationSignal.h"

#include "support/ForkedChild.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace {

// Run in a child of the test, which becomes a session of its own (the
// foreground group) with a new terminal set to `tostop`: reports how a run
// in a background group of that session fares when it writes to standard
// error (the terminal), the program's handlers installed or not: "went on"
// when it ended by itself past the write, "stopped" when the terminal
// stopped it.
int writeFromTheBackground(bool catchSignals)
{
    if (::setsid() < 0)
        return 2;
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0)
        return 3;
    const char *name = ::ptsname(terminal);
    // The first terminal a session leader opens becomes its controlling one.
    const int side = name ? ::open(name, O_RDWR) : -1;
    termios settings{};
    if (side < 0 || ::tcgetattr(side, &settings) != 0)
        return 4;
    settings.c_lflag |= TOSTOP;
    if (::tcsetattr(side, TCSANOW, &settings) != 0 || ::tcgetpgrp(side) != ::getpgrp())
        return 5;

    const pid_t pid = ::fork();
    if (pid < 0)
        return 6;
    if (pid == 0) {
        ::setpgid(0, 0);
        ::dup2(side, 2);
        // As a shell leaves it: the default, which stops the run.
        std::signal(SIGTTOU, SIG_DFL);
        if (catchSignals && !TerminationSignal::install())
            ::_exit(7);
        static const char line[] = "Tallivor: a line on standard error\n";
        const ssize_t written = ::write(2, line, sizeof line - 1);
        (void)written;
        ::_exit(0);
    }
    // Either one may run first: the group is made before anything is written.
    ::setpgid(pid, pid);

    // A run that neither stops nor ends is killed after a while: a failure,
    // never a wait that makes the test pass.
    int status = 0;
    for (int waited = 0; waited < 60000; waited += 10) {
        const pid_t ended = ::waitpid(pid, &status, WNOHANG | WUNTRACED);
        if (ended == pid) {
            if (WIFSTOPPED(status)) {
                ForkedChild::report("stopped");
                if (pid > 0)
                    ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                return 0;
            }
            ForkedChild::report(WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "went on" : "failed");
            return 0;
        }
        if (ended < 0 && errno != EINTR)
            return 8;
        const timespec pause{0, 10 * 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }
    ForkedChild::report("hung");
    if (pid > 0)
        ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return 0;
}

} // namespace

// Without the program's handlers the terminal stops the run at its first
// line (the case shows that the test builds the terminal it means); with
// them the write fails and the run goes on.
TEST(TerminationSignal, ARunInTheBackgroundOfATerminalWithTostopWritesToStandardErrorAndGoesOn)
{
    const struct
    {
        bool catchSignals;
        const char *fate;
    } cases[] = {
        {false, "stopped"},
        {true, "went on"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.catchSignals ? "with the program's handlers" : "with the defaults");
        ForkedChild child([&] { return writeFromTheBackground(c.catchSignals); });
        ASSERT_TRUE(child.started());
        ASSERT_TRUE(child.finish(120000));
        EXPECT_TRUE(child.exitedWith(0)) << (child.killed() ? "killed" : "ended");
        EXPECT_EQ(child.report().toStdString(), c.fate);
    }
}

namespace {

// The descriptors open in this process, below 1024, as text.
std::string openDescriptors()
{
    std::string open;
    for (int descriptor = 0; descriptor < 1024; ++descriptor) {
        if (::fcntl(descriptor, F_GETFD) >= 0)
            open += std::to_string(descriptor) + ' ';
    }
    return open;
}

// Run in a child of the test with one descriptor left: reports whether the
// handlers were installed, what SIGTERM does then, whether a descriptor
// was left behind, and what was said on standard error.
int installWithoutDescriptors()
{
    std::FILE *said = std::tmpfile();
    if (!said || ::dup2(::fileno(said), 2) < 0)
        return 2;
    const std::string before = openDescriptors();
    // The lowest free descriptor is the only one the process may have: the
    // socket pair takes two.
    const int lowest = ::dup(0);
    if (lowest < 0 || ::close(lowest) != 0)
        return 3;
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 4;
    const rlimit previous = limit;
    limit.rlim_cur = rlim_t(lowest) + 1;
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 5;
    const bool installed = TerminationSignal::install();
    ::setrlimit(RLIMIT_NOFILE, &previous);

    struct sigaction now = {};
    ::sigaction(SIGTERM, nullptr, &now);
    ForkedChild::report(installed ? "installed" : "refused");
    ForkedChild::report(now.sa_handler == SIG_DFL ? ", SIGTERM as before" : ", SIGTERM caught");
    ForkedChild::report(openDescriptors() == before ? ", nothing left\n" : ", descriptors left\n");
    std::fflush(said);
    std::rewind(said);
    char line[512];
    while (std::fgets(line, sizeof line, said))
        ForkedChild::report(line);
    return 0;
}

} // namespace

// Without a descriptor to spare, the program cannot catch the system's
// quit: it says so on standard error, and leaves SIGTERM as it was, which
// then ends it at once, rather than a handler that writes into nothing.
TEST(TerminationSignal, AnInstallThatFailsIsSaidAndLeavesNothingBehind)
{
    ForkedChild child(installWithoutDescriptors);
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.finish(120000));
    EXPECT_TRUE(child.exitedWith(0)) << (child.killed() ? "killed" : "ended");
    const std::string report = child.report().toStdString();
    EXPECT_EQ(report.substr(0, report.find('\n')), "refused, SIGTERM as before, nothing left");
    EXPECT_NE(report.find("\nTallivor: SIGTERM and SIGHUP cannot be caught (socketpair: "), std::string::npos)
        << report;
    EXPECT_NE(report.find("; a quit asked by the system (a session that ends, a terminal closed) will end Tallivor "
                          "without saving.\n"),
              std::string::npos)
        << report;
}
