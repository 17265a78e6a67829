#pragma once

#include <QByteArray>

#include <functional>
#include <vector>

#include <sys/types.h>

// Part of a test run in a child process of its own, for what must not happen
// to the test program itself: a file-size limit (the writes of a full disk),
// or a SIGKILL in the middle of a save. The child is a fork of the test: it
// sees the test's files and objects as they stood, and its changes stay its
// own. It tells the test what it saw through report().
class ForkedChild
{
public:
    // Starts body in the child; its result is the child's exit code. The
    // child never returns into the test.
    explicit ForkedChild(const std::function<int()> &body);
    // A child still running is killed and reaped.
    ~ForkedChild();
    ForkedChild(const ForkedChild &) = delete;
    ForkedChild &operator=(const ForkedChild &) = delete;

    bool started() const { return m_pid > 0; }
    // Waits until what the child reported holds the text; false when the
    // child ended or the time ran out first.
    bool waitForReport(const QByteArray &text, int timeoutMs);
    // Waits for the end; false when the time ran out (the child is then
    // killed).
    bool finish(int timeoutMs);
    // SIGKILL now; never signals anything but the child.
    void kill();
    // SIGCONT: a child stopped at its step goes on.
    void resume();
    // Waits until the child stops itself (SIGSTOP); false when it ended or
    // the time ran out first.
    bool waitUntilStopped(int timeoutMs);

    // After finish(): how the child ended.
    bool exitedWith(int code) const;
    bool killed() const;
    QByteArray report() const { return m_report; }

    // In the child: appends text to what the test reads.
    static void report(const QByteArray &text);
    // In the child: writes past this many bytes fail with EFBIG, as on a
    // full disk (SIGXFSZ is ignored, so the write reports it instead of the
    // process dying). freeDisk() lifts the limit again.
    static void fillDiskAt(qint64 bytes);
    static void freeDisk();
    // In the child of a test run as root: becomes that user, with that
    // group and those supplementary groups (real, effective and saved ids,
    // as a login gives them), so that the kernel judges each call as that
    // user's. False when refused.
    static bool becomeUser(uid_t user, gid_t group, const std::vector<gid_t> &groups);

private:
    void readAvailable(int timeoutMs);

    pid_t m_pid = -1;
    int m_readEnd = -1;
    int m_status = 0;
    bool m_reaped = false;
    QByteArray m_report;
};
