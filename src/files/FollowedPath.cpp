#include "files/FollowedPath.h"

#include "files/FilePath.h"
#include "files/SystemCalls.h"

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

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

} // namespace

namespace FollowedPath {

QByteArray absolute(const QString &path)
{
    // Without a working folder (it was removed), a relative path stays so:
    // the kernel finds nothing there, and says so.
    const QString folder = path.startsWith(u'/') ? QString() : FilePath::workingFolder();
    return FilePath::toNative(folder.isEmpty() ? path : FilePath::joined(folder, path));
}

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

} // namespace FollowedPath
