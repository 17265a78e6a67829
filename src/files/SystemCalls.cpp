/*
 * Opens regular files and makes folder chains through calls repeated by retrying(), reporting
 * failures as error numbers that words() turns into text. The openers hand the number back through
 * *error, while makeFolders() leaves it in errno.
 */
#include "files/SystemCalls.h"

#include "files/FilePath.h"

#include <cstring>

#include <unistd.h>

namespace SystemCalls {

QString words(int error)
{
    return QString::fromUtf8(std::strerror(error));
}

int openPlainFile(const QByteArray &path, int access, int *error, int folderFd, int extra)
{
    // The type is known only after the open, and without O_NONBLOCK opening a FIFO to read would
    // wait for a writer.
    const int fd = retrying(
        [&] { return ::openat(folderFd, path.constData(), access | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | extra); });
    if (fd < 0) {
        *error = errno;
        return -1;
    }
    struct stat status{};
    if (retrying([&] { return ::fstat(fd, &status); }) != 0) {
        *error = errno;
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(status.st_mode)) {
        *error = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return -1;
    }
    // Reads and writes wait for the disk as any others do.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool openPlainFileForReading(QFile &file, const QString &path, int *error)
{
    const int fd = path.isEmpty() ? -1 : openPlainFile(FilePath::toNative(path), O_RDONLY, error);
    if (fd < 0) {
        if (path.isEmpty())
            *error = ENOENT;
        return false;
    }
    // Once this succeeds the descriptor is the QFile's to close; until then it must be closed
    // here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        *error = EBADF;
        return false;
    }
    return true;
}

bool makeFolders(const QByteArray &path)
{
    if (path.isEmpty()) {
        errno = ENOENT;
        return false;
    }
    struct stat status{};
    if (retrying([&] { return ::stat(path.constData(), &status); }) == 0) {
        if (S_ISDIR(status.st_mode))
            return true;
        errno = ENOTDIR;
        return false;
    }
    if (errno != ENOENT)
        return false;
    const qsizetype slash = path.lastIndexOf('/');
    // Parents come first: for "/a/b/c" with only "/a" there, the calls go down to "/a", then make
    // "/a/b" and "/a/b/c". A slash at 0 or none at all ends the descent.
    if (slash > 0 && !makeFolders(path.left(slash)))
        return false;
    // Made meanwhile by another is as good.
    return retrying([&] { return ::mkdir(path.constData(), 0777); }) == 0 || errno == EEXIST;
}

} // namespace SystemCalls
