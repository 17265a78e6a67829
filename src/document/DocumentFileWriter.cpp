/*
 * Replaces a file in one step, so that its path leads to the old bytes or to the new ones, not to
 * a half-written mix. AtomicFileWriter::write runs a FileReplacement through open, a write to its
 * device, and commit. The bytes go to a temporary file in the target's own folder, are synced, and
 * take the target's name by a rename. The temporary file is locked where the file system allows
 * it, which marks it as in use when another save clears leftovers. Failures end in cancel, which
 * drops the temporary file and closes the descriptors.
 */
#include "document/DocumentFileWriter.h"

#include "foundations/SystemCalls.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Not owned: it is never deleted here, so whoever sets a writer must keep it alive until another
// one, or null, is set. Null selects the built-in atomic writer.
DocumentFileWriter *g_writer = nullptr;

// The longest name of a file that most file systems take.
constexpr qsizetype kLongestFileName = 255;
// Length of the random ending. temporaryPrefix reserves room for it and isTemporaryName expects
// exactly this many characters, so all three must stay in step.
constexpr int kRandomLetters = 6;
constexpr char kTemporaryMark[] = ".tallivor-";

// A file system that cannot sync at all says EINVAL: there is nothing more
// to wait for there. Any other failure means the bytes may not be on disk.
bool syncFailed(int result)
{
    // errno belongs to the last call, so this must run before any other call can change it.
    return result != 0 && errno != EINVAL;
}

// The file that the new one replaces: a link is written through to its
// target, as far as links go.
QString replacedFile(const QString &path)
{
    QFileInfo file(path);
    // The limit ends the walk when links lead round in a circle. A link to a missing file still
    // gives its target's path, so the new file is made there.
    for (int depth = 0; depth < 128 && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    return file.absoluteFilePath();
}

QByteArray randomLetters()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray text(kRandomLetters, 'x');
    // sizeof counts the closing zero byte; less one, it leaves 62 characters, and bounded stays
    // below that number.
    for (char &c : text)
        c = letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return text;
}

bool isLetterOrDigit(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

} // namespace

