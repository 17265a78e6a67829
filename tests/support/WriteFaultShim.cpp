// A disk that refuses one step of a write, at the level of the system calls:
// loaded with LD_PRELOAD (into the program, or into a test program that
// writes its files itself), it makes one chosen call fail with a chosen
// errno on the files whose whole path holds a chosen text. Everything above
// those calls is the real program.
//   TALLIVOR_WRITE_FAULT="CALL ERRNO TEXT", read at every call, so that a
//   test can arm and disarm it (setenv) as it goes. CALL is one of:
//     create        making a file (O_CREAT or O_TMPFILE) in a folder;
//     tmpfile       making an unnamed file (O_TMPFILE) in a folder, as a
//                   file system without them refuses (95: EOPNOTSUPP);
//     access        asking whether a file may be written (access W_OK);
//     chmod         giving an open file its mode (fchmod);
//     chown         giving an open file its owners (fchown);
//     write         writing to a file;
//     read          reading from a file;
//     sync          syncing a file's bytes (fsync or fdatasync of a file);
//     rename        renaming over a path;
//     link          giving a file another name (either name's path);
//     sync-folder   syncing a folder (fsync of a directory);
//     lock          locking a file (flock), as on a file system without
//                   locks (37: ENOLCK);
//     stat          looking at a path, links followed (stat, statx
//                   without AT_SYMLINK_NOFOLLOW, and access F_OK: the ways
//                   QFileInfo looks);
//     lstat         looking at a path itself (lstat, and statx with
//                   AT_SYMLINK_NOFOLLOW);
//     fstat         looking at an open file;
//     fstatat       looking at a name in an open folder;
//     readlink      reading where a link leads;
//     getxattr      listing or reading a file's extended attributes;
//     listxattr     listing them alone (a file system that lists none, but
//                   gives one asked by its name);
//     getacl        reading its access list (system.posix_acl_*) alone;
//     setxattr      setting or removing one, but for an access list;
//     setacl        setting or removing an access list (system.posix_acl_*),
//                   as a file system without ACLs refuses (95: EOPNOTSUPP);
//     allocate      reserving a file's blocks (fallocate).
//   ERRNO is a number (28: ENOSPC, 30: EROFS, 13: EACCES, 5: EIO, 4: EINTR),
//   optionally followed by *N: the call then fails N times on those files
//   and goes to the system after (a signal that interrupts a call N times;
//   the count starts again whenever the variable changes). Several faults
//   are separated by '|'. tallivor_write_faults_given counts the failures
//   given since the shim was loaded.
// Without the variable every call goes straight to the system.
//   TALLIVOR_WRITE_RECORD="FILE TEXT": each change of who may use a file
//   whose path holds TEXT (fchown, fchmod, fsetxattr, fremovexattr) appends
//   two lines to FILE, the file's state before the call and after it:
//   "CALL before|after MODE list|none", MODE in octal, list when the file
//   has an access list.
#include "ShimCalls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

extern "C" {
std::atomic<int> tallivor_write_faults_given{0};
}

