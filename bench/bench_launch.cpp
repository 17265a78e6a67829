// A launch that hands over to the running program, as a user's second
// launch does: the real program, started as a process of its own with no
// document (the running program brings its windows forward), from its
// start until it has ended. Its time, its processor time (the counter
// cpu_ms) and its peak resident memory (peak_KiB, the largest of the
// launches, and mean_peak_KiB) are measured by child_peak. The program measured is the one built here, or
// the one named by TALLIVOR_LAUNCH_PROGRAM (to compare with another build);
// the running program is the same program, started once in private folders
// on the offscreen platform.
#include "launch/ProgramName.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

QByteArray programPath()
{
    const QByteArray chosen = qgetenv("TALLIVOR_LAUNCH_PROGRAM");
    return chosen.isEmpty() ? QByteArray(TALLIVOR_PROGRAM) : chosen;
}

// The running program and the environment of every launch: private home,
// configuration, runtime and cache folders, so that no program of the user
// meets them.
class RunningProgramProcess
{
public:
    RunningProgramProcess()
    {
        const QString root = m_folders.path();
        for (const char *folder : {"config", "runtime", "work", ".cache"})
            QDir(root).mkpath(QString::fromLatin1(folder));
        QFile::setPermissions(root + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray home = QFile::encodeName(root);
        m_settings = {"HOME=" + home,
                      "XDG_CONFIG_HOME=" + home + "/config",
                      "XDG_RUNTIME_DIR=" + home + "/runtime",
                      "XDG_CACHE_HOME=" + home + "/.cache",
                      "TALLIVOR_SOUND_LOG=" + home + "/sounds.log",
                      "QT_QPA_PLATFORM=offscreen",
                      "LC_ALL=C",
                      "PATH=/usr/bin:/bin"};
        for (QByteArray &setting : m_settings)
            m_environment.push_back(setting.data());
        m_environment.push_back(nullptr);
        m_workFolder = home + "/work";

        const QByteArray program = programPath();
        m_pid = spawn({program}, /*quiet*/ true);
        const QString name = ProgramName::forFolder(ProgramName::folderIn(root + QStringLiteral("/.cache")));
        // Listening is enough: a launch that comes before its event loop
        // runs waits in its queue.
        const QDeadlineTimer hang(60000);
        while (m_pid > 0 && !hang.hasExpired()
               && ProgramName::listenerOf(name).found != ProgramName::Listener::Found::Owner)
            QThread::msleep(10);
        m_serving = m_pid > 0 && !hang.hasExpired();
    }
    ~RunningProgramProcess()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }

    bool serving() const { return m_serving; }

    // Starts the command in the launches' environment and folder; its
    // standard output goes to the descriptor given (-1: nowhere).
    pid_t spawn(const std::vector<QByteArray> &command, bool quiet, int output = -1)
    {
        std::vector<char *> argv;
        for (const QByteArray &argument : command)
            argv.push_back(const_cast<char *>(argument.constData()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, m_workFolder.constData());
        if (output >= 0)
            posix_spawn_file_actions_adddup2(&actions, output, 1);
        if (quiet)
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), m_environment.data()) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

private:
    QTemporaryDir m_folders;
    std::vector<QByteArray> m_settings;
    std::vector<char *> m_environment;
    QByteArray m_workFolder;
    pid_t m_pid = -1;
    bool m_serving = false;
};

RunningProgramProcess &runningProgram()
{
    static RunningProgramProcess running;
    return running;
}

struct Measured
{
    int status = -1;
    double seconds = 0;
    long peakKib = 0;
    double cpuSeconds = 0;
};

// One launch through child_peak; status -1 when it could not be measured.
Measured launchOnce()
{
    Measured measured;
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return measured;
    const pid_t pid = runningProgram().spawn({QByteArray(TALLIVOR_CHILD_PEAK), programPath()}, false, pipe[1]);
    ::close(pipe[1]);
    QByteArray line;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            line.append(buffer, got);
        else if (errno != EINTR)
            break;
    }
    ::close(pipe[0]);
    if (pid > 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    long long nanoseconds = 0;
    long long cpuNanoseconds = 0;
    if (std::sscanf(line.constData(), "%d %lld %ld %lld", &measured.status, &nanoseconds, &measured.peakKib,
                    &cpuNanoseconds)
        != 4)
        measured.status = -1;
    measured.seconds = double(nanoseconds) / 1e9;
    measured.cpuSeconds = double(cpuNanoseconds) / 1e9;
    return measured;
}

void BM_Launch_HandsOver(benchmark::State &state)
{
    if (!runningProgram().serving()) {
        state.SkipWithError("the running program did not start");
        return;
    }
    // The first launch meets a program that may not serve yet.
    if (launchOnce().status != 0) {
        state.SkipWithError("a launch did not hand over");
        return;
    }
    long peak = 0;
    double peaks = 0;
    double cpu = 0;
    for (auto _ : state) {
        const Measured measured = launchOnce();
        if (measured.status != 0) {
            state.SkipWithError("a launch did not hand over");
            return;
        }
        state.SetIterationTime(measured.seconds);
        peak = std::max(peak, measured.peakKib);
        peaks += double(measured.peakKib);
        cpu += measured.cpuSeconds;
    }
    state.counters["peak_KiB"] = double(peak);
    state.counters["mean_peak_KiB"] = peaks / double(state.iterations());
    state.counters["cpu_ms"] = cpu * 1000 / double(state.iterations());
}
BENCHMARK(BM_Launch_HandsOver)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
