/*
 * Runs a program for the tests as a child process and drives it through QProcess. Settings made
 * before a launch are only stored; spawn() turns them into an environment, a set-up step in the
 * child and, where raw bytes or a gate are asked for, a shell that becomes the program. After the
 * launch, most steps wait with the test's event loop running, and an unexpected end of the program
 * goes through died(), which adds its exit status and stderr. Output taken from QProcess gathers
 * in m_stdout and m_stderr, because reading removes it there. StartGate lends a launch the reading
 * end of its pipe, and ProgramFolders gives several programs the same folders.
 */
#include "ProgramProcess.h"

#include "launch/ProgramName.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <iterator>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// True once the process has its SIGTERM handler in place.
bool catchesTermination(qint64 pid)
{
    // The process may be gone by now, and its status file with it: that counts as not catching
    // yet, and waitFor() notices the end by itself.
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // The mask is hexadecimal, with signal n at bit n - 1. SIGTERM is 15, so
        // "SigCgt:\t0000000000004000" shifted right by 14 gives 1. The 7 is the length of the
        // label.
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1U;
    }
    return false;
}

#if defined(__x86_64__)
constexpr __u32 kAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr __u32 kAuditArch = AUDIT_ARCH_AARCH64;
#else
// 0 stands for a processor without a filter here: refuseFromHere() then fails before it sets
// anything.
constexpr __u32 kAuditArch = 0;
#endif

// From here on every bind() of this process and of what it runs fails with
// EACCES, and so does every socket(AF_NETLINK, ...) when asked. Safe
// between fork and exec: system calls only.
bool refuseFromHere(bool binding, bool netlink)
{
    if (kAuditArch == 0)
        return false;
    // The low 16 bits of the filter's answer carry the errno that the refused call reports; the
    // call itself does not run.
    const sock_filter refuse = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EACCES & SECCOMP_RET_DATA));
    const sock_filter allow = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
    // Jump counts are relative to the next instruction, so adding or removing one means
    // recounting. The architecture comes first, as call numbers mean nothing without it: a match
    // skips the first allow. A call that is not bind skips one instruction to the socket test, and
    // one that is not socket skips three, to the final allow. A choice not asked for becomes an
    // allow in the same place, which keeps the counts valid.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kAuditArch, 1, 0),
        allow,
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_bind, 0, 1),
        binding ? refuse : allow,
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_socket, 0, 3),
        // The socket's domain: the low half of its first argument, first on
        // these little-endian processors.
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AF_NETLINK, 0, 1),
        netlink ? refuse : allow,
        allow,
    };
    sock_fprog program{};
    program.len = static_cast<unsigned short>(sizeof filter / sizeof filter[0]);
    program.filter = filter;
    // Without no_new_privs the kernel takes a filter only from a process with CAP_SYS_ADMIN. Both
    // settings last through fork and exec and cannot be undone, so this must run in a child and
    // not in the test itself.
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
        && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program, 0, 0) == 0;
}

