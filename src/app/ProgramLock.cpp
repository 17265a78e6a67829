#include "app/ProgramLock.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

// A probe of another run holds the flock for a few microseconds; taking it
// back is tried this many times, a millisecond apart.
constexpr int kKernelLockTries = 50;

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString homeFromUserDatabase()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd *found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    return QFile::decodeName(found->pw_dir);
}

int openWithoutFollowing(const QString &path)
{
    // Non-blocking: a pipe in the lock's place must not hold the run.
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
}

// Whether this process holds an flock on that inode (through QLockFile's
// descriptor), as the kernel lists it. Unreadable: taken as held, which is
// what QLockFile says.
bool ownFlockOn(ino_t inode)
{
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return true;
    const QByteArray pid = QByteArray::number(qint64(::getpid()));
    const QByteArray inodeText = QByteArray::number(quint64(inode));
    // "1: FLOCK  ADVISORY  WRITE 1234 00:2f:56789 0 EOF"; a waiter has "->" after the number.
    for (const QByteArray &line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields.at(1) != "FLOCK")
            continue;
        if (fields.at(4) == pid && fields.at(5).mid(fields.at(5).lastIndexOf(':') + 1) == inodeText)
            return true;
    }
    return false;
}

} // namespace

ProgramLock::Identity ProgramLock::Identity::of(const struct stat &status)
{
    return {status.st_dev, status.st_ino, status.st_ctim};
}

bool ProgramLock::Identity::operator==(const Identity &other) const
{
    return device == other.device && inode == other.inode && changed.tv_sec == other.changed.tv_sec
        && changed.tv_nsec == other.changed.tv_nsec;
}

QString ProgramLock::defaultFolder()
{
    // Relative values are to be ignored, as the XDG folders say.
    QString cacheHome = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!QDir::isAbsolutePath(cacheHome)) {
        QString home = qEnvironmentVariable("HOME");
        if (!QDir::isAbsolutePath(home))
            home = homeFromUserDatabase();
        if (!QDir::isAbsolutePath(home))
            return {};
        cacheHome = home + QStringLiteral("/.cache");
    }
    return QDir::cleanPath(cacheHome + QStringLiteral("/tallivor"));
}

bool ProgramLock::preparePrivateFolder(const QString &folder, QString *why)
{
    const auto refuse = [why](const QString &text) {
        if (why)
            *why = text;
        return false;
    };
    if (folder.isEmpty())
        return refuse(QStringLiteral("no home folder is known for its private folder"));
    const QString clean = QDir::cleanPath(folder);

    // Missing folders are made one by one, each closed to others; those that
    // exist are left as they are (an existing one answers EEXIST first).
    bool made = false;
    for (qsizetype slash = clean.indexOf(QLatin1Char('/'), 1);; slash = clean.indexOf(QLatin1Char('/'), slash + 1)) {
        const QString prefix = slash < 0 ? clean : clean.left(slash);
        if (::mkdir(QFile::encodeName(prefix).constData(), 0700) == 0) {
            made = slash < 0;
        } else if (errno != EEXIST) {
            return refuse(QStringLiteral("%1 cannot be made (%2)").arg(prefix, systemError(errno)));
        }
        if (slash < 0)
            break;
    }

    const QByteArray path = QFile::encodeName(clean);
    struct stat status{};
    if (::lstat(path.constData(), &status) != 0)
        return refuse(QStringLiteral("%1 cannot be read (%2)").arg(clean, systemError(errno)));
    if (S_ISLNK(status.st_mode))
        return refuse(QStringLiteral("%1 is a link, not a folder of its own").arg(clean));
    if (!S_ISDIR(status.st_mode))
        return refuse(QStringLiteral("%1 is not a folder").arg(clean));
    if (status.st_uid != ::geteuid())
        return refuse(QStringLiteral("%1 belongs to another user").arg(clean));
    // Whatever the umask gave it, or the mode a person set: only its owner
    // may enter it.
    if ((made || (status.st_mode & 07777) != 0700) && ::chmod(path.constData(), 0700) != 0)
        return refuse(QStringLiteral("%1 cannot be closed to other users (%2)").arg(clean, systemError(errno)));
    return true;
}

ProgramLock::ProgramLock(const QString &folder)
    : m_folder(QDir::cleanPath(folder)), m_lock(m_folder + QStringLiteral("/program.lock"))
{
    // Never from its age: a program busy or stopped for hours still holds it.
    // QLockFile itself takes over the lock of a process id that no longer
    // runs; every other stale lock is found by the kernel probes.
    m_lock.setStaleLockTime(0);
}

ProgramLock::~ProgramLock()
{
    release();
}

QString ProgramLock::path() const
{
    return m_folder + QStringLiteral("/program.lock");
}

QString ProgramLock::guardPath() const
{
    // The name QLockFile gives the guard of its own stale-lock removal.
    return path() + QStringLiteral(".rmlock");
}

ProgramLock::Attempt ProgramLock::fail(Attempt attempt, const QString &why)
{
    m_why = why;
    return attempt;
}

