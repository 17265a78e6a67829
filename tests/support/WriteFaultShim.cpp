// A disk that refuses one step of a write, at the level of the system calls:
// loaded with LD_PRELOAD (into the program, or into a test program that
// writes its files itself), it makes one chosen call fail with a chosen
// errno on the files whose whole path holds a chosen text. Everything above
// those calls is the real program.
//   TALLIVOR_WRITE_FAULT="CALL ERRNO TEXT", read at every call, so that a
//   test can arm and disarm it (setenv) as it goes. CALL is one of:
//     create        making a file (O_CREAT or O_TMPFILE) in a folder;
//     access        asking whether a file may be written (access W_OK);
//     write         writing to a file;
//     read          reading from a file;
//     rename        renaming over a path;
//     link          giving a file another name;
//     sync-folder   syncing a folder (fsync of a directory);
//     lock          locking a file (flock), as on a file system without
//                   locks (37: ENOLCK).
//   ERRNO is a number (28: ENOSPC, 30: EROFS, 13: EACCES, 5: EIO). Several
//   faults are separated by '|'.
// Without the variable every call goes straight to the system.
#include "ShimCalls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The errno with which CALL fails on this path, or 0.
int faultFor(const char *call, const char *path)
{
    const char *faults = std::getenv("TALLIVOR_WRITE_FAULT");
    if (!faults || !path)
        return 0;
    const size_t callLength = std::strlen(call);
    for (const char *fault = faults; fault && *fault;) {
        const char *end = std::strchr(fault, '|');
        const size_t length = end ? size_t(end - fault) : std::strlen(fault);
        char entry[4096];
        std::snprintf(entry, sizeof entry, "%.*s", int(length), fault);
        char *rest = nullptr;
        if (std::strncmp(entry, call, callLength) == 0 && entry[callLength] == ' ') {
            const long error = std::strtol(entry + callLength + 1, &rest, 10);
            if (rest && *rest == ' ' && error > 0 && std::strstr(path, rest + 1))
                return int(error);
        }
        fault = end ? end + 1 : nullptr;
    }
    return 0;
}

// The path of an open descriptor ("" when unknown).
void pathOf(int fd, char *path, size_t size)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = ::readlink(link, path, size - 1);
    path[length > 0 ? length : 0] = '\0';
}

// A name relative to an open folder, as a whole path.
void pathAt(int folder, const char *name, char *path, size_t size)
{
    if (folder == AT_FDCWD || !name || name[0] == '/') {
        std::snprintf(path, size, "%s", name ? name : "");
        return;
    }
    char base[4096];
    pathOf(folder, base, sizeof base);
    std::snprintf(path, size, "%s/%s", base, name);
}

int failWith(int error)
{
    errno = error;
    return -1;
}

int beforeOpen(int folder, const char *name, int flags)
{
    if (!(flags & O_CREAT) && (flags & O_TMPFILE) != O_TMPFILE)
        return 0;
    if (!std::getenv("TALLIVOR_WRITE_FAULT"))
        return 0;
    const int saved = errno;
    char path[8192];
    pathAt(folder, name, path, sizeof path);
    errno = saved;
    return faultFor("create", path);
}

int faultOnDescriptor(const char *call, int fd)
{
    if (!std::getenv("TALLIVOR_WRITE_FAULT"))
        return 0;
    const int saved = errno;
    char path[4096];
    pathOf(fd, path, sizeof path);
    errno = saved;
    return faultFor(call, path);
}

int faultAt(const char *call, int folder, const char *name)
{
    if (!std::getenv("TALLIVOR_WRITE_FAULT"))
        return 0;
    char path[8192];
    pathAt(folder, name, path, sizeof path);
    return faultFor(call, path);
}

} // namespace

TALLIVOR_SHIM_OPENS(beforeOpen)

// Tells a test program that finds it that the shim is loaded.
extern "C" {
int tallivor_write_fault_shim = 1;
}

extern "C" {

ssize_t write(int fd, const void *data, size_t size)
{
    if (const int error = faultOnDescriptor("write", fd))
        return failWith(error);
    return shim::next<ssize_t (*)(int, const void *, size_t)>("write")(fd, data, size);
}

ssize_t read(int fd, void *data, size_t size)
{
    if (const int error = faultOnDescriptor("read", fd))
        return failWith(error);
    return shim::next<ssize_t (*)(int, void *, size_t)>("read")(fd, data, size);
}

int fsync(int fd)
{
    struct stat status{};
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        if (const int error = faultOnDescriptor("sync-folder", fd))
            return failWith(error);
    }
    return shim::next<int (*)(int)>("fsync")(fd);
}

int flock(int fd, int operation)
{
    if (const int error = faultOnDescriptor("lock", fd))
        return failWith(error);
    return shim::next<int (*)(int, int)>("flock")(fd, operation);
}

int faccessat(int folder, const char *name, int mode, int flags)
{
    if (mode & W_OK) {
        if (const int error = faultAt("access", folder, name))
            return failWith(error);
    }
    return shim::next<int (*)(int, const char *, int, int)>("faccessat")(folder, name, mode, flags);
}

int renameat(int fromFolder, const char *from, int toFolder, const char *to)
{
    if (const int error = faultAt("rename", toFolder, to))
        return failWith(error);
    return shim::next<int (*)(int, const char *, int, const char *)>("renameat")(fromFolder, from, toFolder, to);
}

int rename(const char *from, const char *to)
{
    if (const int error = faultAt("rename", AT_FDCWD, to))
        return failWith(error);
    return shim::next<int (*)(const char *, const char *)>("rename")(from, to);
}

int linkat(int fromFolder, const char *from, int toFolder, const char *to, int flags)
{
    if (const int error = faultAt("link", toFolder, to))
        return failWith(error);
    return shim::next<int (*)(int, const char *, int, const char *, int)>("linkat")(fromFolder, from, toFolder, to,
                                                                                    flags);
}

} // extern "C"
