// A failing disk for a child process, at the level of the system calls only:
// loaded with LD_PRELOAD, it stands between the program and fsync, fdatasync
// and the renaming calls. Everything above those calls is the real program.
//   TALLIVOR_SYNC_FAULT=eio   every fsync and fdatasync fails with EIO, as a
//                             disk that cannot keep the bytes does;
//   TALLIVOR_SYNC_LOG=FILE    each sync ("sync PATH") and each renaming
//                             ("rename TO", TO a whole path) is appended to
//                             FILE as a line, in the order they happen.
#include "ShimCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void log(const char *what, const char *path)
{
    const char *file = std::getenv("TALLIVOR_SYNC_LOG");
    if (!file || !*file)
        return;
    const int saved = errno;
    const int fd = ::open(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) {
        char line[4200];
        const int size = std::snprintf(line, sizeof line, "%s %s\n", what, path ? path : "?");
        if (size > 0)
            (void)!::write(fd, line, size_t(size) < sizeof line ? size_t(size) : sizeof line - 1);
        ::close(fd);
    }
    errno = saved;
}

void logDescriptor(const char *what, int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[4096];
    const ssize_t size = ::readlink(link, path, sizeof path - 1);
    path[size > 0 ? size : 0] = '\0';
    log(what, path);
}

bool syncFails()
{
    const char *fault = std::getenv("TALLIVOR_SYNC_FAULT");
    return fault && std::strcmp(fault, "eio") == 0;
}

// fsync and fdatasync alike: logged, then failed or passed on to the system.
int syncCall(const char *name, int fd)
{
    logDescriptor("sync", fd);
    if (syncFails()) {
        errno = EIO;
        return -1;
    }
    return shim::next<int (*)(int)>(name)(fd);
}

// A name relative to an open folder, as a whole path.
void logAt(const char *what, int folder, const char *name)
{
    if (folder == AT_FDCWD || !name || name[0] == '/') {
        log(what, name);
        return;
    }
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", folder);
    char path[4096];
    const ssize_t size = ::readlink(link, path, sizeof path - 1);
    path[size > 0 ? size : 0] = '\0';
    char whole[8192];
    std::snprintf(whole, sizeof whole, "%s/%s", path, name);
    log(what, whole);
}

} // namespace

extern "C" {

int fsync(int fd)
{
    return syncCall("fsync", fd);
}

int fdatasync(int fd)
{
    return syncCall("fdatasync", fd);
}

int rename(const char *from, const char *to)
{
    const int result = shim::next<int (*)(const char *, const char *)>("rename")(from, to);
    if (result == 0)
        log("rename", to);
    return result;
}

int renameat(int fromFolder, const char *from, int toFolder, const char *to)
{
    const int result =
        shim::next<int (*)(int, const char *, int, const char *)>("renameat")(fromFolder, from, toFolder, to);
    if (result == 0)
        logAt("rename", toFolder, to);
    return result;
}

int renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned flags)
{
    const int result = shim::next<int (*)(int, const char *, int, const char *, unsigned)>("renameat2")(
        fromFolder, from, toFolder, to, flags);
    if (result == 0)
        logAt("rename", toFolder, to);
    return result;
}

} // extern "C"
