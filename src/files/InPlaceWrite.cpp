#include "files/InPlaceWrite.h"

#include "files/FileHold.h"
#include "files/FilePath.h"
#include "files/FilePermissions.h"
#include "files/HiddenNames.h"
#include "files/KeptCopy.h"
#include "files/SystemCalls.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <stdio.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype kChunk = qsizetype(1) << 20;

// A file system that reserves no blocks ahead (NFS 3, some FUSE mounts):
// the write finds out as a write to a new file would.
bool cannotReserve(int error)
{
    return error == EOPNOTSUPP || error == ENOSYS || error == EINVAL;
}

// How putting a whole content over a file went.
struct Put
{
    enum class Failure { None, Reading, Writing, Syncing };
    Failure failure = Failure::None;
    int error = 0;
    bool done() const { return failure == Failure::None; }
};

// Writes the whole content of `from` (from its start) over the start of
// `to`, cuts `to` to that length and syncs it. Plain reads and writes, as
// every writer of the program makes them.
Put putContent(int from, int to)
{
    const auto failed = [](Put::Failure failure, int error) { return Put{failure, error}; };
    if (SystemCalls::retrying([&] { return ::lseek(from, 0, SEEK_SET); }) != 0)
        return failed(Put::Failure::Reading, errno);
    if (SystemCalls::retrying([&] { return ::lseek(to, 0, SEEK_SET); }) != 0)
        return failed(Put::Failure::Writing, errno);
    QByteArray buffer(kChunk, Qt::Uninitialized);
    off_t length = 0;
    for (;;) {
        const ssize_t got =
            SystemCalls::retrying([&] { return ::read(from, buffer.data(), size_t(buffer.size())); });
        if (got < 0)
            return failed(Put::Failure::Reading, errno);
        if (got == 0)
            break;
        for (ssize_t done = 0; done < got;) {
            const ssize_t written = SystemCalls::retrying(
                [&] { return ::write(to, buffer.constData() + done, size_t(got - done)); });
            if (written <= 0)
                return failed(Put::Failure::Writing, written < 0 ? errno : EIO);
            done += written;
        }
        length += got;
    }
    if (SystemCalls::retrying([&] { return ::ftruncate(to, length); }) != 0)
        return failed(Put::Failure::Writing, errno);
    if (SystemCalls::syncFailed(SystemCalls::retrying([&] { return ::fdatasync(to); })))
        return failed(Put::Failure::Syncing, errno);
    return Put();
}

// A kept copy that holds the only whole previous content of a file that a
// write in place of this run left torn: open and locked for as long as the
// program runs, or until a write in place of that file takes it back. It
// describes that file only while the file stays as the failure left it:
// its state then (size, modification and change times), and a watch that
// the kernel marks at the first write by anyone.
struct HeldCopy
{
    dev_t device;
    ino_t inode;
    struct stat left;
    int watch;
    bool written;
    int fd;
    int folderFd;
    QByteArray folder;
    QByteArray prefix;
    QByteArray name;
};

std::vector<HeldCopy> &heldCopies()
{
    static std::vector<HeldCopy> held;
    return held;
}

// One watch of the kernel's for all the held copies' files (a user has few
// of them to spare): -1 where it cannot be had.
int writeWatch()
{
    static const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    return watch;
}

