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
//     locked    the same, just after it was locked.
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
    stopAt("name", inFolder(toFolder) && std::strncmp(to, hidden.c_str(), hidden.size()) == 0);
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

int fsync(int fd)
{
    stopAt("folder", g_replaced && pathOf(fd) == folderOf(setting("TALLIVOR_STOP_PATH")));
    return shim::next<int (*)(int)>("fsync")(fd);
}

} // extern "C"
