#include "app/Startup.h"
#include "launch/TerminationSignal.h"

int main(int argc, char *argv[])
{
    OpenClosedStandardDescriptors();
    // Then, so that a SIGTERM arriving during start-up waits its turn.
    TerminationSignal::install();
    return Main(argc, argv);
}
