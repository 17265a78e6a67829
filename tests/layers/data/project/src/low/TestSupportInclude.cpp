// A header of the tests, seen through the test library low links.
#include <support/Probe.h>

int lowTestSupportInclude()
{
    return probeValue();
}