// Unbuffered, so each write reaches the descriptor at once and its failure shows in that write's
// result. Closing the device leaves the descriptor open: cancel closes it, or commit hands it on.
bool DescriptorDevice::openOn(int fd)
{
    m_fd = fd;
    m_failure = 0;
    return open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool DescriptorDevice::seek(qint64 position)
{
    if (!QIODevice::seek(position))
        return false;
    // QIODevice::seek moves only the device's own position; writeData writes at the descriptor's
    // offset, which has to follow.
    return ::lseek(m_fd, off_t(position), SEEK_SET) == off_t(position);
}

qint64 DescriptorDevice::size() const
{
    struct stat status{};
    return m_fd >= 0 && ::fstat(m_fd, &status) == 0 ? qint64(status.st_size) : 0;
}

qint64 DescriptorDevice::writeData(const char *data, qint64 length)
{
    // The first failure sticks: later writes are refused, so no bytes land after a gap.
    if (m_failure != 0)
        return -1;
    qint64 done = 0;
    // The system may take fewer bytes than asked: if 4 of 10 are taken, the next turn offers the
    // other 6 from data + 4. A call interrupted by a signal is repeated, and a result of 0 counts
    // as EIO, since retrying it could loop forever.
    while (done < length) {
        const ssize_t written = ::write(m_fd, data + done, size_t(length - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            m_failure = written < 0 ? errno : EIO;
            setErrorString(SystemCalls::words(m_failure));
            return -1;
        }
        done += written;
    }
    return done;
}

DocumentFileWriter &DocumentFileWriter::instance()
{
    static AtomicFileWriter atomic;
    return g_writer ? *g_writer : atomic;
}

void DocumentFileWriter::set(DocumentFileWriter *writer)
{
    g_writer = writer;
}

DocumentFileWriter::Outcome AtomicFileWriter::write(const QString &path, const QByteArray &bytes,
                                                   const WriteTarget &target)
{
    FileReplacement file(path);
    if (!file.open()) {
        m_error = file.errorString();
        return Outcome::Failed;
    }
    // A short write is a failure too. On this early return the destructor of file removes the
    // temporary file.
    if (file.device().write(bytes) != bytes.size()) {
        m_error = QStringLiteral("write: ") + file.device().errorString();
        return Outcome::Failed;
    }
    const Outcome outcome = file.commit(target);
    m_error = file.errorString();
    return outcome;
}

QByteArray FileReplacement::temporaryPrefix(const QByteArray &fileName)
{
    // 255 - 1 for the dot - 10 for the mark - 6 random letters leaves 238 bytes of the file's
    // name, so the whole temporary name fits in 255.
    const qsizetype room = kLongestFileName - 1 - qsizetype(sizeof kTemporaryMark - 1) - kRandomLetters;
    qsizetype kept = std::min(fileName.size(), room);
    // Never half a character: UTF-8 continuation bytes are 10xxxxxx.
    while (kept > 0 && kept < fileName.size() && (uchar(fileName.at(kept)) & 0xC0) == 0x80)
        --kept;
    return '.' + fileName.left(kept) + kTemporaryMark;
}

bool FileReplacement::isTemporaryName(const QByteArray &entry, const QByteArray &fileName)
{
    const QByteArray prefix = temporaryPrefix(fileName);
    // The exact length, the prefix and the alphabet of the ending must all match, because a name
    // accepted here becomes a candidate for removal.
    if (entry.size() != prefix.size() + kRandomLetters || !entry.startsWith(prefix))
        return false;
    for (qsizetype i = prefix.size(); i < entry.size(); ++i) {
        if (!isLetterOrDigit(entry.at(i)))
            return false;
    }
    return true;
}

FileReplacement::FileReplacement(const QString &path) : m_path(path) {}

FileReplacement::~FileReplacement()
{
    cancel();
}

bool FileReplacement::fail(const QString &step, int error)
{
    // The error comes in as a value and is put into words before cancel, whose own system calls
    // may change errno.
    m_error = step + QStringLiteral(": ") + SystemCalls::words(error);
    cancel();
    return false;
}

bool FileReplacement::open()
{
    if (m_path.isEmpty()) {
        m_error = QStringLiteral("no file name");
        return false;
    }
    // Links are resolved first so that the temporary file is made beside the real target: a rename
    // cannot cross file systems, and renaming over a link would replace the link itself.
    const QFileInfo target(replacedFile(m_path));
    m_folder = QFile::encodeName(target.absolutePath());
    m_fileName = QFile::encodeName(target.fileName());
    m_folderFd = SystemCalls::retrying([this] { return ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (m_folderFd < 0)
        return fail(QStringLiteral("open folder"), errno);

    // A replaced file keeps its permissions; until the new file has them,
    // only its owner may read it.
    struct stat existing{};
    const bool replacing = ::fstatat(m_folderFd, m_fileName.constData(), &existing, 0) == 0;
    if (replacing && S_ISDIR(existing.st_mode))
        return fail(QStringLiteral("open"), EISDIR);
    // A file its owner made read-only is not replaced behind that.
    if (replacing && ::faccessat(m_folderFd, m_fileName.constData(), W_OK, AT_EACCESS) != 0)
        return fail(QStringLiteral("open"), errno);
    // A new file asks for 0666, which the process's umask narrows; a replacement starts at 0600
    // until fchmod below.
    const int mode = replacing ? 0600 : 0666;

    // An unnamed file disappears by itself if the process ends before commit gives it a name.
    m_fd = SystemCalls::retrying([&] { return ::openat(m_folderFd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode); });
    if (m_fd >= 0) {
        const int lockError = FileHold::lockWithoutWaiting(m_fd);
        m_locked = lockError == 0;
        // A lock that cannot be had does not stop the save; the reason is kept for the hold that
        // commit may hand over.
        m_lockProblem = m_locked ? QString() : SystemCalls::words(lockError);
    } else if (!makeNamed(mode)) {
        return false;
    }
    // The mask drops the file type and keeps the permission bits: 0100640 becomes 0640.
    if (replacing && S_ISREG(existing.st_mode) && ::fchmod(m_fd, existing.st_mode & 07777) != 0)
        return fail(QStringLiteral("permissions"), errno);
    if (!m_device.openOn(m_fd))
        return fail(QStringLiteral("open"), EBADF);
    return true;
}

// Where the file system makes no unnamed file: a hidden name of the save's
// own, created only if new, and locked before anything is written. A
// leftover's removal that locked the name first wins: another name then.
bool FileReplacement::makeNamed(int mode)
{
    const QByteArray prefix = temporaryPrefix(m_fileName);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = prefix + randomLetters();
        const int fd = SystemCalls::retrying([&] {
            return ::openat(m_folderFd, name.constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, mode);
        });
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return fail(QStringLiteral("open"), errno);
        }
        const int lockError = FileHold::lockWithoutWaiting(fd);
        struct stat named{};
        struct stat made{};
        // Between creation and lock the name may have been removed or given to another file, so it
        // must still lead to the file just opened. Lock errors other than "held by another" are
        // tolerated.
        const bool stillNamed = ::fstatat(m_folderFd, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0
            && ::fstat(fd, &made) == 0 && SystemCalls::sameFile(named, made);
        if (lockError == EWOULDBLOCK || lockError == EAGAIN || !stillNamed) {
            ::close(fd);
            continue;
        }
        // The members are set only once the file is accepted; from then on cancel closes it and
        // removes its name.
        m_fd = fd;
        m_temporaryName = name;
        m_locked = lockError == 0;
        m_lockProblem = m_locked ? QString() : SystemCalls::words(lockError);
        return true;
    }
    return fail(QStringLiteral("open"), EEXIST);
}

void FileReplacement::removeLeftovers()
{
    // closedir closes the descriptor it was given, and m_folderFd is still needed, so a duplicate
    // is read. Both share one read position, hence the rewind. Failing here just skips the
    // clean-up, not the save.
    const int listed = ::fcntl(m_folderFd, F_DUPFD_CLOEXEC, 0);
    if (listed < 0)
        return;
    DIR *folder = ::fdopendir(listed);
    if (!folder) {
        ::close(listed);
        return;
    }
    ::rewinddir(folder);
    // Names are collected first, so the folder is not changed while it is being read.
    std::vector<QByteArray> leftovers;
    while (const dirent *entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        if (name != m_temporaryName && isTemporaryName(name, m_fileName))
            leftovers.push_back(name);
    }
    ::closedir(folder);
    for (const QByteArray &name : leftovers)
        FileHold::removeIfUnheld(m_folderFd, name.constData());
}

DocumentFileWriter::Outcome FileReplacement::commit(const WriteTarget &target)
{
    using Outcome = DocumentFileWriter::Outcome;
    if (m_fd < 0) {
        // An error left by a failed open says more than this general one, so it is kept.
        if (m_error.isEmpty())
            m_error = QStringLiteral("open: not open");
        return Outcome::Failed;
    }
    if (failed()) {
        m_error = QStringLiteral("write: ") + m_device.errorString();
        cancel();
        return Outcome::Failed;
    }
    // The bytes are on the disk before any name leads to them.
    if (syncFailed(SystemCalls::retrying([this] { return ::fdatasync(m_fd); }))) {
        fail(QStringLiteral("sync"), errno);
        return Outcome::Failed;
    }
    removeLeftovers();

    if (m_temporaryName.isEmpty()) {
        const QByteArray prefix = temporaryPrefix(m_fileName);
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
        // linkat does not overwrite an existing name, so the file first gets a temporary one and
        // the rename does the replacing. A name already taken leads to another try, up to 100.
        for (int attempt = 0; attempt < 100 && m_temporaryName.isEmpty(); ++attempt) {
            const QByteArray name = prefix + randomLetters();
            int result = ::linkat(AT_FDCWD, self.constData(), m_folderFd, name.constData(), AT_SYMLINK_FOLLOW);
            // ENOENT is what comes back where /proc is not mounted; the second form names the file
            // straight from its descriptor.
            if (result != 0 && errno == ENOENT)
                result = ::linkat(m_fd, "", m_folderFd, name.constData(), AT_EMPTY_PATH);
            if (result == 0)
                m_temporaryName = name;
            else if (errno != EEXIST) {
                fail(QStringLiteral("name"), errno);
                return Outcome::Failed;
            }
        }
        if (m_temporaryName.isEmpty()) {
            fail(QStringLiteral("name"), EEXIST);
            return Outcome::Failed;
        }
    }

    // What the path names now decides, as close to the renaming as can be.
    const QByteArray targetPath = m_folder + '/' + m_fileName;
    switch (target.rule) {
    case WriteTarget::Rule::Anything:
        break;
    case WriteTarget::Rule::NotHeldElsewhere:
        if (FileHold::isHeldElsewhere(QFile::decodeName(targetPath), target.own)) {
            cancel();
            return Outcome::HeldElsewhere;
        }
        break;
    case WriteTarget::Rule::TheFileRead: {
        int error = 0;
        // named follows the path as the user gave it, links included, while replaced is the target
        // found at open. They differ when a link was pointed elsewhere in the meantime.
        const auto named = FileIdentity::ofPath(m_path, &error);
        const auto replaced = FileIdentity::ofPath(QFile::decodeName(targetPath));
        Outcome refusal = Outcome::Written;
        if (!named) {
            if (error != ENOENT) {
                fail(QStringLiteral("look up"), error);
                return Outcome::Failed;
            }
            // Removed while open: written again where it was, unless the
            // path and the file it led to have parted ways meanwhile.
            if (replaced)
                refusal = Outcome::NotTheFileRead;
        } else if (!named->sameFile(target.expected) || !replaced || !replaced->sameFile(*named)) {
            refusal = Outcome::NotTheFileRead;
        } else if (!(*named == target.expected)) {
            // Still the same file, but its identity no longer equals the one noted at reading.
            refusal = Outcome::ChangedSince;
        }
        if (refusal != Outcome::Written) {
            cancel();
            return refusal;
        }
        break;
    }
    }

    // The point of no return: up to here the old file is untouched, afterwards the path leads to
    // the new one.
    if (::renameat(m_folderFd, m_temporaryName.constData(), m_folderFd, m_fileName.constData()) != 0) {
        fail(QStringLiteral("replace"), errno);
        return Outcome::Failed;
    }
    m_temporaryName.clear();
    m_device.close();
    // The new name is only durable once the folder that holds it is synced.
    const bool folderFailed = syncFailed(SystemCalls::retrying([this] { return ::fsync(m_folderFd); }));
    // Saved at once, since adopting the hold and closing descriptors may change errno.
    const int folderError = errno;
    if (target.hold) {
        *target.hold = FileHold::adopt(m_fd, m_locked, m_lockProblem);
        // The descriptor, and the lock with it, now belongs to the hold; without this, cancel
        // would close it.
        m_fd = -1;
    }
    cancel();
    if (folderFailed) {
        m_error = QStringLiteral("sync folder: ") + SystemCalls::words(folderError);
        // Failed here means that the rename may not survive a crash; the path already leads to the
        // new bytes, and a requested hold has been given.
        return Outcome::Failed;
    }
    return Outcome::Written;
}

// Can run more than once, as each member is reset after its release. The name is removed while the
// folder is still open and the lock still held.
void FileReplacement::cancel()
{
    if (m_device.isOpen())
        m_device.close();
    if (!m_temporaryName.isEmpty() && m_folderFd >= 0)
        ::unlinkat(m_folderFd, m_temporaryName.constData(), 0);
    m_temporaryName.clear();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (m_folderFd >= 0)
        ::close(m_folderFd);
    m_folderFd = -1;
}
