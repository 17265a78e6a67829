#include "support/XServer.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How long a step may take before the tests give up on the server: only a
// guard against a server that never answers, never a measure of speed.
constexpr int kStepDeadlineMs = 120000;

// Starts program in a child that dies with the test program, its output in
// log. keepOpen is a descriptor the child keeps (the server's -displayfd).
pid_t spawn(const QStringList &arguments, const QString &log, int keepOpen = -1)
{
    QList<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes.append(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const QByteArray logPath = log.toLocal8Bit();

    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // The child: a test program killed at any point takes its server along.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1)
        _exit(127);
    signal(SIGPIPE, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const int out = open(logPath.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (out >= 0) {
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
    }
    const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (null >= 0)
        dup2(null, STDIN_FILENO);
    if (keepOpen >= 0)
        fcntl(keepOpen, F_SETFD, 0);
    execvp(argv[0], argv.data());
    _exit(127);
}

// Waits until fd has something to read, or its writer is gone; false when the
// child ended first or the deadline passed.
bool waitReadable(int fd, pid_t child)
{
    for (int waited = 0; waited < kStepDeadlineMs; waited += 250) {
        pollfd entry{fd, POLLIN, 0};
        const int ready = poll(&entry, 1, 250);
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            return false;
    }
    return false;
}

void endChild(pid_t &pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    pid = -1;
}

QString logTail(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray all = file.readAll();
    return QString::fromLocal8Bit(all.right(600)).trimmed();
}

} // namespace

QList<QSize> XServer::parseMonitors(const QString &text)
{
    QList<QSize> monitors;
    static const QRegularExpression size(QStringLiteral("^\\s*(\\d+)x(\\d+)\\s*$"));
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = size.match(part);
        if (!match.hasMatch())
            return {};
        monitors.append(QSize(match.captured(1).toInt(), match.captured(2).toInt()));
    }
    return monitors;
}

std::optional<XServer::WindowManager> XServer::parseWindowManager(const QString &text)
{
    if (text.isEmpty() || text == QLatin1String("openbox"))
        return WindowManager::Openbox;
    if (text == QLatin1String("none"))
        return WindowManager::None;
    if (text == QLatin1String("framing-offering"))
        return WindowManager::FramingOffering;
    if (text == QLatin1String("framing"))
        return WindowManager::Framing;
    if (text == QLatin1String("framing-answering-late"))
        return WindowManager::FramingAnsweringLate;
    return std::nullopt;
}

XServer::XServer(const QList<QSize> &requested, WindowManager windowManager)
{
    const QList<QSize> monitors = requested.isEmpty() ? QList<QSize>{QSize(800, 600)} : requested;
    QByteArray scratch = QDir::temp().filePath(QStringLiteral("tallivor-x-XXXXXX")).toLocal8Bit();
    if (!mkdtemp(scratch.data())) {
        fail(QStringLiteral("no scratch folder: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        return;
    }
    m_scratch = QString::fromLocal8Bit(scratch);

    QSize root(0, 0);
    for (const QSize &monitor : monitors)
        root = QSize(root.width() + monitor.width(), qMax(root.height(), monitor.height()));
    if (!startServer(root))
        return;
    if (monitors.size() > 1 && !setMonitors(monitors))
        return;
    if (windowManager != WindowManager::None)
        startWindowManager(windowManager);
}

XServer::~XServer()
{
    endChild(m_windowManager);
    endChild(m_server);
    if (!m_scratch.isEmpty())
        QDir(m_scratch).removeRecursively();
}

void XServer::fail(const QString &why)
{
    if (m_error.isEmpty())
        m_error = why;
}

bool XServer::startServer(const QSize &root)
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        fail(QStringLiteral("no pipe for the display: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    const QString log = m_scratch + QStringLiteral("/Xvfb.log");
    // -noreset: the monitors set below live as long as the server, not as
    // long as the client that set them.
    m_server = spawn({QStringLiteral("Xvfb"), QStringLiteral("-displayfd"), QString::number(pipeEnds[1]),
                      QStringLiteral("-noreset"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                      QStringLiteral("-screen"), QStringLiteral("0"),
                      QStringLiteral("%1x%2x24").arg(root.width()).arg(root.height())},
                     log, pipeEnds[1]);
    close(pipeEnds[1]);
    if (m_server < 0) {
        close(pipeEnds[0]);
        fail(QStringLiteral("Xvfb could not be started"));
        return false;
    }
    // Xvfb writes its display number once it takes clients.
    QByteArray number;
    while (!number.endsWith('\n') && waitReadable(pipeEnds[0], m_server)) {
        char buffer[32];
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        number.append(buffer, int(got));
    }
    close(pipeEnds[0]);
    bool isNumber = false;
    number.trimmed().toInt(&isNumber);
    if (!isNumber) {
        fail(QStringLiteral("Xvfb told no display (is the xvfb package installed?): %1").arg(logTail(log)));
        return false;
    }
    m_display = u':' + QString::fromLatin1(number.trimmed());
    return true;
}

bool XServer::setMonitors(const QList<QSize> &monitors)
{
    const QString log = m_scratch + QStringLiteral("/xrandr.log");
    qputenv("DISPLAY", m_display.toLocal8Bit());
    int left = 0;
    for (int i = 0; i < monitors.size(); ++i) {
        const QSize size = monitors.at(i);
        // Millimetres at 96 dots per inch, so that the program sees the
        // usual resolution on each monitor.
        const int widthMm = qRound(size.width() * 25.4 / 96);
        const int heightMm = qRound(size.height() * 25.4 / 96);
        const QString geometry =
            QStringLiteral("%1/%2x%3/%4+%5+0").arg(size.width()).arg(widthMm).arg(size.height()).arg(heightMm).arg(left);
        // The first monitor takes the server's one output, so that no
        // monitor of the whole root is left beside the ones set here.
        const pid_t xrandr = spawn({QStringLiteral("xrandr"), QStringLiteral("--setmonitor"),
                                    QStringLiteral("tallivor-%1").arg(i), geometry,
                                    i == 0 ? QStringLiteral("screen") : QStringLiteral("none")},
                                   log);
        int status = 0;
        while (xrandr > 0 && waitpid(xrandr, &status, 0) < 0 && errno == EINTR) {
        }
        if (xrandr < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            fail(QStringLiteral("xrandr could not set monitor %1 (is x11-xserver-utils installed?): %2")
                     .arg(i)
                     .arg(logTail(log)));
            return false;
        }
        left += size.width();
    }
    return true;
}

bool XServer::startWindowManager(WindowManager windowManager)
{
    const QString ready = m_scratch + QStringLiteral("/ready");
    if (mkfifo(ready.toLocal8Bit().constData(), 0600) != 0) {
        fail(QStringLiteral("no gate for the window manager: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    // Opened before openbox starts, without waiting for a writer: the read
    // below waits for openbox's word instead.
    const int gate = open(ready.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (gate < 0) {
        fail(QStringLiteral("no gate for the window manager: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    qputenv("DISPLAY", m_display.toLocal8Bit());
    const bool openbox = windowManager == WindowManager::Openbox;
    const QString name = openbox ? QStringLiteral("openbox") : QStringLiteral("framing_window_manager");
    const QString log = m_scratch + u'/' + name + QStringLiteral(".log");
    // Each writes its word once it manages the screen (openbox runs its
    // start-up command then): from then on, every window mapped gets its
    // frame.
    QStringList command;
    if (openbox) {
        command = {QStringLiteral("openbox"), QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                   QStringLiteral("/bin/sh -c 'echo ready > \"%1\"'").arg(ready)};
    } else {
        command = {QStringLiteral(TALLIVOR_FRAMING_WINDOW_MANAGER), ready};
        if (windowManager == WindowManager::FramingOffering || windowManager == WindowManager::FramingAnsweringLate)
            command << QStringLiteral("--offer-request") << QStringLiteral("--publish-extents");
        if (windowManager == WindowManager::FramingOffering)
            command << QStringLiteral("--state-after-geometry") << QStringLiteral("--lay-out-in-steps");
        if (windowManager == WindowManager::FramingAnsweringLate)
            command << QStringLiteral("--answer-late");
    }
    m_windowManager = spawn(command, log);
    bool managed = false;
    while (m_windowManager > 0 && waitReadable(gate, m_windowManager)) {
        char buffer[16];
        const ssize_t got = read(gate, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        managed = got > 0;
        break;
    }
    close(gate);
    if (!managed) {
        fail(QStringLiteral("%1 did not take the screen (is the openbox package installed?): %2")
                 .arg(name, logTail(log)));
        return false;
    }
    return true;
}
