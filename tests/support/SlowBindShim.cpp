// A run held up just before it takes its name, as a run preempted, swapped
// out or stopped at that instant is: loaded with LD_PRELOAD, it holds up the
// first bind() of a name of the abstract namespace that starts with
// "tallivor-" until the test lets it go. Everything above that call is the
// real program.
//   TALLIVOR_SLOW_BIND_MARK=PATH     made as the wait begins, so that a
//                                    test knows the run is held there;
//   TALLIVOR_SLOW_BIND_GATE=PATH     the bind goes on once this exists.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<bool> g_heldOnce{false};

bool isProgramName(const sockaddr *address, socklen_t length)
{
    static const char prefix[] = "tallivor-";
    const auto *local = reinterpret_cast<const sockaddr_un *>(address);
    const socklen_t before = socklen_t(offsetof(sockaddr_un, sun_path));
    return address && address->sa_family == AF_UNIX && length > before + sizeof prefix - 1
        && local->sun_path[0] == '\0' && std::memcmp(local->sun_path + 1, prefix, sizeof prefix - 1) == 0;
}

void holdUp()
{
    const char *gate = std::getenv("TALLIVOR_SLOW_BIND_GATE");
    if (!gate || g_heldOnce.exchange(true))
        return;
    const int saved = errno;
    if (const char *mark = std::getenv("TALLIVOR_SLOW_BIND_MARK")) {
        const int file = ::open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (file >= 0)
            ::close(file);
    }
    // Looked at often: how long the test takes to open it is the test's.
    struct stat status{};
    while (::stat(gate, &status) != 0) {
        timespec pause{0, 10 * 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }
    errno = saved;
}

} // namespace

extern "C" int bind(int socket, const sockaddr *address, socklen_t length)
{
    if (isProgramName(address, length))
        holdUp();
    return reinterpret_cast<int (*)(int, const sockaddr *, socklen_t)>(dlsym(RTLD_NEXT, "bind"))(socket, address,
                                                                                             length);
}
