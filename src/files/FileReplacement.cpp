#include "files/FileReplacement.h"

#include "files/FilePath.h"
#include "files/FilePermissions.h"
#include "files/FollowedPath.h"
#include "files/HiddenNames.h"
#include "files/InPlaceWrite.h"
#include "files/KeptCopy.h"
#include "files/SystemCalls.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder that refuses a new file of the maker's: a file in it may still
// be written in place.
bool refusedByTheFolder(int error)
{
    return error == EACCES || error == EPERM;
}

} // namespace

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
            return fail(WriteFailure::Step::ReadPermissions, error);
    } else if (replacing && S_ISREG(existing.st_mode)) {
        permissions = FilePermissions::ofPath(m_folder + '/' + m_fileName, existing, &error);
        if (!permissions)
            return fail(WriteFailure::Step::ReadPermissions, error);
        m_makerOwnsFile = existing.st_uid == ::geteuid();
        m_replaced = existing;
    }
    if (!makeFile(permissions ? &*permissions : nullptr, replacing, source))
        return false;
    if (!m_device.openOn(m_file.descriptor()))
        return fail(WriteFailure::Step::Create, EBADF);
    return true;
}

bool FileReplacement::openFolder()
{
    const QByteArray named = FollowedPath::absolute(m_path);
    QByteArray target = named;
    int error = 0;
    if (m_links == Links::Followed && !FollowedPath::replacedFile(named, &target, &error))
        return fail(WriteFailure::Step::LookUp, error);
    const qsizetype slash = target.lastIndexOf('/');
    m_folder = slash == 0 ? QByteArray("/") : target.left(slash);
    m_fileName = target.mid(slash + 1);
    m_folderFd = SystemCalls::retrying([this] { return ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (m_folderFd < 0)
        return fail(WriteFailure::Step::Folder, errno);
    return true;
}

// The new file, unnamed where the file system allows, locked at once;
// with the permissions given, when there are any. A file that replaces another
// is made open to its owner alone until then. Where the old owner and group
// cannot be given, the file stays so: it only stages a write in place (or,
// for a copy, names them in its access list). Where the folder takes no new
// file of the maker's, a file there that the maker may write is written in
// place, its content staged in memory.
bool FileReplacement::makeFile(const FilePermissions *permissions, bool replacing, int source)
{
    const int mode = permissions || replacing ? 0600 : 0666;
    int error = 0;
    if (!makeInFolder(mode, &error)) {
        const bool inPlace = refusedByTheFolder(error) && permissions && source < 0 && m_links == Links::Followed;
        if (!inPlace || !stageInMemory())
            return fail(WriteFailure::Step::Create, error);
        m_inPlace = true;
        m_folderRefusal = error;
        return true;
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

// Where the file system makes no unnamed file: a hidden name of the save's
// own, created only if new, and locked before anything is written.
bool FileReplacement::makeInFolder(int mode, int *error)
{
    const int fd = SystemCalls::retrying([&] { return ::openat(m_folderFd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode); });
    if (fd >= 0) {
        m_file = FileHold::adopt(fd, FileHold::lockWithoutWaiting(fd));
        return true;
    }
    QByteArray name;
    int lockError = 0;
    const int named = HiddenNames::makeHidden(m_folderFd, HiddenNames::temporaryPrefix(m_fileName), mode, &name,
                                              &lockError, error);
    if (named < 0)
        return false;
    m_file = FileHold::adopt(named, lockError);
    m_temporaryName = name;
    return true;
}

// A file of no folder: nothing is left of it however the save ends, and a
// size limit meets it as it would a file on the disk.
bool FileReplacement::stageInMemory()
{
    const int fd = SystemCalls::retrying([] { return ::memfd_create("tallivor-save", MFD_CLOEXEC); });
    if (fd < 0)
        return false;
    m_file = FileHold::adopt(fd, FileHold::lockWithoutWaiting(fd));
    return true;
}

// Once the new content is whole at the path: until then, a kept copy may be
// the only whole content there is.
void FileReplacement::removeLeftovers()
{
    const uid_t maker = ::geteuid();
    const auto isLeftover = [&](const QByteArray &name) {
        if (name == m_temporaryName)
            return false;
        if (HiddenNames::isTemporaryName(name, m_fileName))
            return true;
        if (!m_makerOwnsFile || !HiddenNames::isKeptName(name, m_fileName))
            return false;
        // Only another user's: the owner's own are the owner's to remove.
        struct stat kept{};
        return SystemCalls::retrying([&] {
                   return ::fstatat(m_folderFd, name.constData(), &kept, AT_SYMLINK_NOFOLLOW);
               }) == 0
            && kept.st_uid != maker;
    };
    for (const QByteArray &name : HiddenNames::entries(m_folderFd, isLeftover))
        FileHold::removeIfUnheld(m_folderFd, name.constData());
    // The maker's own copies of that file in the state folder, where nobody
    // else may see them.
    if (m_replaced.st_mode != 0)
        KeptCopy::removeUnheld(m_fileName, m_replaced.st_dev, m_replaced.st_ino);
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
    if (!HiddenNames::linkUnnamed(m_file.descriptor(), m_folderFd, HiddenNames::temporaryPrefix(m_fileName),
                                  &m_temporaryName, &error))
        return fail(WriteFailure::Step::Name, error);
    return true;
}

FileWriter::Outcome FileReplacement::checkTarget(const WriteTarget &target)
{
    const QByteArray targetPath = m_folder + '/' + m_fileName;
    switch (target.rule) {
    case WriteTarget::Rule::Anything:
        break;
    case WriteTarget::Rule::NotHeldElsewhere:
        if (FileHold::isHeldElsewhere(FilePath::fromNative(targetPath), target.own))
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
    const auto replaced = FileIdentity::ofPath(FilePath::fromNative(targetPath));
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
    removeLeftovers();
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
    WriteFailure refused;
    if (!file.open(&refused)) {
        // Removed since it was looked at: nothing is left whose rights
        // must be kept, and the new file, its maker's alone, takes its
        // place as for any file that is not there; where the content is
        // staged in memory, the folder refused it a file of its own.
        if (refused.step == WriteFailure::Step::ExistingFile && refused.error == ENOENT) {
            if (m_folderRefusal != 0) {
                fail(WriteFailure::Step::Create, m_folderRefusal);
                return Outcome::Failed;
            }
            m_inPlace = false;
            if (!syncContent())
                return Outcome::Failed;
            return renameOver(target);
        }
        fail(refused.step, refused.error);
        return Outcome::Failed;
    }
    const Outcome verdict = checkTarget(target);
    if (verdict != Outcome::Written) {
        cancel();
        return verdict;
    }
    const auto opened = FileIdentity::ofDescriptor(file.descriptor());
    int lookUpError = 0;
    const auto named = FileIdentity::ofPath(FilePath::fromNative(m_folder + '/' + m_fileName), &lookUpError);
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
    removeLeftovers();
    cancel();
    m_failure = WriteFailure();
    return Outcome::Written;
}

void FileReplacement::syncFolder()
{
    if (SystemCalls::folderSynced(m_folderFd))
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