// Marks the held copies whose file the kernel says was written since; all
// of them when it lost count.
void markWritten()
{
    if (writeWatch() < 0)
        return;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = SystemCalls::retrying([&] { return ::read(writeWatch(), buffer, sizeof buffer); });
        if (got <= 0)
            return;
        for (ssize_t at = 0; at < got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            for (HeldCopy &copy : heldCopies()) {
                if ((event->mask & IN_Q_OVERFLOW) != 0 || (copy.watch >= 0 && event->wd == copy.watch))
                    copy.written = true;
            }
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
}

// Whether the file open at fd is still exactly as the failure left it.
bool asLeft(const HeldCopy &copy, int fd)
{
    struct stat now{};
    if (copy.written || SystemCalls::retrying([&] { return ::fstat(fd, &now); }) != 0)
        return false;
    const auto same = [](const timespec &a, const timespec &b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; };
    return now.st_size == copy.left.st_size && same(now.st_mtim, copy.left.st_mtim)
        && same(now.st_ctim, copy.left.st_ctim);
}

// The held copy let go: closed, its watch ended. It stays at its name.
void letGo(const HeldCopy &copy)
{
    if (copy.watch >= 0)
        ::inotify_rm_watch(writeWatch(), copy.watch);
    ::close(copy.fd);
    ::close(copy.folderFd);
}

// The state folder, made where it is missing (its own part open to this
// user alone): an open descriptor, or -1 with *error. A state folder that
// has no path (no home, no absolute XDG_STATE_HOME) cannot be made.
int openStateFolder(const QByteArray &folder, int *error)
{
    if (folder.isEmpty()) {
        *error = ENOENT;
        return -1;
    }
    // The folders above are the user's, made as any program makes them.
    SystemCalls::makeFolders(folder.left(folder.lastIndexOf('/')));
    if (SystemCalls::retrying([&] { return ::mkdir(folder.constData(), 0700); }) != 0 && errno != EEXIST) {
        *error = errno;
        return -1;
    }
    const int fd =
        SystemCalls::retrying([&] { return ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd < 0)
        *error = errno;
    return fd;
}

bool refusedByTheFolder(int error)
{
    return error == EACCES || error == EPERM;
}

} // namespace

InPlaceWrite::InPlaceWrite(int folderFd, const QByteArray &folder, const QByteArray &fileName)
    : m_folderFd(::fcntl(folderFd, F_DUPFD_CLOEXEC, 0)), m_folderError(m_folderFd < 0 ? errno : 0),
      m_folder(folder), m_fileName(fileName)
{
}

InPlaceWrite::~InPlaceWrite()
{
    if (m_fd >= 0)
        ::close(m_fd);
    removeKeptCopy();
    if (m_folderFd >= 0)
        ::close(m_folderFd);
}

bool InPlaceWrite::open(WriteFailure *failure)
{
    if (m_folderFd < 0) {
        *failure = WriteFailure::at(WriteFailure::Step::ExistingFile, m_folderError);
        return false;
    }
    int error = 0;
    m_fd = SystemCalls::openPlainFile(m_fileName, O_RDWR, &error, m_folderFd, O_NOFOLLOW);
    if (m_fd < 0) {
        // A file the writer may write but not read: what it held could
        // not be kept, and it is not written over.
        const bool writeOnly = error == EACCES
            && SystemCalls::retrying([&] {
                   return ::faccessat(m_folderFd, m_fileName.constData(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW);
               }) == 0;
        *failure = WriteFailure::at(writeOnly ? WriteFailure::Step::ReadPrevious : WriteFailure::Step::ExistingFile,
                                    error);
        return false;
    }
    struct stat status{};
    if (SystemCalls::retrying([&] { return ::fstat(m_fd, &status); }) == 0) {
        m_device = status.st_dev;
        m_inode = status.st_ino;
    }
    return true;
}

int InPlaceWrite::release()
{
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

bool InPlaceWrite::write(int content, WriteFailure *failure)
{
    if (!keep(failure))
        return false;
    const auto failed = [&](WriteFailure::Step step, int error) {
        *failure = WriteFailure::at(step, error);
        failure->touched = true;
        settle(failure);
        return false;
    };
    struct stat staged{};
    if (SystemCalls::retrying([&] { return ::fstat(content, &staged); }) != 0)
        return failed(WriteFailure::Step::Write, errno);
    const off_t size = staged.st_size;
    if (size > 0
        && SystemCalls::retrying([&] { return ::fallocate(m_fd, FALLOC_FL_KEEP_SIZE, 0, size); }) != 0
        && !cannotReserve(errno))
        return failed(WriteFailure::Step::Write, errno);
    // From the first byte written, the kept copy may be the only whole
    // previous content.
    m_keptNeeded = true;
    const Put written = putContent(content, m_fd);
    if (written.done()) {
        m_keptNeeded = false;
        removeKeptCopy();
        return true;
    }
    return failed(written.failure == Put::Failure::Syncing ? WriteFailure::Step::Sync : WriteFailure::Step::Write,
                  written.error);
}

void InPlaceWrite::settle(WriteFailure *failure)
{
    if (m_keptNeeded && putContent(m_keptFd, m_fd).done())
        m_keptNeeded = false;
    if (!m_keptNeeded) {
        removeKeptCopy();
        return;
    }
    failure->keptCopy = FilePath::fromNative(keptPath());
    holdKeptCopy();
}

// A copy of this run that holds the file's previous content is taken
// again; otherwise the copy is made unnamed where the file system allows,
// else under a hidden name of a save's own (a leftover that a later save
// removes, while the copy is not whole), and takes its kept name only once
// whole, on the disk and open to those who may read the file.
bool InPlaceWrite::keep(WriteFailure *failure)
{
    if (takeHeldCopy())
        return true;
    // A step of the copy in the state folder fails there, whatever the
    // document's folder allows: the failure names that folder.
    const auto failed = [&](WriteFailure::Step step, int error) {
        if (m_inState && step == WriteFailure::Step::KeepPrevious) {
            *failure = WriteFailure::at(WriteFailure::Step::StateFolder, error);
            failure->stateFolder = FilePath::fromNative(m_stateFolder);
        } else {
            *failure = WriteFailure::at(step, error);
        }
        removeKeptCopy();
        return false;
    };
    int error = 0;
    if (!makeKeptCopy(&error))
        return failed(WriteFailure::Step::KeepPrevious, error);
    const Put copied = putContent(m_fd, m_keptFd);
    if (!copied.done()) {
        return failed(copied.failure == Put::Failure::Reading ? WriteFailure::Step::ReadPrevious
                                                              : WriteFailure::Step::KeepPrevious,
                      copied.error);
    }
    giveKeptCopyItsReaders();
    const QByteArray staged = m_keptName;
    const bool named = staged.isEmpty()
        ? HiddenNames::linkUnnamed(m_keptFd, m_keptFolderFd, m_keptPrefix, &m_keptName, &error)
        : HiddenNames::renameUnique(m_keptFolderFd, staged, m_keptPrefix, &m_keptName, &error);
    if (!named)
        return failed(WriteFailure::Step::KeepPrevious, error);
    if (!SystemCalls::folderSynced(m_keptFolderFd))
        return failed(WriteFailure::Step::KeepPrevious, errno);
    return true;
}

// A held copy is written from only while the file is exactly as the
// failure left it; otherwise (another save wrote it since) it no longer
// describes the file: it stays at its name, let go, and the write keeps a
// copy of what the file holds now.
bool InPlaceWrite::takeHeldCopy()
{
    markWritten();
    std::vector<HeldCopy> &held = heldCopies();
    for (auto it = held.begin(); it != held.end(); ++it) {
        if (it->device != m_device || it->inode != m_inode)
            continue;
        const HeldCopy copy = *it;
        held.erase(it);
        // Still at its name (the user may have moved it away meanwhile).
        struct stat named{};
        struct stat kept{};
        if (SystemCalls::retrying([&] {
                return ::fstatat(copy.folderFd, copy.name.constData(), &named, AT_SYMLINK_NOFOLLOW);
            }) != 0
            || SystemCalls::retrying([&] { return ::fstat(copy.fd, &kept); }) != 0
            || !SystemCalls::sameFile(named, kept)) {
            letGo(copy);
            return false;
        }
        if (!asLeft(copy, m_fd)) {
            std::fprintf(stderr,
                         "Tallivor: %s holds an earlier content of %s, which was written since; it is left as it "
                         "is.\n",
                         (copy.folder + '/' + copy.name).constData(), (m_folder + '/' + m_fileName).constData());
            letGo(copy);
            return false;
        }
        if (copy.watch >= 0)
            ::inotify_rm_watch(writeWatch(), copy.watch);
        m_keptFd = copy.fd;
        m_keptFolderFd = copy.folderFd;
        m_keptFolder = copy.folder;
        m_keptPrefix = copy.prefix;
        m_keptName = copy.name;
        m_keptNeeded = true;
        return true;
    }
    return false;
}

// Beside the file; where its folder takes no file of the writer's, in the
// writer's own state folder.
bool InPlaceWrite::makeKeptCopy(int *error)
{
    const int folderFd = ::fcntl(m_folderFd, F_DUPFD_CLOEXEC, 0);
    if (folderFd < 0) {
        *error = errno;
        return false;
    }
    m_keptFolderFd = folderFd;
    m_keptFolder = m_folder;
    m_keptPrefix = HiddenNames::keptPrefix(m_fileName);
    if (makeIn(m_keptFolderFd, HiddenNames::temporaryPrefix(m_fileName), error))
        return true;
    if (!refusedByTheFolder(*error))
        return false;
    closeKeptCopy();
    m_inState = true;
    m_stateFolder = KeptCopy::stateFolder();
    m_keptFolderFd = openStateFolder(m_stateFolder, error);
    if (m_keptFolderFd < 0)
        return false;
    m_keptFolder = m_stateFolder;
    m_keptPrefix = KeptCopy::statePrefix(m_fileName, m_device, m_inode);
    return makeIn(m_keptFolderFd, HiddenNames::temporaryPrefix(m_fileName), error);
}

bool InPlaceWrite::makeIn(int folderFd, const QByteArray &stagingPrefix, int *error)
{
    m_keptFd = SystemCalls::retrying(
        [&] { return ::openat(folderFd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600); });
    if (m_keptFd >= 0) {
        FileHold::lockWithoutWaiting(m_keptFd);
        return true;
    }
    int lockError = 0;
    m_keptFd = HiddenNames::makeHidden(folderFd, stagingPrefix, 0600, &m_keptName, &lockError, error);
    return m_keptFd >= 0;
}

// As any copy of the file: its owner and group named in its access list
// where the writer may not give them. Where the file system refuses that,
// the copy stays its writer's alone: never open to more people than the
// file, at the cost of its owner's reach.
void InPlaceWrite::giveKeptCopyItsReaders()
{
    int error = 0;
    const auto permissions = FilePermissions::ofDescriptor(m_fd, &error);
    if (!permissions)
        return;
    FilePermissions::Shortfall shortfall;
    WriteFailure refused;
    permissions->giveCopy(m_keptFd, m_fd, &shortfall, &refused);
}

// Held as the failure leaves the file: the kernel watches it for writes
// from here on.
void InPlaceWrite::holdKeptCopy()
{
    HeldCopy copy{m_device, m_inode, {}, -1, false, m_keptFd, m_keptFolderFd, m_keptFolder, m_keptPrefix, m_keptName};
    if (SystemCalls::retrying([&] { return ::fstat(m_fd, &copy.left); }) != 0)
        copy.written = true;
    if (writeWatch() >= 0) {
        markWritten();
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
        copy.watch = ::inotify_add_watch(writeWatch(), self.constData(), IN_MODIFY);
    }
    heldCopies().push_back(copy);
    m_keptFd = -1;
    m_keptFolderFd = -1;
    m_keptName.clear();
    m_keptNeeded = false;
}

void InPlaceWrite::removeKeptCopy()
{
    // Removed while still locked: no other save takes it for a leftover
    // meanwhile.
    if (!m_keptName.isEmpty() && m_keptFolderFd >= 0) {
        const QByteArray path = keptPath();
        const QByteArray name = m_keptName;
        if (SystemCalls::retrying([&] { return ::unlinkat(m_keptFolderFd, name.constData(), 0); }) != 0) {
            std::fprintf(stderr, "Tallivor: %s could not be removed (%s); it holds a previous content of %s.\n",
                         path.constData(), qPrintable(SystemCalls::words(errno)),
                         (m_folder + '/' + m_fileName).constData());
        } else if (!SystemCalls::folderSynced(m_keptFolderFd)) {
            std::fprintf(stderr,
                         "Tallivor: %s is removed, but its folder could not be synced (%s): it may come back after "
                         "a power cut.\n",
                         path.constData(), qPrintable(SystemCalls::words(errno)));
        }
    }
    closeKeptCopy();
}

void InPlaceWrite::closeKeptCopy()
{
    if (m_keptFd >= 0)
        ::close(m_keptFd);
    m_keptFd = -1;
    if (m_keptFolderFd >= 0)
        ::close(m_keptFolderFd);
    m_keptFolderFd = -1;
    m_keptName.clear();
}
