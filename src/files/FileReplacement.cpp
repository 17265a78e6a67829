#include "files/FileReplacement.h"

#include "files/FilePermissions.h"
#include "files/InPlaceWrite.h"
#include "files/SystemCalls.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The longest name of a file that most file systems take.
constexpr qsizetype kLongestFileName = 255;
constexpr int kRandomLetters = 6;
constexpr char kTemporaryMark[] = ".tallivor-";
constexpr char kKeptMark[] = ".tallivor-kept-";

// The most links followed one after the other, as the kernel follows.
constexpr int kMostLinks = 40;

// The target of the link at `path`, read whole: false with *error.
bool readLink(const QByteArray &path, qsizetype sizeHint, QByteArray *target, int *error)
{
    QByteArray buffer(std::max<qsizetype>(sizeHint, 255) + 1, Qt::Uninitialized);
    for (;;) {
        const ssize_t length = SystemCalls::retrying(
            [&] { return ::readlink(path.constData(), buffer.data(), size_t(buffer.size())); });
        if (length < 0) {
            *error = errno;
            return false;
        }
        if (length < buffer.size()) {
            *target = buffer.left(length);
            return true;
        }
        // Cut short: the link changed since it was looked at.
        buffer.resize(buffer.size() * 2);
    }
}

// The file that a write through `path` (absolute) replaces: each link
// followed to its target, by look-ups made again when a signal interrupts
// them (a FUSE or NFS mount does), so that a link is never taken for the
// file. A path that names nothing, or a link to nothing, gives the name
// where the file will be made. False, with *error, when a look-up fails:
// the file replaced is then unknown, and nothing is written.
bool replacedFile(const QByteArray &path, QByteArray *replaced, int *error)
{
    QByteArray current = path;
    for (int links = 0; links <= kMostLinks; ++links) {
        struct stat status{};
        if (SystemCalls::retrying([&] { return ::lstat(current.constData(), &status); }) != 0) {
            if (errno != ENOENT) {
                *error = errno;
                return false;
            }
            *replaced = current;
            return true;
        }
        if (!S_ISLNK(status.st_mode)) {
            *replaced = current;
            return true;
        }
        QByteArray target;
        if (!readLink(current, qsizetype(status.st_size), &target, error))
            return false;
        // A relative target is relative to the link's folder; its ".." are
        // left to the kernel, which knows where they lead.
        current = target.startsWith('/') ? target : current.left(current.lastIndexOf('/') + 1) + target;
    }
    *error = ELOOP;
    return false;
}

QByteArray absolute(const QString &path)
{
    const QString whole = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + u'/' + path;
    return QFile::encodeName(whole);
}

QByteArray randomLetters()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray text(kRandomLetters, 'x');
    for (char &c : text)
        c = letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return text;
}

bool isLetterOrDigit(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// "." + name + mark, the name cut (never within a character) so that the
// prefix and six letters or digits stay within the longest file name.
QByteArray hiddenPrefix(const QByteArray &fileName, const char *mark, qsizetype markSize)
{
    const qsizetype room = kLongestFileName - 1 - markSize - kRandomLetters;
    qsizetype kept = std::min(fileName.size(), room);
    // Never half a character: UTF-8 continuation bytes are 10xxxxxx.
    while (kept > 0 && kept < fileName.size() && (uchar(fileName.at(kept)) & 0xC0) == 0x80)
        --kept;
    return '.' + fileName.left(kept) + mark;
}

} // namespace

QByteArray FileReplacement::temporaryPrefix(const QByteArray &fileName)
{
    return hiddenPrefix(fileName, kTemporaryMark, qsizetype(sizeof kTemporaryMark - 1));
}

QByteArray FileReplacement::keptPrefix(const QByteArray &fileName)
{
    return hiddenPrefix(fileName, kKeptMark, qsizetype(sizeof kKeptMark - 1));
}

bool FileReplacement::isTemporaryName(const QByteArray &entry, const QByteArray &fileName)
{
    const QByteArray prefix = temporaryPrefix(fileName);
    if (entry.size() != prefix.size() + kRandomLetters || !entry.startsWith(prefix))
        return false;
    for (qsizetype i = prefix.size(); i < entry.size(); ++i) {
        if (!isLetterOrDigit(entry.at(i)))
            return false;
    }
    return true;
}

FileReplacement::FileReplacement(const QString &path, Links links) : m_path(path), m_links(links) {}

FileReplacement::~FileReplacement()
{
    cancel();
}