namespace {

constexpr int kMostFaults = 32;

// How often each fault of the variable's value has failed a call: counted
// for the faults given a number of times (*N).
std::mutex g_countsLock;
char g_countedValue[8192];
int g_counts[kMostFaults];

// Whether fault number `index` of `faults` may fail one more call (and
// counts it when so).
bool takeOne(const char *faults, int index, long times)
{
    const std::lock_guard<std::mutex> lock(g_countsLock);
    if (std::strncmp(g_countedValue, faults, sizeof g_countedValue) != 0) {
        std::snprintf(g_countedValue, sizeof g_countedValue, "%s", faults);
        std::memset(g_counts, 0, sizeof g_counts);
    }
    if (times > 0) {
        if (index >= kMostFaults || g_counts[index] >= times)
            return false;
        ++g_counts[index];
    }
    return true;
}

// The errno with which CALL fails on this path, or 0.
int faultFor(const char *call, const char *path)
{
    const char *faults = std::getenv("TALLIVOR_WRITE_FAULT");
    if (!faults || !path)
        return 0;
    const size_t callLength = std::strlen(call);
    int index = 0;
    for (const char *fault = faults; fault && *fault; ++index) {
        const char *end = std::strchr(fault, '|');
        const size_t length = end ? size_t(end - fault) : std::strlen(fault);
        char entry[4096];
        std::snprintf(entry, sizeof entry, "%.*s", int(length), fault);
        char *rest = nullptr;
        if (std::strncmp(entry, call, callLength) == 0 && entry[callLength] == ' ') {
            const long error = std::strtol(entry + callLength + 1, &rest, 10);
            long times = 0;
            if (rest && *rest == '*')
                times = std::strtol(rest + 1, &rest, 10);
            if (rest && *rest == ' ' && error > 0 && std::strstr(path, rest + 1) && takeOne(faults, index, times)) {
                ++tallivor_write_faults_given;
                return int(error);
            }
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
    // The system's own: the shim's readlink below would look for faults.
    const ssize_t length = shim::next<ssize_t (*)(const char *, char *, size_t)>("readlink")(link, path, size - 1);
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

// Whether the attribute is an access list.
bool isAccessList(const char *name)
{
    return name && std::strncmp(name, "system.posix_acl_", 17) == 0;
}

int failWith(int error)
{
    errno = error;
    return -1;
}

int beforeOpen(int folder, const char *name, int flags)
{
    const bool unnamed = (flags & O_TMPFILE) == O_TMPFILE;
    if (!(flags & O_CREAT) && !unnamed)
        return 0;
    if (!std::getenv("TALLIVOR_WRITE_FAULT"))
        return 0;
    const int saved = errno;
    char path[8192];
    pathAt(folder, name, path, sizeof path);
    errno = saved;
    if (unnamed) {
        if (const int error = faultFor("tmpfile", path))
            return error;
    }
    return faultFor("create", path);
}

// Appends the state of the open file to the record, when it is one of the
// files recorded.
void record(const char *call, const char *when, int fd)
{
    const char *setting = std::getenv("TALLIVOR_WRITE_RECORD");
    const char *space = setting ? std::strchr(setting, ' ') : nullptr;
    if (!space)
        return;
    const int saved = errno;
    char path[4096];
    pathOf(fd, path, sizeof path);
    if (std::strstr(path, space + 1)) {
        struct stat status{};
        shim::next<int (*)(int, struct stat *)>("fstat")(fd, &status);
        char list[8];
        const bool listed = shim::next<ssize_t (*)(int, const char *, void *, size_t)>("fgetxattr")(
                                fd, "system.posix_acl_access", list, 0)
            > 0;
        char file[4096];
        std::snprintf(file, sizeof file, "%.*s", int(space - setting), setting);
        const int out = shim::next<int (*)(const char *, int, ...)>("open")(
            file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (out >= 0) {
            char line[256];
            const int length = std::snprintf(line, sizeof line, "%s %s %o %s\n", call, when,
                                             unsigned(status.st_mode & 07777), listed ? "list" : "none");
            shim::next<ssize_t (*)(int, const void *, size_t)>("write")(out, line, size_t(length));
            ::close(out);
        }
    }
    errno = saved;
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

// A path that names the open file itself (AT_EMPTY_PATH).
bool isEmpty(const char *path)
{
    return !path || !*path;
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
    if (shim::next<int (*)(int, struct stat *)>("fstat")(fd, &status) == 0) {
        if (const int error = faultOnDescriptor(S_ISDIR(status.st_mode) ? "sync-folder" : "sync", fd))
            return failWith(error);
    }
    return shim::next<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd)
{
    if (const int error = faultOnDescriptor("sync", fd))
        return failWith(error);
    return shim::next<int (*)(int)>("fdatasync")(fd);
}

int fchmod(int fd, mode_t mode)
{
    if (const int error = faultOnDescriptor("chmod", fd))
        return failWith(error);
    record("fchmod", "before", fd);
    const int result = shim::next<int (*)(int, mode_t)>("fchmod")(fd, mode);
    record("fchmod", "after", fd);
    return result;
}

int fchown(int fd, uid_t owner, gid_t group)
{
    if (const int error = faultOnDescriptor("chown", fd))
        return failWith(error);
    record("fchown", "before", fd);
    const int result = shim::next<int (*)(int, uid_t, gid_t)>("fchown")(fd, owner, group);
    record("fchown", "after", fd);
    return result;
}

int fallocate(int fd, int mode, off_t offset, off_t length)
{
    if (const int error = faultOnDescriptor("allocate", fd))
        return failWith(error);
    return shim::next<int (*)(int, int, off_t, off_t)>("fallocate")(fd, mode, offset, length);
}

int fallocate64(int fd, int mode, off64_t offset, off64_t length)
{
    if (const int error = faultOnDescriptor("allocate", fd))
        return failWith(error);
    return shim::next<int (*)(int, int, off64_t, off64_t)>("fallocate64")(fd, mode, offset, length);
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

int access(const char *path, int mode)
{
    const char *call = mode == F_OK ? "stat" : (mode & W_OK) ? "access" : nullptr;
    if (const int error = call ? faultAt(call, AT_FDCWD, path) : 0)
        return failWith(error);
    return shim::next<int (*)(const char *, int)>("access")(path, mode);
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
    // The file named: a path that has one (not an open file's "" nor its
    // place in /proc, which name no file of the test's).
    if (*from && std::strncmp(from, "/proc/", 6) != 0) {
        if (const int error = faultAt("link", fromFolder, from))
            return failWith(error);
    }
    return shim::next<int (*)(int, const char *, int, const char *, int)>("linkat")(fromFolder, from, toFolder, to,
                                                                                    flags);
}

// Looks, each variant under its own name: the program calls stat, Qt calls
// stat64 and statx.
#define TALLIVOR_SHIM_STAT(name, call, Status)                                                             \
    int name(const char *path, Status *status)                                                             \
    {                                                                                                      \
        if (const int error = faultAt(call, AT_FDCWD, path))                                               \
            return failWith(error);                                                                        \
        return shim::next<int (*)(const char *, Status *)>(#name)(path, status);                           \
    }
TALLIVOR_SHIM_STAT(stat, "stat", struct stat)
TALLIVOR_SHIM_STAT(stat64, "stat", struct stat64)
TALLIVOR_SHIM_STAT(lstat, "lstat", struct stat)
TALLIVOR_SHIM_STAT(lstat64, "lstat", struct stat64)

#define TALLIVOR_SHIM_FSTAT(name, Status)                                                                  \
    int name(int fd, Status *status)                                                                       \
    {                                                                                                      \
        if (const int error = faultOnDescriptor("fstat", fd))                                              \
            return failWith(error);                                                                        \
        return shim::next<int (*)(int, Status *)>(#name)(fd, status);                                      \
    }
TALLIVOR_SHIM_FSTAT(fstat, struct stat)
TALLIVOR_SHIM_FSTAT(fstat64, struct stat64)

#define TALLIVOR_SHIM_FSTATAT(name, Status)                                                                \
    int name(int folder, const char *path, Status *status, int flags)                                      \
    {                                                                                                      \
        const int error = (flags & AT_EMPTY_PATH) && isEmpty(path) ? faultOnDescriptor("fstat", folder)   \
                                                                   : faultAt("fstatat", folder, path);     \
        if (error)                                                                                         \
            return failWith(error);                                                                        \
        return shim::next<int (*)(int, const char *, Status *, int)>(#name)(folder, path, status, flags);  \
    }
TALLIVOR_SHIM_FSTATAT(fstatat, struct stat)
TALLIVOR_SHIM_FSTATAT(fstatat64, struct stat64)

int statx(int folder, const char *path, int flags, unsigned int mask, struct statx *status)
{
    int error = 0;
    if ((flags & AT_EMPTY_PATH) && isEmpty(path))
        error = faultOnDescriptor("fstat", folder);
    else
        error = faultAt(flags & AT_SYMLINK_NOFOLLOW ? "lstat" : "stat", folder, path);
    if (error)
        return failWith(error);
    return shim::next<int (*)(int, const char *, int, unsigned int, struct statx *)>("statx")(folder, path, flags,
                                                                                          mask, status);
}

ssize_t readlink(const char *path, char *target, size_t size)
{
    if (const int error = faultAt("readlink", AT_FDCWD, path))
        return failWith(error);
    return shim::next<ssize_t (*)(const char *, char *, size_t)>("readlink")(path, target, size);
}

ssize_t readlinkat(int folder, const char *path, char *target, size_t size)
{
    if (const int error = faultAt("readlink", folder, path))
        return failWith(error);
    return shim::next<ssize_t (*)(int, const char *, char *, size_t)>("readlinkat")(folder, path, target, size);
}

ssize_t lgetxattr(const char *path, const char *name, void *value, size_t size)
{
    if (const int error = faultAt("getxattr", AT_FDCWD, path))
        return failWith(error);
    if (const int error = isAccessList(name) ? faultAt("getacl", AT_FDCWD, path) : 0)
        return failWith(error);
    return shim::next<ssize_t (*)(const char *, const char *, void *, size_t)>("lgetxattr")(path, name, value, size);
}

ssize_t llistxattr(const char *path, char *names, size_t size)
{
    if (const int error = faultAt("getxattr", AT_FDCWD, path))
        return failWith(error);
    if (const int error = faultAt("listxattr", AT_FDCWD, path))
        return failWith(error);
    return shim::next<ssize_t (*)(const char *, char *, size_t)>("llistxattr")(path, names, size);
}

ssize_t fgetxattr(int fd, const char *name, void *value, size_t size)
{
    if (const int error = faultOnDescriptor("getxattr", fd))
        return failWith(error);
    if (const int error = isAccessList(name) ? faultOnDescriptor("getacl", fd) : 0)
        return failWith(error);
    return shim::next<ssize_t (*)(int, const char *, void *, size_t)>("fgetxattr")(fd, name, value, size);
}

ssize_t flistxattr(int fd, char *names, size_t size)
{
    if (const int error = faultOnDescriptor("getxattr", fd))
        return failWith(error);
    if (const int error = faultOnDescriptor("listxattr", fd))
        return failWith(error);
    return shim::next<ssize_t (*)(int, char *, size_t)>("flistxattr")(fd, names, size);
}

} // extern "C"

namespace {

// The call that setting or removing this attribute is.
const char *settingOf(const char *name)
{
    return isAccessList(name) ? "setacl" : "setxattr";
}

} // namespace

extern "C" {

int fsetxattr(int fd, const char *name, const void *value, size_t size, int flags)
{
    if (const int error = faultOnDescriptor(settingOf(name), fd))
        return failWith(error);
    record("fsetxattr", "before", fd);
    const int result = shim::next<int (*)(int, const char *, const void *, size_t, int)>("fsetxattr")(
        fd, name, value, size, flags);
    record("fsetxattr", "after", fd);
    return result;
}

int fremovexattr(int fd, const char *name)
{
    if (const int error = faultOnDescriptor(settingOf(name), fd))
        return failWith(error);
    record("fremovexattr", "before", fd);
    const int result = shim::next<int (*)(int, const char *)>("fremovexattr")(fd, name);
    record("fremovexattr", "after", fd);
    return result;
}

} // extern "C"
