// A slow disk for a child process, at the level of the system calls only:
// loaded with LD_PRELOAD, it holds up every opening of a file whose path
// ends in a given suffix, on whatever thread opens it, as a busy or sleeping
// disk does. Everything above those calls is the real program.
//   TALLIVOR_SLOW_OPEN_SUFFIX=.wav   which files are slow to open;
//   TALLIVOR_SLOW_OPEN_MS=300        how long each opening takes.
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

template <typename Function>
Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void holdUp(const char *path)
{
    const char *suffix = std::getenv("TALLIVOR_SLOW_OPEN_SUFFIX");
    const char *milliseconds = std::getenv("TALLIVOR_SLOW_OPEN_MS");
    if (!path || !suffix || !*suffix || !milliseconds)
        return;
    const size_t length = std::strlen(path);
    const size_t suffixLength = std::strlen(suffix);
    if (length < suffixLength || std::strcmp(path + length - suffixLength, suffix) != 0)
        return;
    const long ms = std::atol(milliseconds);
    timespec wait{ms / 1000, (ms % 1000) * 1000000L};
    const int saved = errno;
    while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
    errno = saved;
}

// The mode is there only when the flags create a file.
mode_t modeOf(int flags, va_list arguments)
{
    return (flags & (O_CREAT | O_TMPFILE)) ? mode_t(va_arg(arguments, int)) : 0;
}

} // namespace

extern "C" {

int open(const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    holdUp(path);
    return next<int (*)(const char *, int, ...)>("open")(path, flags, mode);
}

int open64(const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    holdUp(path);
    return next<int (*)(const char *, int, ...)>("open64")(path, flags, mode);
}

int openat(int folder, const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    holdUp(path);
    return next<int (*)(int, const char *, int, ...)>("openat")(folder, path, flags, mode);
}

int openat64(int folder, const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    holdUp(path);
    return next<int (*)(int, const char *, int, ...)>("openat64")(folder, path, flags, mode);
}

} // extern "C"
