#pragma once

// What the shims loaded with LD_PRELOAD share: the system's own definition
// of a call they stand in front of, and the four ways of opening a file.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdarg>

namespace shim {

// The definition of the call that comes after the shim's own.
template <typename Function>
Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The mode an open passes after its flags: only with O_CREAT or O_TMPFILE.
// O_TMPFILE's bits hold O_DIRECTORY's, so it is tested whole: a folder
// opened with O_DIRECTORY passes no mode to read.
inline mode_t modeOf(int flags, va_list arguments)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(arguments, int)) : 0;
}

} // namespace shim

// Defines open, open64, openat and openat64, each running
// `before(folder, path, flags)` first (folder AT_FDCWD for the first two):
// 0 goes on to the system's call, any other value is the errno with which
// the call fails instead.
#define TALLIVOR_SHIM_OPEN(name, before)                                                                   \
    extern "C" int name(const char *path, int flags, ...)                                                  \
    {                                                                                                      \
        va_list arguments;                                                                                 \
        va_start(arguments, flags);                                                                        \
        const mode_t mode = shim::modeOf(flags, arguments);                                                \
        va_end(arguments);                                                                                 \
        if (const int error = before(AT_FDCWD, path, flags)) {                                             \
            errno = error;                                                                                 \
            return -1;                                                                                     \
        }                                                                                                  \
        return shim::next<int (*)(const char *, int, ...)>(#name)(path, flags, mode);                      \
    }
#define TALLIVOR_SHIM_OPENAT(name, before)                                                                 \
    extern "C" int name(int folder, const char *path, int flags, ...)                                      \
    {                                                                                                      \
        va_list arguments;                                                                                 \
        va_start(arguments, flags);                                                                        \
        const mode_t mode = shim::modeOf(flags, arguments);                                                \
        va_end(arguments);                                                                                 \
        if (const int error = before(folder, path, flags)) {                                               \
            errno = error;                                                                                 \
            return -1;                                                                                     \
        }                                                                                                  \
        return shim::next<int (*)(int, const char *, int, ...)>(#name)(folder, path, flags, mode);         \
    }
#define TALLIVOR_SHIM_OPENS(before)                                                                        \
    TALLIVOR_SHIM_OPEN(open, before)                                                                       \
    TALLIVOR_SHIM_OPEN(open64, before)                                                                     \
    TALLIVOR_SHIM_OPENAT(openat, before)                                                                   \
    TALLIVOR_SHIM_OPENAT(openat64, before)
