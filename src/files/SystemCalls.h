#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The few ways the program calls the system that every file and socket
// routine shares, written once.
namespace SystemCalls {

// The system's own words for an errno value, for a line of diagnostics.
QString words(int error);

// Calls `call` again for as long as a signal interrupts it (-1 and EINTR).
// File systems such as NFS and FUSE interrupt calls that a local disk never
// does: every call of the write path goes through here, so that a signal is
// never reported as a failed save. All but close(), which Linux has done
// whatever it says: closing again could close a descriptor opened since.
template <typename Call>
auto retrying(Call call)
{
    for (;;) {
        const auto result = call();
        if (!(result == -1 && errno == EINTR))
            return result;
    }
}

// Whether a sync's result (fsync, fdatasync) leaves the bytes possibly off
// the disk. A file system that cannot sync at all says EINVAL: there is
// nothing more to wait for there.
inline bool syncFailed(int result)
{
    return result != 0 && errno != EINVAL;
}

// Syncs a folder's names (after a file is made, renamed or removed in it):
// false, errno set, where they may be off the disk.
inline bool folderSynced(int folderFd)
{
    return !syncFailed(retrying([folderFd] { return ::fsync(folderFd); }));
}

// Whether two states name one file: the same device and inode, whatever
// became of its content.
inline bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens the plain file at the path (relative to folderFd), close on exec,
// without waiting on the way: a FIFO would wait for a writer and a device
// may never end, so anything but a plain file is refused (EISDIR for a
// folder, EINVAL for the rest) whatever was swapped in before the opening.
// `extra` adds flags (O_NOFOLLOW). -1 and *error set when refused.
int openPlainFile(const QByteArray &path, int access, int *error, int folderFd = AT_FDCWD, int extra = 0);
// The same for reading through a QFile, which then owns the descriptor.
// Testing the path first and opening it after would wait for ever on a
// FIFO put there in between.
bool openPlainFileForReading(QFile &file, const QString &path, int *error);

// Makes the folder at that path (bytes, as the kernel names it) and those
// missing above it, as the user's umask allows; false, errno set, where
// one could not be made (or something else than a folder is there).
bool makeFolders(const QByteArray &path);

} // namespace SystemCalls
