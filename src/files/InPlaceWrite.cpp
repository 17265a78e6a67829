#include "files/InPlaceWrite.h"

#include "files/FileReplacement.h"
#include "files/SystemCalls.h"

#include <QFile>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <stdio.h>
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
    if (m_keptNeeded) {
        if (m_keptFd >= 0)
            ::close(m_keptFd);
    } else {
        removeKeptCopy();
    }
    if (m_folderFd >= 0)
        ::close(m_folderFd);
}

bool InPlaceWrite::open(int *error)
{
    if (m_folderFd < 0) {
        *error = m_folderError;
        return false;
    }
    m_fd = SystemCalls::openPlainFile(m_fileName, O_RDWR, error, m_folderFd, O_NOFOLLOW);
    return m_fd >= 0;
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
    const auto refused = [&](int error) {
        *failure = WriteFailure::at(WriteFailure::Step::Write, error);
        removeKeptCopy();
        return false;
    };
    struct stat staged{};
    if (SystemCalls::retrying([&] { return ::fstat(content, &staged); }) != 0)
        return refused(errno);
    const off_t size = staged.st_size;
    if (size > 0
        && SystemCalls::retrying([&] { return ::fallocate(m_fd, FALLOC_FL_KEEP_SIZE, 0, size); }) != 0
        && !cannotReserve(errno))
        return refused(errno);
    // From the first byte written, the kept copy may be the only whole
    // previous content.
    m_keptNeeded = true;
    const Put written = putContent(content, m_fd);
    if (written.done()) {
        m_keptNeeded = false;
        removeKeptCopy();
        return true;
    }
    *failure = WriteFailure::at(
        written.failure == Put::Failure::Syncing ? WriteFailure::Step::Sync : WriteFailure::Step::Write,
        written.error);
    if (putContent(m_keptFd, m_fd).done()) {
        m_keptNeeded = false;
        removeKeptCopy();
        return false;
    }
    failure->keptCopy = QFile::decodeName(keptPath());
    return false;
}

// The copy is made unnamed where the file system allows, else under a
// hidden name of a save's own (a leftover that a later save removes, while
// the copy is not whole), and takes its kept name only once whole and on
// the disk.
bool InPlaceWrite::keep(WriteFailure *failure)
{
    const auto failed = [&](WriteFailure::Step step, int error) {
        *failure = WriteFailure::at(step, error);
        removeKeptCopy();
        return false;
    };
    m_keptFd = SystemCalls::retrying(
        [&] { return ::openat(m_folderFd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600); });
    if (m_keptFd < 0) {
        int lockError = 0;
        int error = 0;
        m_keptFd = FileReplacement::makeHidden(m_folderFd, FileReplacement::temporaryPrefix(m_fileName), 0600,
                                               &m_keptName, &lockError, &error);
        if (m_keptFd < 0)
            return failed(WriteFailure::Step::KeepPrevious, error);
    }
    const Put copied = putContent(m_fd, m_keptFd);
    if (!copied.done()) {
        return failed(copied.failure == Put::Failure::Reading ? WriteFailure::Step::ReadPrevious
                                                              : WriteFailure::Step::KeepPrevious,
                      copied.error);
    }
    int error = 0;
    if (!nameKeptCopy(m_keptName, &error))
        return failed(WriteFailure::Step::KeepPrevious, error);
    const int folderFd = m_folderFd;
    if (SystemCalls::syncFailed(SystemCalls::retrying([folderFd] { return ::fsync(folderFd); })))
        return failed(WriteFailure::Step::KeepPrevious, errno);
    return true;
}

// A name no other file has: a renaming never replaces another kept copy.
bool InPlaceWrite::nameKeptCopy(const QByteArray &staged, int *error)
{
    const QByteArray prefix = FileReplacement::keptPrefix(m_fileName);
    if (staged.isEmpty())
        return FileReplacement::linkUnnamed(m_keptFd, m_folderFd, prefix, &m_keptName, error);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray candidate = FileReplacement::hiddenName(prefix);
        int result = SystemCalls::retrying([&] {
            return ::renameat2(m_folderFd, staged.constData(), m_folderFd, candidate.constData(), RENAME_NOREPLACE);
        });
        if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system that cannot refuse to replace: a name that
            // nothing has.
            struct stat there{};
            if (SystemCalls::retrying([&] {
                    return ::fstatat(m_folderFd, candidate.constData(), &there, AT_SYMLINK_NOFOLLOW);
                }) == 0)
                continue;
            result = SystemCalls::retrying([&] {
                return ::renameat(m_folderFd, staged.constData(), m_folderFd, candidate.constData());
            });
        }
        if (result == 0) {
            m_keptName = candidate;
            return true;
        }
        if (errno != EEXIST) {
            *error = errno;
            return false;
        }
    }
    *error = EEXIST;
    return false;
}

void InPlaceWrite::removeKeptCopy()
{
    if (m_keptFd >= 0)
        ::close(m_keptFd);
    m_keptFd = -1;
    if (m_keptName.isEmpty())
        return;
    const QByteArray path = keptPath();
    const QByteArray name = m_keptName;
    m_keptName.clear();
    if (SystemCalls::retrying([&] { return ::unlinkat(m_folderFd, name.constData(), 0); }) != 0) {
        std::fprintf(stderr, "Tallivor: %s could not be removed (%s); it holds a previous content of %s.\n",
                     path.constData(), qPrintable(SystemCalls::words(errno)),
                     (m_folder + '/' + m_fileName).constData());
        return;
    }
    const int folderFd = m_folderFd;
    if (SystemCalls::syncFailed(SystemCalls::retrying([folderFd] { return ::fsync(folderFd); }))) {
        std::fprintf(stderr,
                     "Tallivor: %s is removed, but its folder could not be synced (%s): it may come back after a "
                     "power cut.\n",
                     path.constData(), qPrintable(SystemCalls::words(errno)));
    }
}
