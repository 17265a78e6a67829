/*
 * Makes, recognises and lists the hidden names that stand beside a file: a dot, the file's name
 * (cut if too long), a mark and six random letters or digits. Making and recognising build the
 * prefix with the same function, so a shortened name is still matched to its file. The three
 * functions that put a file under such a name draw a candidate, try it, and draw again when it is
 * taken, giving up with EEXIST after kAttempts draws. They work relative to an open folder
 * descriptor, which stays the caller's.
 */
#include "files/HiddenNames.h"

#include "files/FileHold.h"
#include "files/SystemCalls.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The longest name of a file that most file systems take.
constexpr qsizetype kLongestFileName = 255;
constexpr int kRandomLetters = 6;
constexpr char kTemporaryMark[] = ".tallivor-";
constexpr char kKeptMark[] = ".tallivor-kept-";
constexpr int kAttempts = 100;

bool isLetterOrDigit(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The exact length keeps the two kinds apart: ".a.tallivor-kept-Ab12Cd" starts with the temporary
// prefix of "a", but eleven characters follow it, not six.
bool isPrefixAndLetters(const QByteArray &entry, const QByteArray &prefix)
{
    if (entry.size() != prefix.size() + kRandomLetters || !entry.startsWith(prefix))
        return false;
    return std::all_of(entry.cbegin() + prefix.size(), entry.cend(), isLetterOrDigit);
}

} // namespace

namespace HiddenNames {

QByteArray prefixOf(const QByteArray &fileName, const QByteArray &mark)
{
    // Leaves room for the leading dot, the mark and the random letters: with the ten-byte
    // temporary mark, 255 - 1 - 10 - 6 = 238 bytes of the file's name.
    const qsizetype room = kLongestFileName - 1 - mark.size() - kRandomLetters;
    // The byte at `kept` is the first one dropped. With 238 bytes of room and a longer name of
    // three-byte characters, byte 238 is a continuation byte, so the cut moves back to 237, after
    // 79 whole characters.
    qsizetype kept = std::min(fileName.size(), room);
    // Never half a character: UTF-8 continuation bytes are 10xxxxxx.
    while (kept > 0 && kept < fileName.size() && (uchar(fileName.at(kept)) & 0xC0) == 0x80)
        --kept;
    return '.' + fileName.left(kept) + mark;
}

QByteArray temporaryPrefix(const QByteArray &fileName)
{
    return prefixOf(fileName, kTemporaryMark);
}

QByteArray keptPrefix(const QByteArray &fileName)
{
    return prefixOf(fileName, kKeptMark);
}

bool isTemporaryName(const QByteArray &entry, const QByteArray &fileName)
{
    return isPrefixAndLetters(entry, temporaryPrefix(fileName));
}

bool isKeptName(const QByteArray &entry, const QByteArray &fileName)
{
    return isPrefixAndLetters(entry, keptPrefix(fileName));
}

QByteArray drawn(const QByteArray &prefix)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray text(kRandomLetters, 'x');
    // The array's size counts its closing zero byte, hence the - 1; bounded() excludes its upper
    // limit.
    for (char &c : text)
        c = letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return prefix + text;
}

// Returns an open descriptor that the caller must close, or -1 with *error. A lock that fails for
// another reason than being held elsewhere does not reject the file: its error goes to *lockError
// and the file is used unlocked.
int makeHidden(int folderFd, const QByteArray &prefix, int mode, QByteArray *name, int *lockError, int *error)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QByteArray candidate = drawn(prefix);
        const int fd = SystemCalls::retrying([&] {
            return ::openat(folderFd, candidate.constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, mode);
        });
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            *error = errno;
            return -1;
        }
        // A leftover's removal that locked the name first wins: another
        // name then.
        const int locked = FileHold::lockWithoutWaiting(fd);
        // Between creation and lock, a removal may have deleted the name. The lock would then be
        // on a file without a name, so the name and the descriptor must still lead to the same
        // inode.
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

// Gives a file made without a name its first one. linkat() never replaces an existing name, so a
// taken candidate shows as EEXIST; the descriptor stays open throughout.
bool linkUnnamed(int fd, int folderFd, const QByteArray &prefix, QByteArray *name, int *error)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QByteArray candidate = drawn(prefix);
        int result = SystemCalls::retrying([&] {
            return ::linkat(AT_FDCWD, self.constData(), folderFd, candidate.constData(), AT_SYMLINK_FOLLOW);
        });
        // ENOENT can mean that /proc is not mounted; the descriptor is then linked directly, which
        // kernels may restrict to privileged processes. The errno tested further down is that of
        // the last call made.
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

// Moves `staged` to a fresh hidden name in the same folder without replacing what is there. On
// failure the file keeps its staged name.
bool renameUnique(int folderFd, const QByteArray &staged, const QByteArray &prefix, QByteArray *name, int *error)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QByteArray candidate = drawn(prefix);
        int result = SystemCalls::retrying([&] {
            return ::renameat2(folderFd, staged.constData(), folderFd, candidate.constData(), RENAME_NOREPLACE);
        });
        if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system that cannot refuse to replace: a name that
            // nothing has.
            struct stat there{};
            if (SystemCalls::retrying([&] {
                    return ::fstatat(folderFd, candidate.constData(), &there, AT_SYMLINK_NOFOLLOW);
                }) == 0)
                continue;
            result = SystemCalls::retrying(
                [&] { return ::renameat(folderFd, staged.constData(), folderFd, candidate.constData()); });
        }
        // Reached from either way of renaming; only EEXIST leads to another draw.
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

std::vector<QByteArray> entries(int folderFd, const std::function<bool(const QByteArray &)> &matches)
{
    std::vector<QByteArray> found;
    // closedir() also closes the descriptor given to fdopendir(), so a duplicate is handed over.
    // The duplicate shares its read position with folderFd, so the listing is rewound first, or a
    // second call could start at the end.
    const int listed = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    if (listed < 0)
        return found;
    DIR *folder = ::fdopendir(listed);
    if (!folder) {
        ::close(listed);
        return found;
    }
    ::rewinddir(folder);
    while (const dirent *entry = ::readdir(folder)) {
        // Copied, since the next readdir() may overwrite the entry. `matches` is also shown "."
        // and "..".
        const QByteArray name(entry->d_name);
        if (matches(name))
            found.push_back(name);
    }
    ::closedir(folder);
    // A folder that cannot be listed gives the same empty result as one without matches.
    return found;
}

} // namespace HiddenNames
