#include "files/FileReplacement.h"

#include "files/FollowedPath.h"
#include "files/HiddenNames.h"
#include "files/SystemCalls.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A second name is made as a new file is put in place: under a hidden name
// of the save's own first, then renamed over the path, and the folder
// synced.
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
    if (!FollowedPath::replacedFile(FollowedPath::absolute(existing), &source, &error))
        return failed(WriteFailure::Step::ReadPrevious, error);
    struct stat kept{};
    const auto lookAtSource = [&] { return SystemCalls::retrying([&] { return ::stat(source.constData(), &kept); }); };
    if (lookAtSource() != 0)
        return failed(WriteFailure::Step::ReadPrevious, errno);
    if (!S_ISREG(kept.st_mode))
        return failed(WriteFailure::Step::ReadPrevious, EINVAL);
    if (!place.openFolder())
        return failed(WriteFailure::Step::KeepPrevious, place.m_failure.error);
    const QByteArray &name = place.m_fileName;
    const int folderFd = place.m_folderFd;
    // Already a name of that very file (a save stopped once it had made
    // it): a renaming of one of its names over another would do nothing.
    struct stat there{};
    if (SystemCalls::retrying([&] { return ::fstatat(folderFd, name.constData(), &there, AT_SYMLINK_NOFOLLOW); }) == 0
        && SystemCalls::sameFile(there, kept)) {
        place.removeLeftovers();
        place.cancel();
        return true;
    }
    const QByteArray prefix = HiddenNames::temporaryPrefix(name);
    for (int attempt = 0; attempt < 100 && place.m_temporaryName.isEmpty(); ++attempt) {
        const QByteArray hidden = HiddenNames::drawn(prefix);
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
    place.removeLeftovers();
    place.cancel();
    return true;
}
