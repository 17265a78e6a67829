// A save that stops half-way, for a test to kill it there: loaded with
// LD_PRELOAD, the process stops itself (SIGSTOP) just before one system
// call of the save of one file, and stays stopped until it is killed or
// continued. Everything above those calls is the real program.
//   TALLIVOR_STOP_PATH=/folder/Name.tvr   the file whose save stops;
//   TALLIVOR_STOP_AT=                     the call it stops before:
//     tmpfile   making the new file (O_TMPFILE in the file's folder);
//     name      linking the new file to its hidden name;
//     replace   renaming it over the file;
//     folder    syncing the folder, once the file is replaced;
//     lock      locking the new file made under its hidden name, where the
//               file system makes no unnamed file (the first one only);
//     locked    the same, just after it was locked;
//   and, for a save that writes the file in place:
//     kept      giving the copy of its previous content its kept name;
//     overwrite the first write over the file itself;
//     shorten   cutting the file to its new length, once written;
//     datasync  syncing the file's bytes;
//     unkeep    removing the kept copy, once the file is written.
//   TALLIVOR_STOP_UNNAMED=refused         no file can be made unnamed
//     (O_TMPFILE fails with EOPNOTSUPP), as on FAT or exFAT, where a save
//     makes its new file under its hidden name at once.
#include "ShimCalls.h"

#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool g_replaced = false;

std::string setting(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

std::string folderOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string nameOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string pathOf(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[4096];
    const ssize_t size = ::readlink(link, path, sizeof path - 1);
    return std::string(path, size > 0 ? size_t(size) : 0);
}

// Stops before the call when it is the chosen step of the chosen file's save.
void stopAt(const char *step, bool isThatFile)
{
    if (isThatFile && setting("TALLIVOR_STOP_AT") == step)
        ::raise(SIGSTOP);
}

bool inFolder(int folder)
{
    return folder != AT_FDCWD && pathOf(folder) == folderOf(setting("TALLIVOR_STOP_PATH"));
}

bool unnamedRefused()
{
    return setting("TALLIVOR_STOP_UNNAMED") == "refused";
}

// Only the save's new file, unnamed in that file's folder, is made so.
int stopBeforeNewFile(int folder, const char *, int flags)
{
    const bool unnamed = (flags & O_TMPFILE) == O_TMPFILE;
    if (unnamed && unnamedRefused())
        return EOPNOTSUPP;
    stopAt("tmpfile", unnamed && inFolder(folder));
    return 0;
}

// Whether the name is one of the kept copies of the chosen file.
bool isKeptName(const char *name)
{
    const std::string kept = "." + nameOf(setting("TALLIVOR_STOP_PATH")) + ".tallivor-kept-";
    return std::strncmp(name, kept.c_str(), kept.size()) == 0;
}

// Whether the open file is the chosen file itself, at one of the steps of
// its write in place (only that step looks: the others cost nothing).
bool isThatFile(const char *step, int fd)
{
    return setting("TALLIVOR_STOP_AT") == step && pathOf(fd) == setting("TALLIVOR_STOP_PATH");
}

// Whether the open file is a new file of the chosen file's save, under its
// hidden name.
bool isHiddenNewFile(int fd)
{
    const std::string stopPath = setting("TALLIVOR_STOP_PATH");
    const std::string path = pathOf(fd);
    const std::string hidden = "." + nameOf(stopPath) + ".tallivor-";
    return folderOf(path) == folderOf(stopPath) && nameOf(path).compare(0, hidden.size(), hidden) == 0;
}

} // namespace

TALLIVOR_SHIM_OPENS(stopBeforeNewFile)

extern "C" {

int linkat(int fromFolder, const char *from, int toFolder, const char *to, int flags)
{
    const std::string hidden = "." + nameOf(setting("TALLIVOR_STOP_PATH")) + ".tallivor-";
    const bool inThatFolder = inFolder(toFolder);
    stopAt("name", inThatFolder && std::strncmp(to, hidden.c_str(), hidden.size()) == 0 && !isKeptName(to));
    stopAt("kept", inThatFolder && isKeptName(to));
    using Linkat = int (*)(int, const char *, int, const char *, int);
    return shim::next<Linkat>("linkat")(fromFolder, from, toFolder, to, flags);
}

int renameat(int fromFolder, const char *from, int toFolder, const char *to)
{
    const bool thatFile = inFolder(toFolder) && nameOf(setting("TALLIVOR_STOP_PATH")) == to;
    stopAt("replace", thatFile);
    const int result =
        shim::next<int (*)(int, const char *, int, const char *)>("renameat")(fromFolder, from, toFolder, to);
    g_replaced = g_replaced || (thatFile && result == 0);
    return result;
}

// The first lock of a hidden new file only: a save that must make another
// one (its first was removed meanwhile) goes on without stopping again.
int flock(int fd, int operation)
{
    static bool stopped = false;
    const bool first = !stopped && (operation & LOCK_EX) && isHiddenNewFile(fd);
    stopped = stopped || first;
    stopAt("lock", first);
    const int result = shim::next<int (*)(int, int)>("flock")(fd, operation);
    const int error = errno;
    stopAt("locked", first && result == 0);
    errno = error;
    return result;
}

int renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned int flags)
{
    stopAt("kept", inFolder(toFolder) && isKeptName(to));
    using Renameat2 = int (*)(int, const char *, int, const char *, unsigned int);
    return shim::next<Renameat2>("renameat2")(fromFolder, from, toFolder, to, flags);
}

ssize_t write(int fd, const void *data, size_t size)
{
    static bool stopped = false;
    const bool first = !stopped && isThatFile("overwrite", fd);
    stopped = stopped || first;
    stopAt("overwrite", first);
    return shim::next<ssize_t (*)(int, const void *, size_t)>("write")(fd, data, size);
}

int ftruncate(int fd, off_t length)
{
    stopAt("shorten", isThatFile("shorten", fd));
    return shim::next<int (*)(int, off_t)>("ftruncate")(fd, length);
}

int fdatasync(int fd)
{
    stopAt("datasync", isThatFile("datasync", fd));
    return shim::next<int (*)(int)>("fdatasync")(fd);
}

int unlinkat(int folder, const char *name, int flags)
{
    stopAt("unkeep", inFolder(folder) && isKeptName(name));
    return shim::next<int (*)(int, const char *, int)>("unlinkat")(folder, name, flags);
}

int fsync(int fd)
{
    stopAt("folder", g_replaced && pathOf(fd) == folderOf(setting("TALLIVOR_STOP_PATH")));
    return shim::next<int (*)(int)>("fsync")(fd);
}

} // extern "C"
