// A slow disk for a child process, at the level of the system calls only:
// loaded with LD_PRELOAD, it holds up every opening of a file whose path
// ends in a given suffix, on whatever thread opens it, as a busy or sleeping
// disk does. Everything above those calls is the real program.
//   TALLIVOR_SLOW_OPEN_SUFFIX=.wav   which files are slow to open;
//   TALLIVOR_SLOW_OPEN_MS=300        how long each opening takes.
#include "ShimCalls.h"

#include <time.h>

#include <cstdlib>
#include <cstring>

namespace {

int holdUp(int, const char *path, int)
{
    const char *suffix = std::getenv("TALLIVOR_SLOW_OPEN_SUFFIX");
    const char *milliseconds = std::getenv("TALLIVOR_SLOW_OPEN_MS");
    if (!path || !suffix || !*suffix || !milliseconds)
        return 0;
    const size_t length = std::strlen(path);
    const size_t suffixLength = std::strlen(suffix);
    if (length < suffixLength || std::strcmp(path + length - suffixLength, suffix) != 0)
        return 0;
    const long ms = std::atol(milliseconds);
    timespec wait{ms / 1000, (ms % 1000) * 1000000L};
    const int saved = errno;
    while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
    errno = saved;
    return 0;
}

} // namespace

TALLIVOR_SHIM_OPENS(holdUp)