bool FileReplacement::fail(WriteFailure::Step step, int error)
{
    m_failure = WriteFailure::at(step, error);
    cancel();
    return false;
}

WriteFailure FileReplacement::failure() const
{
    if (!m_failure.failed() && failed())
        return WriteFailure::at(WriteFailure::Step::Write, m_device.failure());
    return m_failure;
}

bool FileReplacement::open()
{
    return openLike(-1);
}

bool FileReplacement::openAsCopyOf(int source)
{
    return openLike(source);
}

bool FileReplacement::openLike(int source)
{
    if (m_path.isEmpty())
        return fail(WriteFailure::Step::Folder, ENOENT);
    if (!openFolder())
        return false;
    // A replaced file keeps who may read it; until the new file is given
    // that, only its owner may.
    struct stat existing{};
    // A link replaced is no file of its own: the new file is made as a new
    // one, and the link's target stays as it is.
    const int lookUp = m_links == Links::Replaced ? AT_SYMLINK_NOFOLLOW : 0;
    if (SystemCalls::retrying([&] { return ::fstatat(m_folderFd, m_fileName.constData(), &existing, lookUp); }) != 0) {
        // A file that cannot be looked at is not taken for none: its
        // replacement would be open to anyone the folder lets in.
        if (errno != ENOENT)
            return fail(WriteFailure::Step::LookUp, errno);
        existing = {};
    }
    const bool replacing = existing.st_mode != 0 && !S_ISLNK(existing.st_mode);
    if (replacing && S_ISDIR(existing.st_mode))
        return fail(WriteFailure::Step::ExistingFile, EISDIR);
    // A file its owner made read-only is not replaced behind that.
    if (replacing && SystemCalls::retrying([&] {
            return ::faccessat(m_folderFd, m_fileName.constData(), W_OK, AT_EACCESS);
        }) != 0)
        return fail(WriteFailure::Step::ExistingFile, errno);
    int error = 0;
    std::optional<FilePermissions> permissions;
    if (source >= 0) {
        permissions = FilePermissions::ofDescriptor(source, &error);
        if (!permissions)
            return fail(WriteFailure::Step::Permissions, error);
    } else if (replacing && S_ISREG(existing.st_mode)) {
        permissions = FilePermissions::ofPath(m_folder + '/' + m_fileName, existing, &error);
        if (!permissions)
            return fail(WriteFailure::Step::Permissions, error);
    }
    if (!makeFile(permissions ? &*permissions : nullptr, replacing, source))
        return false;
    if (!m_device.openOn(m_file.descriptor()))
        return fail(WriteFailure::Step::Create, EBADF);
    return true;
}

bool FileReplacement::openFolder()
{
    const QByteArray named = absolute(m_path);
    QByteArray target = named;
    int error = 0;
    if (m_links == Links::Followed && !replacedFile(named, &target, &error))
        return fail(WriteFailure::Step::LookUp, error);
    const qsizetype slash = target.lastIndexOf('/');
    m_folder = slash == 0 ? QByteArray("/") : target.left(slash);
    m_fileName = target.mid(slash + 1);
    m_folderFd = SystemCalls::retrying([this] { return ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (m_folderFd < 0)
        return fail(WriteFailure::Step::Folder, errno);
    return true;
}

// The new file, unnamed where the file system allows, locked at once; with
// the permissions given, when there are any. A file that replaces another
// is made open to its owner alone until then. Where the old owner and group
// cannot be given, the file stays so: it only stages a write in place (or,
// for a copy, names them in its access list).
bool FileReplacement::makeFile(const FilePermissions *permissions, bool replacing, int source)
{
    const int mode = permissions || replacing ? 0600 : 0666;
    const int fd = SystemCalls::retrying([&] { return ::openat(m_folderFd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode); });
    if (fd >= 0) {
        const int lockError = FileHold::lockWithoutWaiting(fd);
        m_file = FileHold::adopt(fd, lockError);
    } else if (!makeNamed(mode)) {
        // No unnamed file here: the named one says why it cannot be made.
        return false;
    }
    if (!permissions)
        return true;
    WriteFailure refused;
    if (permissions->giveOwners(m_file.descriptor())) {
        if (!permissions->giveTo(m_file.descriptor(), &m_shortfall, &refused))
            return fail(refused.step, refused.error);
    } else if (source >= 0) {
        if (!permissions->giveToCopy(m_file.descriptor(), source, &m_shortfall, &refused))
            return fail(refused.step, refused.error);
    } else {
        m_inPlace = replacing;
    }
    return true;
}

int FileReplacement::makeHidden(int folderFd, const QByteArray &prefix, int mode, QByteArray *name, int *lockError,
                                int *error)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray candidate = prefix + randomLetters();
        const int fd = SystemCalls::retrying([&] {
            return ::openat(folderFd, candidate.constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, mode);
        });
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            *error = errno;
            return -1;
        }
        const int locked = FileHold::lockWithoutWaiting(fd);
        struct stat named{};
        struct stat made{};
        const bool stillNamed = SystemCalls::retrying([&] {
            return ::fstatat(folderFd, candidate.constData(), &named, AT_SYMLINK_NOFOLLOW);
        }) == 0 && SystemCalls::retrying([&] { return ::fstat(fd, &made); }) == 0 && SystemCalls::sameFile(named, made);
        if (locked == EWOULDBLOCK || locked == EAGAIN || !stillNamed) {
            ::close(fd);
            continue;
        }
        *name = candidate;
        *lockError = locked;
        return fd;
    }
    *error = EEXIST;
    return -1;
}