// From here on this process and what it runs see the folder read-only, in
// a mount namespace of their own. Safe between fork and exec: system calls
// only.
bool bindReadOnlyFromHere(const char *folder)
{
    // The order matters. The mounts are made private first, or the new one could spread to the
    // system's own namespace. The folder is then bound onto itself to become a mount, and only the
    // remount makes it read-only, as Linux ignores MS_RDONLY on the first bind.
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
        && ::mount(folder, folder, nullptr, MS_BIND, nullptr) == 0
        && ::mount(nullptr, folder, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

} // namespace

// Tries the real thing in a child, since unshare() would change the test's own process. The
// child's exit code tells the outcome: 0 for a folder that refuses writing, 2 when the mounts
// failed, 3 when the folder could still be written. *why is set only when the answer is false, and
// must not be null then.
bool ProgramProcess::canBindReadOnly(QString *why)
{
    // An array and not a pointer to the literal: mkdtemp() writes the chosen name over the X's.
    char folder[] = "/tmp/tallivor-read-only-XXXXXX";
    if (!::mkdtemp(folder)) {
        *why = QStringLiteral("no folder could be made");
        return false;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::rmdir(folder);
        *why = QStringLiteral("no child process could be made");
        return false;
    }
    if (child == 0) {
        // _exit() and not exit(): the child must not run the test's exit handlers or write out its
        // copy of the test's buffers.
        if (!bindReadOnlyFromHere(folder))
            ::_exit(2);
        // Only EROFS counts. Another error, such as a missing folder, would say nothing about the
        // mount being read-only.
        const int probe = ::open((std::string(folder) + "/probe").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ::_exit(probe < 0 && errno == EROFS ? 0 : 3);
    }
    int status = 0;
    // A signal may interrupt the wait; it is repeated so that the child is reaped and status is
    // filled in.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    ::unlink((std::string(folder) + "/probe").c_str());
    ::rmdir(folder);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return true;
    *why = WIFEXITED(status) && WEXITSTATUS(status) == 3
        ? QStringLiteral("a read-only bind mount was made but its folder could still be written")
        : QStringLiteral("this system refuses a mount namespace of its own to this test (it needs root and a kernel "
                         "that allows unshare(CLONE_NEWNS))");
    return false;
}

bool ProgramProcess::canRefuseSocketBinding(QString *why)
{
    // Tried in a child of its own: the filter cannot be lifted once set.
    const pid_t child = ::fork();
    if (child < 0) {
        *why = QStringLiteral("no child process could be made");
        return false;
    }
    if (child == 0) {
        // Tries the binding half alone; the netlink half needs the same kernel support, as both
        // are in one filter.
        if (!refuseFromHere(true, false))
            ::_exit(2);
        const int probe = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The leading zero byte puts the name in the abstract namespace, so that a bind that
        // succeeds leaves no file. The copy below drops only the zero that ends the literal.
        const char name[] = "\0tallivor-binding-probe";
        std::copy(std::begin(name), std::end(name) - 1, address.sun_path);
        // Only EACCES shows the filter at work: a name already in use would give EADDRINUSE and
        // exit code 3.
        const bool refused = ::bind(probe, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
            && errno == EACCES;
        ::_exit(refused ? 0 : 3);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return true;
    *why = WIFEXITED(status) && WEXITSTATUS(status) == 3
        ? QStringLiteral("a seccomp filter was set but did not refuse bind()")
        : QStringLiteral("this system refuses a seccomp filter on bind() (or has no such filter for this processor)");
    return false;
}

// Starts from the test's own environment, then sets or removes what would make runs differ between
// machines. environment() can still change any of it until the launch.
ProgramProcess::ProgramProcess(const QString &executable)
    : m_executable(executable), m_environment(QProcessEnvironment::systemEnvironment())
{
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    m_environment.remove(QStringLiteral("TALLIVOR_SOUND_LOG"));
    m_environment.remove(QStringLiteral("TALLIVOR_TODAY"));
    // Kept apart because answerTo() takes whole lines of standard output as answers: a warning on
    // stderr must not get in among them.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    const QString own = m_ownFolders.path();
    for (const char *folder : {"/config", "/runtime"})
        QDir().mkpath(own + QLatin1String(folder));
    ::chmod(QFile::encodeName(own + QStringLiteral("/runtime")).constData(), 0700);
    // The run's own temporary folder serves as both home and working folder until a test calls
    // setFolders().
    setFolders(own, own + QStringLiteral("/config"), own + QStringLiteral("/runtime"), own);
}

ProgramProcess::~ProgramProcess()
{
    // Done while all members still exist: m_process is destroyed before m_ownFolders, so the
    // folders go only after the program that uses them.
    killIfRunning();
}

// Only stores the values for the next spawn(), and makes no folder. The cache folder has to stay
// home + "/.cache", the path that ProgramFolders::cacheFolder() also builds.
void ProgramProcess::setFolders(const QString &home, const QString &config, const QString &runtime,
                                const QString &work)
{
    m_environment.insert(QStringLiteral("HOME"), home);
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // It names the one program of the user: never the one of the
    // machine's environment, which other tests share.
    m_environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    m_workFolder = work;
}

// A negative value means no limit; 0 is a real limit, under which no file can grow at all.
void ProgramProcess::limitFileSize(qint64 bytes)
{
    m_fileSizeLimit = bytes;
}

bool ProgramProcess::isRunning() const
{
    return m_process.state() != QProcess::NotRunning;
}

qint64 ProgramProcess::processId() const
{
    return m_process.processId();
}

void ProgramProcess::stopReadingStandardError()
{
    // What has already arrived is saved before the channel closes, so that standardError() can
    // still report it.
    m_stderr += m_process.readAllStandardError();
    m_process.closeReadChannel(QProcess::StandardError);
}

QByteArray ProgramProcess::standardError()
{
    m_stderr += m_process.readAllStandardError();
    return m_stderr;
}

// Only stored here. In the child, spawn() sets the supplementary groups, then the group, then the
// user: once root's user id is given up, the process may no longer change its groups.
void ProgramProcess::runAs(uid_t user, gid_t group, const std::vector<gid_t> &groups)
{
    m_asUser = true;
    m_user = user;
    m_group = group;
    m_groups = groups;
}

// All launches pass through here. It does not wait for the program to start: launch() does so
// afterwards, while launchBehind() must not.
void ProgramProcess::spawn(const QStringList &arguments)
{
    m_process.setProcessEnvironment(m_environment);
    if (m_fileSizeLimit >= 0 || m_refuseBinding || m_refuseNetlink || !m_closedAtStart.isEmpty()
        || !m_readOnlyFolder.isEmpty() || m_asUser) {
        // Copied into locals so that the child's step holds values of its own and does not reach
        // into this object after the fork.
        const qint64 bytes = m_fileSizeLimit;
        const bool refuseBinding = m_refuseBinding;
        const bool refuseNetlink = m_refuseNetlink;
        const QList<int> closed = m_closedAtStart;
        const QByteArray readOnly = m_readOnlyFolder;
        const bool asUser = m_asUser;
        const uid_t user = m_user;
        const gid_t group = m_group;
        const std::vector<gid_t> groups = m_groups;
        m_process.setChildProcessModifier([bytes, refuseBinding, refuseNetlink, closed, readOnly, asUser, user,
                                           group, groups] {
            // First, while the process may still be root. A failed step ends the child at once, so
            // that the program never runs without the restriction that the test asked for. The
            // codes tell the steps apart: 126 for the folder, 127 for the filter, 125 for the
            // user.
            if (!readOnly.isEmpty() && !bindReadOnlyFromHere(readOnly.constData()))
                ::_exit(126);
            if (bytes >= 0) {
                // As `ulimit -f` leaves it: a write past the limit raises
                // SIGXFSZ, which ends a program that does not catch it.
                std::signal(SIGXFSZ, SIG_DFL);
                // The current limits are read first so that only the soft one changes: with
                // limitFileSize(4096) the soft limit becomes 4096 and the hard one stays as
                // inherited.
                rlimit limit{};
                ::getrlimit(RLIMIT_FSIZE, &limit);
                limit.rlim_cur = rlim_t(bytes);
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            if ((refuseBinding || refuseNetlink) && !refuseFromHere(refuseBinding, refuseNetlink))
                ::_exit(127);
            // QProcess has connected the standard channels by the time this step runs, so closing
            // them here is what the program finds after exec.
            for (const int descriptor : closed)
                ::close(descriptor);
            // Last: what comes before may need root.
            if (asUser
                && (::setgroups(groups.size(), groups.data()) != 0 || ::setresgid(group, group, group) != 0
                    || ::setresuid(user, user, user) != 0))
                ::_exit(125);
        });
    }
    if (!m_workFolder.isEmpty())
        m_process.setWorkingDirectory(m_workFolder);
    // Without raw bytes or a gate no shell is needed, and the program is started directly.
    if (m_gate < 0 && m_rawVariables.isEmpty() && m_rawWorkFolder.isEmpty()) {
        m_process.start(m_executable, arguments);
        return;
    }
    // A shell sets the bytes (written as printf's octal escapes, so that
    // the script is ASCII), waits at the gate, then becomes the program
    // (same process). The gate cannot be in the child before exec:
    // QProcess's parent waits for that exec.
    const auto escaped = [](const QByteArray &bytes) {
        // Byte 0xE9 becomes \351 and a newline \012. The cast to uchar keeps bytes above 0x7F from
        // turning negative, and the double quotes keep the shell from splitting the value at
        // spaces.
        QString text = QStringLiteral("\"$(printf '");
        for (const char byte : bytes)
            text += QStringLiteral("\\%1").arg(uint(uchar(byte)), 3, 8, QLatin1Char('0'));
        return text + QStringLiteral("')\"");
    };
    QString script;
    // Names go into the script as they are, so they must be valid shell variable names; only the
    // values are escaped.
    for (const auto &[name, value] : std::as_const(m_rawVariables))
        script += QStringLiteral("export %1=%2; ").arg(QString::fromLatin1(name), escaped(value));
    // Runs after QProcess has set m_workFolder, so a relative raw folder starts from there. If cd
    // fails the shell ends with 125 and the program does not run.
    if (!m_rawWorkFolder.isEmpty())
        script += QStringLiteral("cd %1 || exit 125; ").arg(escaped(m_rawWorkFolder));
    // Nothing is ever written to the pipe: read returns at end of file, when StartGate::open()
    // closes the writing end. It comes after the exports and cd so that little is left to do once
    // the gate opens.
    if (m_gate >= 0)
        script += QStringLiteral("read _ < /dev/fd/%1 || :; ").arg(m_gate);
    // In "sh -c script program a b", $0 is the program and "$@" is a and b, each passed on
    // unchanged. exec keeps the process id, so signals sent to processId() reach the program and
    // not a shell around it.
    script += QStringLiteral("exec \"$0\" \"$@\"");
    m_process.start(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), script, m_executable} + arguments);
}

::testing::AssertionResult ProgramProcess::launch(const QStringList &arguments)
{
    spawn(arguments);
    if (!m_process.waitForStarted(30000))
        return ::testing::AssertionFailure() << "the program did not start: " << m_process.errorString().toStdString();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ProgramProcess::start(const QStringList &arguments)
{
    if (auto started = launch(arguments); !started)
        return started;
    // An end of the program during this wait is a failure too, reported by waitFor() with its exit
    // status.
    return waitFor([this] { return catchesTermination(m_process.processId()); },
                   QStringLiteral("waiting for it to handle SIGTERM"));
}

::testing::AssertionResult ProgramProcess::runToExit(const QStringList &arguments, int expectedCode)
{
    if (auto started = launch(arguments); !started)
        return started;
    return waitForEnd(expectedCode);
}

::testing::AssertionResult ProgramProcess::launchBehind(StartGate &gate, const QStringList &arguments)
{
    // m_write is -1 once the gate has opened, and also when its pipe could not be made: either way
    // it would hold nothing back.
    if (gate.m_write < 0)
        return ::testing::AssertionFailure() << "the gate is already open";
    // Set for this one spawn() only; a later launch of this object must not wait at the gate.
    m_gate = gate.m_read;
    spawn(arguments);
    m_gate = -1;
    // QProcess may still be starting here, which is accepted: only a start that has failed already
    // is reported.
    if (m_process.state() == QProcess::NotRunning)
        return ::testing::AssertionFailure() << "the program did not start: " << m_process.errorString().toStdString();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ProgramProcess::waitForEnd(int expectedCode)
{
    // With the event loop running: the program it talks to may be this one.
    if (!QTest::qWaitFor([this] { return !isRunning(); }, 60000)) {
        // Killed before stderr is read, so that a hanging program does not stay behind and the
        // message holds what it wrote until then.
        killIfRunning();
        return ::testing::AssertionFailure() << "the program did not end by itself within 60 s; stderr:\n"
                                             << standardError().toStdString();
    }
    return checkEnd(expectedCode);
}

::testing::AssertionResult ProgramProcess::sendSignal(int signalNumber)
{
    const qint64 pid = m_process.processId();
    if (!isRunning() || pid <= 0)
        return died(QStringLiteral("before signal %1 was sent").arg(signalNumber));
    if (::kill(pid_t(pid), signalNumber) != 0)
        return ::testing::AssertionFailure() << "signal " << signalNumber << " could not be sent";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ProgramProcess::kill()
{
    if (auto sent = sendSignal(SIGKILL); !sent)
        return sent;
    if (!m_process.waitForFinished(60000))
        return ::testing::AssertionFailure() << "the program outlived SIGKILL for 60 s";
    // After a crash exit, exitCode() is the signal's number. Any other end means that the program
    // was already ending when the signal was sent.
    if (m_process.exitStatus() != QProcess::CrashExit || m_process.exitCode() != SIGKILL)
        return died(QStringLiteral("by itself before SIGKILL reached it"));
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ProgramProcess::waitFor(const std::function<bool()> &condition, const QString &what,
                                                   int timeoutMs)
{
    // The wait also stops when the program ends, so its result alone does not tell whether the
    // condition was met; held keeps that. A condition that held counts only if the program is
    // still running.
    bool held = false;
    (void)QTest::qWaitFor([&] { return (held = condition()) || !isRunning(); }, timeoutMs);
    if (held && isRunning())
        return ::testing::AssertionSuccess();
    if (!isRunning())
        return died(what);
    return ::testing::AssertionFailure() << "timed out " << what.toStdString() << "; stderr so far:\n"
                                         << standardError().toStdString();
}

::testing::AssertionResult ProgramProcess::tell(const QByteArray &command, QByteArray *answer)
{
    if (auto sent = send(command); !sent)
        return sent;
    return answerTo(command, answer);
}

::testing::AssertionResult ProgramProcess::send(const QByteArray &command)
{
    if (!isRunning())
        return died(QStringLiteral("before it was told ") + QString::fromUtf8(command));
    m_process.write(command + '\n');
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ProgramProcess::answerTo(const QByteArray &command, QByteArray *answer)
{
    qsizetype end = -1;
    const auto answered = [&] {
        // One read may bring half a line or several lines, so the bytes are gathered until a
        // newline is there.
        m_stdout += m_process.readAllStandardOutput();
        return (end = m_stdout.indexOf('\n')) >= 0;
    };
    // A step may end the program once it has answered (the last answer of a
    // quit): the answer is read from what the program wrote, whether or not
    // it still runs; its end is for the test's next step to judge.
    (void)QTest::qWaitFor([&] { return answered() || !isRunning(); }, 60000);
    // Reads once more after the wait, so that an answer that has just come in is not taken for a
    // missing one.
    if (end < 0 && !answered()) {
        const QString what = QStringLiteral("waiting for the answer to ") + QString::fromUtf8(command);
        if (!isRunning())
            return died(what);
        return ::testing::AssertionFailure() << "timed out " << what.toStdString() << "; stderr so far:\n"
                                             << standardError().toStdString();
    }
    // With "ok\nnext" in m_stdout, end is 2: the line is "ok", three bytes go, and "next" stays
    // for the following call. Answers are therefore matched to commands by order alone, and each
    // send() needs its own answerTo().
    const QByteArray line = m_stdout.left(end);
    m_stdout.remove(0, end + 1);
    if (answer)
        *answer = line;
    if (line.startsWith("unknown "))
        return ::testing::AssertionFailure() << "the hand does not know " << command.toStdString();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ProgramProcess::waitForState(const QByteArray &text, QByteArray *seen)
{
    // Stands in for a null seen, so that the last state can be shown in the failure in any case.
    QByteArray unread;
    if (!seen)
        seen = &unread;
    // A tell() that fails counts as not there yet. Each one may itself wait up to 60 s, and
    // waitFor() looks at its own timeout only between them.
    auto shown = waitFor([&] { return tell("state", seen) && seen->contains(text); },
                         QStringLiteral("waiting for %1 on screen").arg(QString::fromUtf8(text)));
    if (!shown)
        shown << "\nlast seen: " << seen->toStdString();
    return shown;
}

::testing::AssertionResult ProgramProcess::staysUp(int ms)
{
    // qWait() runs the event loop, through which QProcess learns that the program has ended; a
    // plain sleep would leave isRunning() out of date.
    QTest::qWait(ms);
    if (!isRunning())
        return died(QStringLiteral("while it should have stayed up"));
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ProgramProcess::terminate(int expectedCode)
{
    const qint64 pid = m_process.processId();
    if (!isRunning() || pid <= 0)
        return died(QStringLiteral("before it was asked to quit"));
    ::kill(pid_t(pid), SIGTERM);
    // Unlike waitForEnd(), this blocks without running the test's event loop, so the program must
    // be able to quit without being served by this process.
    if (!m_process.waitForFinished(60000)) {
        killIfRunning();
        return ::testing::AssertionFailure() << "the program did not quit within 60 s of SIGTERM; stderr:\n"
                                             << standardError().toStdString();
    }
    return checkEnd(expectedCode);
}

::testing::AssertionResult ProgramProcess::died(const QString &while_)
{
    // Gives QProcess the chance to collect the exit status and the last output before both are
    // reported.
    m_process.waitForFinished(5000);
    auto failure = ::testing::AssertionFailure() << "the program ended " << while_.toStdString() << ": ";
    // The second number is what a shell would report: signal 11 gives exit status 139.
    if (m_process.exitStatus() == QProcess::CrashExit)
        failure << "killed by signal " << m_process.exitCode() << " (exit status "
                << 128 + m_process.exitCode() << ")";
    else
        failure << "exit code " << m_process.exitCode();
    return failure << "; stderr:\n" << standardError().toStdString();
}

::testing::AssertionResult ProgramProcess::checkEnd(int expectedCode)
{
    // The kind of exit is checked too, as after a crash exitCode() holds a signal number: a death
    // by signal 1 must not pass for an expected code of 1.
    if (m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == expectedCode)
        return ::testing::AssertionSuccess();
    return died(QStringLiteral("with code %1 expected").arg(expectedCode));
}

void ProgramProcess::killIfRunning()
{
    const qint64 pid = m_process.processId();
    if (isRunning() && pid > 0) {
        ::kill(pid_t(pid), SIGKILL);
        // Waits so that the process is reaped and its last output can still be read; the limit
        // keeps a destructor from hanging.
        m_process.waitForFinished(10000);
    }
}

StartGate::StartGate()
{
    // Only the reading end reaches the programs: the last writer is this
    // test, and its close lets them all go.
    int ends[2] = {-1, -1};
    // Both ends start as close-on-exec and only the reading end loses the flag. If no pipe can be
    // made both stay -1, and launchBehind() refuses the gate.
    if (::pipe2(ends, O_CLOEXEC) == 0) {
        ::fcntl(ends[0], F_SETFD, 0);
        m_read = ends[0];
        m_write = ends[1];
    }
}

StartGate::~StartGate()
{
    // Opened before the reading end is closed, so that no program is left held by a gate that is
    // gone.
    open();
    if (m_read >= 0)
        ::close(m_read);
}

void StartGate::open()
{
    if (m_write >= 0)
        ::close(m_write);
    // Marks the gate as open: a second open() does nothing, and does not close a descriptor number
    // that may have been reused since.
    m_write = -1;
}

ProgramFolders::ProgramFolders()
{
    QDir().mkpath(configFolder());
    QDir().mkpath(workFolder());
    QDir().mkpath(runtimeFolder());
    // Qt insists on a runtime folder that only its owner can enter.
    ::chmod(QFile::encodeName(runtimeFolder()).constData(), 0700);
}

QString ProgramFolders::programName() const
{
    // Computed from the same folder that setFolders() gives the programs as XDG_CACHE_HOME, so
    // that a test can reach them by name.
    return ProgramName::forFolder(ProgramName::folderIn(cacheFolder()));
}

void ProgramFolders::apply(ProgramProcess &program) const
{
    // The home must be root(): setFolders() appends "/.cache" to it, which gives cacheFolder().
    program.setFolders(root(), configFolder(), runtimeFolder(), workFolder());
}

bool ProgramFolders::giveTo(uid_t user, gid_t group) const
{
    // The constructor does not make the cache folder. It is made here so that it can be handed
    // over with the others. Only the folders themselves change owner, not files already in them,
    // and a failure leaves the earlier ones changed.
    QDir().mkpath(cacheFolder());
    for (const QString &folder : {root(), configFolder(), workFolder(), runtimeFolder(), cacheFolder()}) {
        if (::chown(QFile::encodeName(folder).constData(), user, group) != 0)
            return false;
    }
    return true;
}

QByteArray savingPreferences()
{
    QFile file(QStringLiteral(TALLIVOR_PREFERENCES_DATA "/first-run/expected"));
    // A file that cannot be read gives empty preferences and no error. The replacements match
    // whole line ends, tab and comment included, so a line worded differently in the file stays as
    // it is.
    QByteArray preferences = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    preferences.replace("0\t // Automatique backup: OFF\n", "1\t // Automatique backup: ON\n");
    preferences.replace("---\t // Sonorisation: 6\n", "Basso\t // Sonorisation: 6\n");
    return preferences;
}
