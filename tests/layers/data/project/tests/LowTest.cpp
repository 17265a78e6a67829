/*
 * Exits with probeValue() when either layer's name is empty, otherwise 0.
 */
#include <high/High.h>
#include <low/Low.h>
#include <support/Probe.h>

#ifdef LOW_TESTS_ONLY_FOR_TESTS
#include <low/OnlyForTests.h>
#endif

int main()
{
    return lowName().isEmpty() || High().name().isEmpty() ? probeValue() : 0;
}