// Where the file system makes no unnamed file: a hidden name of the save's
// own, created only if new, and locked before anything is written. A
// leftover's removal that locked the name first wins: another name then.
bool FileReplacement::makeNamed(int mode)
{
    QByteArray name;
    int lockError = 0;
    int error = 0;
    const int fd = makeHidden(m_folderFd, temporaryPrefix(m_fileName), mode, &name, &lockError, &error);
    if (fd < 0)
        return fail(WriteFailure::Step::Create, error);
    m_file = FileHold::adopt(fd, lockError);
    m_temporaryName = name;
    return true;
}

void FileReplacement::removeLeftovers()
{
    const int listed = ::fcntl(m_folderFd, F_DUPFD_CLOEXEC, 0);
    if (listed < 0)
        return;
    DIR *folder = ::fdopendir(listed);
    if (!folder) {
        ::close(listed);
        return;
    }
    ::rewinddir(folder);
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

FileWriter::Outcome FileReplacement::commit(const WriteTarget &target)
{
    if (!m_file.isOpen()) {
        if (!m_failure.failed())
            m_failure = WriteFailure::at(WriteFailure::Step::Create, EBADF);
        return Outcome::Failed;
    }
    if (failed()) {
        fail(WriteFailure::Step::Write, m_device.failure());
        return Outcome::Failed;
    }
    // A staged content is read back, never put in place: its own sync
    // would protect nothing.
    if (!m_inPlace && !syncContent())
        return Outcome::Failed;
    removeLeftovers();
    if (m_inPlace)
        return writeInPlace(target);
    return renameOver(target);
}

FileWriter::Outcome FileReplacement::renameOver(const WriteTarget &target)
{
    if (!nameNewFile())
        return Outcome::Failed;
    // What the path names now decides, as close to the renaming as can be.
    const Outcome verdict = checkTarget(target);
    if (verdict != Outcome::Written) {
        cancel();
        return verdict;
    }
    return replace(target);
}

// The bytes are on the disk before any name leads to them.
bool FileReplacement::syncContent()
{
    const int fd = m_file.descriptor();
    if (SystemCalls::syncFailed(SystemCalls::retrying([fd] { return ::fdatasync(fd); })))
        return fail(WriteFailure::Step::Sync, errno);
    return true;
}

// An unnamed file is linked under a hidden name of its own, which the
// renaming then moves over the target.
bool FileReplacement::nameNewFile()
{
    if (!m_temporaryName.isEmpty())
        return true;
    int error = 0;
    if (!linkUnnamed(m_file.descriptor(), m_folderFd, temporaryPrefix(m_fileName), &m_temporaryName, &error))
        return fail(WriteFailure::Step::Name, error);
    return true;
}

QByteArray FileReplacement::hiddenName(const QByteArray &prefix)
{
    return prefix + randomLetters();
}

bool FileReplacement::linkUnnamed(int fd, int folderFd, const QByteArray &prefix, QByteArray *name, int *error)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray candidate = prefix + randomLetters();
        int result = SystemCalls::retrying([&] {
            return ::linkat(AT_FDCWD, self.constData(), folderFd, candidate.constData(), AT_SYMLINK_FOLLOW);
        });
        if (result != 0 && errno == ENOENT) {
            result = SystemCalls::retrying(
                [&] { return ::linkat(fd, "", folderFd, candidate.constData(), AT_EMPTY_PATH); });
        }
        if (result == 0) {
            *name = candidate;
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

FileWriter::Outcome FileReplacement::checkTarget(const WriteTarget &target)
{
    const QByteArray targetPath = m_folder + '/' + m_fileName;
    switch (target.rule) {
    case WriteTarget::Rule::Anything:
        break;
    case WriteTarget::Rule::NotHeldElsewhere:
        if (FileHold::isHeldElsewhere(QFile::decodeName(targetPath), target.own))
            return Outcome::HeldElsewhere;
        break;
    case WriteTarget::Rule::TheFileRead:
        return checkTheFileRead(target, targetPath);
    }
    return Outcome::Written;
}

FileWriter::Outcome FileReplacement::checkTheFileRead(const WriteTarget &target, const QByteArray &targetPath)
{
    int error = 0;
    const auto named = FileIdentity::ofPath(m_path, &error);
    const auto replaced = FileIdentity::ofPath(QFile::decodeName(targetPath));
    if (!named) {
        if (error != ENOENT) {
            m_failure = WriteFailure::at(WriteFailure::Step::LookUp, error);
            return Outcome::Failed;
        }
        // Removed while open: written again where it was, unless the path
        // and the file it led to have parted ways meanwhile.
        return replaced ? Outcome::NotTheFileRead : Outcome::Written;
    }
    if (!named->sameFile(target.expected) || !replaced || !replaced->sameFile(*named))
        return Outcome::NotTheFileRead;
    if (!(*named == target.expected))
        return Outcome::ChangedSince;
    return Outcome::Written;
}

// Once renamed, the new file is the file at the path: the write is done,
// whatever follows. The new name is only durable once the folder that holds
// it is synced; a folder that cannot be synced is said, not undone.
FileWriter::Outcome FileReplacement::replace(const WriteTarget &target)
{
    if (SystemCalls::retrying([this] {
            return ::renameat(m_folderFd, m_temporaryName.constData(), m_folderFd, m_fileName.constData());
        }) != 0) {
        fail(WriteFailure::Step::Replace, errno);
        return Outcome::Failed;
    }
    m_temporaryName.clear();
    m_device.close();
    m_shortfall.tell(m_folder + '/' + m_fileName);
    syncFolder();
    if (target.hold)
        *target.hold = std::move(m_file);
    cancel();
    m_failure = WriteFailure();
    return Outcome::Written;
}

// The old file stays the file at the path, written over: it keeps who may
// read it. It is checked against the target's rule once open, so that the
// file written is the very file checked; the window that read it holds it
// already (TheFileRead), another file is locked by this write and handed
// over as a new file would be.
FileWriter::Outcome FileReplacement::writeInPlace(const WriteTarget &target)
{
    InPlaceWrite file(m_folderFd, m_folder, m_fileName);
    int error = 0;
    if (!file.open(&error)) {
        // Removed since it was looked at: nothing is left whose rights
        // must be kept, and the new file, its maker's alone, takes its
        // place as for any file that is not there.
        if (error == ENOENT) {
            m_inPlace = false;
            if (!syncContent())
                return Outcome::Failed;
            return renameOver(target);
        }
        fail(WriteFailure::Step::ExistingFile, error);
        return Outcome::Failed;
    }
    const Outcome verdict = checkTarget(target);
    if (verdict != Outcome::Written) {
        cancel();
        return verdict;
    }
    const auto opened = FileIdentity::ofDescriptor(file.descriptor());
    int lookUpError = 0;
    const auto named = FileIdentity::ofPath(QFile::decodeName(m_folder + '/' + m_fileName), &lookUpError);
    const bool checked = opened && named && opened->sameFile(*named);
    if (target.rule == WriteTarget::Rule::TheFileRead && !(checked && *opened == target.expected)) {
        cancel();
        return checked ? Outcome::ChangedSince : Outcome::NotTheFileRead;
    }
    if (!checked) {
        // Another file put at the name since it was opened.
        fail(WriteFailure::Step::LookUp, named || lookUpError == 0 ? EAGAIN : lookUpError);
        return Outcome::Failed;
    }
    const bool ownFile = target.rule == WriteTarget::Rule::TheFileRead
        || (target.own && opened->sameFile(target.own->current()));
    int lockError = 0;
    if (!ownFile) {
        lockError = FileHold::lockWithoutWaiting(file.descriptor());
        if (target.rule == WriteTarget::Rule::NotHeldElsewhere && (lockError == EWOULDBLOCK || lockError == EAGAIN)) {
            cancel();
            return Outcome::HeldElsewhere;
        }
    }
    WriteFailure failure;
    if (!file.write(m_file.descriptor(), &failure)) {
        cancel();
        m_failure = failure;
        return Outcome::Failed;
    }
    if (target.hold && !ownFile)
        *target.hold = FileHold::adopt(file.release(), lockError);
    cancel();
    m_failure = WriteFailure();
    return Outcome::Written;
}

bool FileReplacement::linkInPlace(const QString &existing, const QString &path, WriteFailure *failure)
{
    // The link at `path`, if one is there, is what is replaced: never its
    // target, which may be another file of the user's, or `existing` itself.
    FileReplacement place(path, Links::Replaced);
    const auto failed = [&](WriteFailure::Step step, int error) {
        place.cancel();
        *failure = WriteFailure::at(step, error);
        return false;
    };
    QByteArray source;
    int error = 0;
    if (!replacedFile(absolute(existing), &source, &error))
        return failed(WriteFailure::Step::ReadPrevious, error);
    struct stat kept{};
    const auto lookAtSource = [&] { return SystemCalls::retrying([&] { return ::stat(source.constData(), &kept); }); };
    if (lookAtSource() != 0)
        return failed(WriteFailure::Step::ReadPrevious, errno);
    if (!S_ISREG(kept.st_mode))
        return failed(WriteFailure::Step::ReadPrevious, EINVAL);
    if (!place.openFolder())
        return failed(WriteFailure::Step::KeepPrevious, place.m_failure.error);
    place.removeLeftovers();
    const QByteArray &name = place.m_fileName;
    const int folderFd = place.m_folderFd;
    // Already a name of that very file (a save stopped once it had made
    // it): a renaming of one of its names over another would do nothing.
    struct stat there{};
    if (SystemCalls::retrying([&] { return ::fstatat(folderFd, name.constData(), &there, AT_SYMLINK_NOFOLLOW); }) == 0
        && SystemCalls::sameFile(there, kept)) {
        place.cancel();
        return true;
    }
    const QByteArray prefix = temporaryPrefix(name);
    for (int attempt = 0; attempt < 100 && place.m_temporaryName.isEmpty(); ++attempt) {
        const QByteArray hidden = prefix + randomLetters();
        if (SystemCalls::retrying([&] { return ::linkat(AT_FDCWD, source.constData(), folderFd, hidden.constData(), 0); })
            == 0) {
            place.m_temporaryName = hidden;
        } else if (errno == ENOENT) {
            // Gone meanwhile, there is nothing left to keep; else the folder is.
            const int error = errno;
            if (lookAtSource() != 0)
                return failed(WriteFailure::Step::ReadPrevious, errno);
            return failed(WriteFailure::Step::KeepPrevious, error);
        } else if (errno != EEXIST) {
            return failed(WriteFailure::Step::KeepPrevious, errno);
        }
    }
    if (place.m_temporaryName.isEmpty())
        return failed(WriteFailure::Step::KeepPrevious, EEXIST);
    const QByteArray hidden = place.m_temporaryName;
    if (SystemCalls::retrying([&] { return ::renameat(folderFd, hidden.constData(), folderFd, name.constData()); })
        != 0)
        return failed(WriteFailure::Step::KeepPrevious, errno);
    // A renaming onto a name the file was given meanwhile leaves both
    // names: the hidden one goes then.
    struct stat left{};
    const bool stillThere = SystemCalls::retrying([&] {
        return ::fstatat(folderFd, hidden.constData(), &left, AT_SYMLINK_NOFOLLOW);
    }) == 0 && SystemCalls::sameFile(left, kept);
    if (stillThere)
        SystemCalls::retrying([&] { return ::unlinkat(folderFd, hidden.constData(), 0); });
    place.m_temporaryName.clear();
    place.syncFolder();
    place.cancel();
    return true;
}

void FileReplacement::syncFolder()
{
    const int folderFd = m_folderFd;
    if (!SystemCalls::syncFailed(SystemCalls::retrying([folderFd] { return ::fsync(folderFd); })))
        return;
    const int error = errno;
    std::fprintf(stderr,
                 "Tallivor: %s is saved, but its folder could not be synced (%s): it may not survive a power cut "
                 "now.\n",
                 (m_folder + '/' + m_fileName).constData(), qPrintable(SystemCalls::words(error)));
}

void FileReplacement::cancel()
{
    if (m_device.isOpen())
        m_device.close();
    if (!m_temporaryName.isEmpty() && m_folderFd >= 0)
        SystemCalls::retrying([this] { return ::unlinkat(m_folderFd, m_temporaryName.constData(), 0); });
    m_temporaryName.clear();
    m_file.release();
    if (m_folderFd >= 0)
        ::close(m_folderFd);
    m_folderFd = -1;
}
