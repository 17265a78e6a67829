// A program at its limit of descriptors when it takes a waiting run:
// loaded with LD_PRELOAD, every accept fails with EMFILE for as long as a
// file the test names exists. Only the accepts fail: a real limit would
// also fail whatever else needs a descriptor meanwhile, such as a thread
// the toolkit starts to paint (whose failure ends the program), at moments
// no test chooses.
//   TALLIVOR_ACCEPT_FAULT_WHILE=PATH   accepts fail while this exists;
//   TALLIVOR_ACCEPT_FAULT_MARK=PATH    made at the first accept that fails,
//                                      so that a test knows it was tried.
#include "ShimCalls.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<bool> g_marked{false};

// EMFILE while the test holds the program at its limit, else 0.
int fault()
{
    const char *whilePath = std::getenv("TALLIVOR_ACCEPT_FAULT_WHILE");
    struct stat status{};
    if (!whilePath || ::stat(whilePath, &status) != 0)
        return 0;
    const char *mark = std::getenv("TALLIVOR_ACCEPT_FAULT_MARK");
    if (mark && !g_marked.exchange(true)) {
        const auto open = shim::next<int (*)(const char *, int, ...)>("open");
        const int file = open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (file >= 0)
            ::close(file);
    }
    return EMFILE;
}

} // namespace

extern "C" int accept4(int socket, sockaddr *address, socklen_t *length, int flags)
{
    if (const int error = fault()) {
        errno = error;
        return -1;
    }
    return shim::next<int (*)(int, sockaddr *, socklen_t *, int)>("accept4")(socket, address, length, flags);
}

extern "C" int accept(int socket, sockaddr *address, socklen_t *length)
{
    if (const int error = fault()) {
        errno = error;
        return -1;
    }
    return shim::next<int (*)(int, sockaddr *, socklen_t *)>("accept")(socket, address, length);
}
