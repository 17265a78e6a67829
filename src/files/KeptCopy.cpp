/*
 * Names, lists and clears the copies of a file's previous content that lie beside it or in the
 * user's state folder. Listing and removal both find the state folder's copies by the prefix from
 * statePrefix(), built from name, device and inode, so a copy there is matched only while the file
 * keeps all three. Removal looks in the state folder alone and leaves it to FileHold whether each
 * copy may go.
 */
#include "files/KeptCopy.h"

#include "files/FilePath.h"
#include "files/FileHold.h"
#include "files/FollowedPath.h"
#include "files/HiddenNames.h"
#include "files/SystemCalls.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The kept copies' names of the open folder whose names start so, as paths.
QStringList keptIn(const QByteArray &folder, const std::function<bool(const QByteArray &)> &matches)
{
    QStringList paths;
    const int folderFd =
        SystemCalls::retrying([&] { return ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    // An empty path, as stateFolder() gives when there is none, fails to open as well, so of()
    // passes it on untested.
    if (folderFd < 0)
        return paths;
    for (const QByteArray &name : HiddenNames::entries(folderFd, matches))
        paths << FilePath::fromNative(folder + '/' + name);
    ::close(folderFd);
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Whether an entry of the state folder is a kept copy under that prefix.
bool isStateName(const QByteArray &entry, const QByteArray &prefix)
{
    // The exact length keeps out longer names that merely start the same; the six characters
    // themselves are not checked.
    return entry.size() == prefix.size() + 6 && entry.startsWith(prefix);
}

} // namespace

namespace KeptCopy {

QByteArray stateFolder()
{
    // Without one, kept copies stay beside their files, or are not made.
    const QString state =
        FilePath::userFolderOrSaid("XDG_STATE_HOME", QStringLiteral(".local/state"), "no state folder");
    if (state.isEmpty())
        return QByteArray();
    return FilePath::toNative(FilePath::joined(state, QStringLiteral("tallivor")));
}

QByteArray statePrefix(const QByteArray &fileName, dev_t device, ino_t inode)
{
    // Device and inode go into the mark, not the name, so cutting a long name leaves them whole.
    // For "notes.txt" on device 5, inode 77, the result is "notes.txt.5-77.tallivor-kept-".
    const QByteArray identity =
        '.' + QByteArray::number(quint64(device)) + '-' + QByteArray::number(quint64(inode)) + ".tallivor-kept-";
    // Seen among the state folder's own files: not hidden.
    return HiddenNames::prefixOf(fileName, identity).mid(1);
}

QStringList of(const QString &path)
{
    QByteArray file;
    int error = 0;
    if (!FollowedPath::replacedFile(FollowedPath::absolute(path), &file, &error))
        return {};
    struct stat status{};
    if (SystemCalls::retrying([&] { return ::stat(file.constData(), &status); }) != 0)
        return {};
    const qsizetype slash = file.lastIndexOf('/');
    // For "/notes.txt" the slash is at 0 and left(0) would be empty, so the root is given by hand.
    const QByteArray folder = slash == 0 ? QByteArray("/") : file.left(slash);
    const QByteArray name = file.mid(slash + 1);
    QStringList kept = keptIn(folder, [&](const QByteArray &entry) { return HiddenNames::isKeptName(entry, name); });
    const QByteArray prefix = statePrefix(name, status.st_dev, status.st_ino);
    kept += keptIn(stateFolder(), [&](const QByteArray &entry) { return isStateName(entry, prefix); });
    return kept;
}

void removeUnheld(const QByteArray &fileName, dev_t device, ino_t inode)
{
    const QByteArray folder = stateFolder();
    if (folder.isEmpty())
        return;
    const int folderFd =
        SystemCalls::retrying([&] { return ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (folderFd < 0)
        return;
    const QByteArray prefix = statePrefix(fileName, device, inode);
    for (const QByteArray &name :
         HiddenNames::entries(folderFd, [&](const QByteArray &entry) { return isStateName(entry, prefix); }))
        FileHold::removeIfUnheld(folderFd, name.constData());
    ::close(folderFd);
}

} // namespace KeptCopy
