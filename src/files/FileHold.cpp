/*
 * Tells files apart by device and inode, and uses flock on an open descriptor to claim one. take()
 * opens a path, locks what it opened, checks that the path still names it and hands the descriptor
 * to a FileHold, which closes it on release or destruction. isHeldElsewhere() and removeIfUnheld()
 * go through the same lockPlain() step but keep the lock only for the length of the call. The lock
 * belongs to the open file, so whichever descriptor carries it must stay open as long as the claim
 * should last.
 */
#include "files/FileHold.h"

#include "files/FilePath.h"
#include "files/SystemCalls.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileIdentity identityOf(const struct stat &status)
{
    FileIdentity identity;
    identity.device = status.st_dev;
    identity.inode = status.st_ino;
    identity.size = qint64(status.st_size);
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005.
    identity.modifiedNs = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return identity;
}

bool isHeldBySomeoneElse(int error)
{
    return error == EWOULDBLOCK || error == EAGAIN;
}

// Locks the plain file open at fd (opened by that name) without waiting: 0
// once locked, else errno (EWOULDBLOCK: another holds it). NFS grants an
// exclusive lock to a writer only (EBADF): the same file, opened for
// writing but still only read, then takes fd's place and is locked.
int lockPlain(const QByteArray &name, int &fd, int folderFd = AT_FDCWD, int extra = 0)
{
    const int lockError = FileHold::lockWithoutWaiting(fd);
    if (lockError != EBADF)
        return lockError;
    int error = 0;
    const int writable = SystemCalls::openPlainFile(name, O_RDWR, &error, folderFd, extra);
    const auto opened = FileIdentity::ofDescriptor(fd);
    const auto again = FileIdentity::ofDescriptor(writable);
    // The name may lead to another file by now, so the writable descriptor replaces fd only when
    // both are the same file. Otherwise fd stays open and the EBADF goes back, which callers don't
    // count as held by someone else.
    if (writable < 0 || !opened || !again || !opened->sameFile(*again)) {
        if (writable >= 0)
            ::close(writable);
        return lockError;
    }
    ::close(fd);
    fd = writable;
    return FileHold::lockWithoutWaiting(fd);
}

} // namespace

std::optional<FileIdentity> FileIdentity::ofPath(const QString &path, int *error)
{
    struct stat status{};
    const QByteArray name = FilePath::toNative(path);
    if (path.isEmpty() || SystemCalls::retrying([&] { return ::stat(name.constData(), &status); }) != 0) {
        if (error)
            *error = path.isEmpty() ? ENOENT : errno;
        return std::nullopt;
    }
    return identityOf(status);
}

std::optional<FileIdentity> FileIdentity::ofDescriptor(int fd)
{
    struct stat status{};
    if (fd < 0 || SystemCalls::retrying([&] { return ::fstat(fd, &status); }) != 0)
        return std::nullopt;
    return identityOf(status);
}

int FileHold::lockWithoutWaiting(int fd)
{
    return SystemCalls::retrying([fd] { return ::flock(fd, LOCK_EX | LOCK_NB); }) == 0 ? 0 : errno;
}

FileHold::FileHold(FileHold &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)),
      m_locked(std::exchange(other.m_locked, false)),
      m_lockProblem(std::exchange(other.m_lockProblem, QString()))
{
}

FileHold &FileHold::operator=(FileHold &&other) noexcept
{
    if (this != &other) {
        // The descriptor held so far is closed first; overwriting m_fd would leak it and keep its
        // lock.
        release();
        m_fd = std::exchange(other.m_fd, -1);
        m_locked = std::exchange(other.m_locked, false);
        m_lockProblem = std::exchange(other.m_lockProblem, QString());
    }
    return *this;
}

FileHold FileHold::adopt(int fd, int lockError)
{
    FileHold hold;
    hold.m_fd = fd;
    hold.m_locked = fd >= 0 && lockError == 0;
    hold.m_lockProblem = fd >= 0 && lockError != 0 ? SystemCalls::words(lockError) : QString();
    return hold;
}

void FileHold::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_locked = false;
    m_lockProblem.clear();
}

FileIdentity FileHold::current() const
{
    // With nothing open this gives size -1, which sameFile() never matches, not even against
    // another unknown identity.
    return FileIdentity::ofDescriptor(m_fd).value_or(FileIdentity());
}

FileHold::Outcome FileHold::take(const QString &path, FileHold &hold, int *error)
{
    // This comes before the opening because flock conflicts between two separate openings even
    // within one process: a hold already on this path would otherwise be reported as
    // HeldElsewhere. It also leaves the hold empty on each failure.
    hold.release();
    const QByteArray name = FilePath::toNative(path);
    const auto unreadable = [error](int refusal) {
        if (error)
            *error = refusal;
        return Outcome::Unreadable;
    };
    if (path.isEmpty())
        return unreadable(ENOENT);
    // Each round meets a file that a save replaced between the opening and
    // the lock; a path that keeps changing that often is no document.
    for (int round = 0; round < 64; ++round) {
        int openError = 0;
        int fd = SystemCalls::openPlainFile(name, O_RDONLY, &openError);
        if (fd < 0)
            return unreadable(openError);
        // fd is passed by reference and may come back as a different descriptor, so only its value
        // after this call is used.
        const int lockError = lockPlain(name, fd);
        if (isHeldBySomeoneElse(lockError)) {
            ::close(fd);
            return Outcome::HeldElsewhere;
        }
        const auto locked = FileIdentity::ofDescriptor(fd);
        const auto named = FileIdentity::ofPath(path);
        // If a save renamed a new file over the path, the lock sits on the old inode and protects
        // nothing at that name.
        if (!locked || !named || !locked->sameFile(*named)) {
            ::close(fd);
            continue;
        }
        // A refusal other than "held by another", such as ENOLCK, also arrives here: the file is
        // then held open but unlocked.
        hold = adopt(fd, lockError);
        return Outcome::Held;
    }
    return unreadable(EAGAIN);
}

bool FileHold::isHeldElsewhere(const QString &path, const FileHold *own)
{
    const QByteArray name = FilePath::toNative(path);
    int error = 0;
    int fd = SystemCalls::openPlainFile(name, O_RDONLY, &error);
    if (fd < 0)
        return false;
    const auto identity = FileIdentity::ofDescriptor(fd);
    // Checked before the trial lock, which would run into own's lock and report it as someone
    // else's.
    if (own && identity && identity->sameFile(own->current())) {
        ::close(fd);
        return false;
    }
    const int lockError = lockPlain(name, fd);
    // The trial lock goes with the descriptor.
    ::close(fd);
    return isHeldBySomeoneElse(lockError);
}

bool FileHold::removeIfUnheld(int folderFd, const char *name)
{
    int error = 0;
    int fd = SystemCalls::openPlainFile(QByteArray(name), O_RDONLY, &error, folderFd, O_NOFOLLOW);
    if (fd < 0)
        return false;
    const int lockError = lockPlain(QByteArray(name), fd, folderFd, O_NOFOLLOW);
    // Removed while locked, and only if the name still names the file
    // locked: nobody can take it in between.
    bool removed = false;
    struct stat named{};
    struct stat locked{};
    // Any lock error leaves the file alone, unlike in take(), where an unlockable file is still
    // held.
    if (lockError == 0
        && SystemCalls::retrying([&] { return ::fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW); }) == 0
        && SystemCalls::retrying([&] { return ::fstat(fd, &locked); }) == 0 && SystemCalls::sameFile(named, locked))
        removed = SystemCalls::retrying([&] { return ::unlinkat(folderFd, name, 0); }) == 0;
    ::close(fd);
    return removed;
}
