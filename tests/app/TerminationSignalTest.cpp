// The signals the program's own writes raise, as a user's terminal raises
// them: a run started in the background (`tallivor &`) from a terminal set
// to stop background writers (`stty tostop`) that writes a line on standard
// error.
#include "app/TerminationSignal.h"

#include "support/ForkedChild.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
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

    const pid_t run = ::fork();
    if (run < 0)
        return 6;
    if (run == 0) {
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
    ::setpgid(run, run);

    // A run that neither stops nor ends is killed after a while: a failure,
    // never a wait that makes the test pass.
    int status = 0;
    for (int waited = 0; waited < 60000; waited += 10) {
        const pid_t ended = ::waitpid(run, &status, WNOHANG | WUNTRACED);
        if (ended == run) {
            if (WIFSTOPPED(status)) {
                ForkedChild::report("stopped");
                if (run > 0)
                    ::kill(run, SIGKILL);
                ::waitpid(run, &status, 0);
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
    if (run > 0)
        ::kill(run, SIGKILL);
    ::waitpid(run, &status, 0);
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
