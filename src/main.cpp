#include "app/GuardedApplication.h"
#include "app/Startup.h"
#include "app/TerminationSignal.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

// Whoever started the program may have left one of descriptors 0 to 2
// closed: the next file or socket opened would take it, and what is
// written on standard error would land there (in the termination socket,
// where it reads as a signal to quit).
void openClosedStandardDescriptors()
{
    for (;;) {
        const int descriptor = ::open("/dev/null", O_RDWR);
        if (descriptor < 0)
            return;
        if (descriptor > 2) {
            ::close(descriptor);
            return;
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    openClosedStandardDescriptors();
    // Then, so that a SIGTERM arriving during start-up waits its turn.
    TerminationSignal::install();
    GuardedApplication application(argc, argv);
    return Main(application);
}