bool ProgramLock::obstructed(const QString &path)
{
    struct stat status{};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || S_ISREG(status.st_mode))
        return false;
    const QString what = S_ISDIR(status.st_mode)   ? QStringLiteral("a folder")
                         : S_ISLNK(status.st_mode) ? QStringLiteral("a link")
                                                   : QStringLiteral("no plain file");
    m_why = QStringLiteral("%1 stands where Tallivor keeps its lock but is %2, not a lock file").arg(path, what);
    return true;
}

ProgramLock::Attempt ProgramLock::attempt(qint64 nowMs)
{
    m_why.clear();
    if (m_lock.isLocked())
        return Attempt::Taken;
    // QLockFile would wait for ever on these, taking them for a lock held.
    if (obstructed(path()) || obstructed(guardPath()))
        return Attempt::Obstructed;
    if (m_lock.tryLock(0)) {
        holdKernelLock();
        m_unheldSeen = false;
        return Attempt::Taken;
    }
    switch (m_lock.error()) {
    case QLockFile::LockFailedError:
        break;
    case QLockFile::PermissionError:
        return fail(Attempt::Failed, QStringLiteral("its lock %1 cannot be made (permission denied)").arg(path()));
    case QLockFile::NoError:
    case QLockFile::UnknownError:
        return fail(Attempt::Failed,
                    QStringLiteral("its lock %1 cannot be written (the disk may be full)").arg(path()));
    }

    Identity found;
    switch (probe(&found)) {
    case Probe::Held:
        m_unheldSeen = false;
        return Attempt::Held;
    case Probe::Gone:
        m_unheldSeen = false;
        return Attempt::Unheld;
    case Probe::Obstructed:
        return Attempt::Obstructed;
    case Probe::Failed:
        return Attempt::Failed;
    case Probe::Unheld:
        break;
    }
    if (!m_unheldSeen || !(found == m_unheld)) {
        m_unheldSeen = true;
        m_unheld = found;
        m_unheldSinceMs = nowMs;
        return Attempt::Unheld;
    }
    if (nowMs - m_unheldSinceMs < kStaleAfterMs)
        return Attempt::Unheld;
    removeStale(found);
    m_unheldSeen = false;
    if (m_lock.tryLock(0)) {
        holdKernelLock();
        return Attempt::Taken;
    }
    return Attempt::Unheld;
}

ProgramLock::Probe ProgramLock::probe(Identity *found)
{
    const int file = openWithoutFollowing(path());
    if (file < 0) {
        if (errno == ENOENT)
            return Probe::Gone;
        if (errno == ELOOP) {
            obstructed(path());
            return Probe::Obstructed;
        }
        m_why = QStringLiteral("its lock %1 cannot be read (%2)").arg(path(), systemError(errno));
        return Probe::Failed;
    }
    struct stat status{};
    if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(file);
        m_why = QStringLiteral("%1 stands where Tallivor keeps its lock but is no plain file, not a lock file")
                    .arg(path());
        return Probe::Obstructed;
    }
    *found = Identity::of(status);
    // flock, not fcntl: an fcntl lock would be dropped by the holder as soon
    // as any of its descriptors of the file closed.
    const bool unheld = ::flock(file, LOCK_EX | LOCK_NB) == 0;
    // Other errors (a file system without flock) cannot tell: such a lock
    // is never taken.
    ::close(file);
    return unheld ? Probe::Unheld : Probe::Held;
}

void ProgramLock::removeStale(const Identity &stale)
{
    // The guard that QLockFile takes for its own removals, so that no two
    // runs remove at once, and none removes a lock that another has just made.
    QLockFile guard(guardPath());
    if (!guard.tryLock(0))
        return;
    const int file = openWithoutFollowing(path());
    if (file >= 0) {
        struct stat status{};
        // Still the file found stale, still unheld, and still the one the
        // path names: no run has made a new lock in its place meanwhile.
        if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode) && Identity::of(status) == stale
            && ::flock(file, LOCK_EX | LOCK_NB) == 0) {
            const QByteArray lockPath = QFile::encodeName(path());
            struct stat named{};
            if (::lstat(lockPath.constData(), &named) == 0 && Identity::of(named) == stale)
                ::unlink(lockPath.constData());
        }
        ::close(file);
    }
    guard.unlock();
}

void ProgramLock::holdKernelLock()
{
    const int file = openWithoutFollowing(path());
    if (file < 0)
        return;
    struct stat status{};
    if (::fstat(file, &status) == 0) {
        for (int tries = 0; tries < kKernelLockTries; ++tries) {
            if (::flock(file, LOCK_EX | LOCK_NB) == 0) {
                // QLockFile's descriptor holds none: this one keeps it.
                m_kernelLock = file;
                return;
            }
            if (errno != EWOULDBLOCK || ownFlockOn(status.st_ino))
                break;
            QThread::msleep(1);
        }
    }
    ::close(file);
}

qint64 ProgramLock::holder() const
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (!m_lock.getLockInfo(&pid, &host, &application))
        return 0;
    return pid;
}

void ProgramLock::release()
{
    if (m_lock.isLocked())
        m_lock.unlock();
    if (m_kernelLock >= 0) {
        ::close(m_kernelLock);
        m_kernelLock = -1;
    }
}
