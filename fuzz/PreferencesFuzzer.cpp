// Any bytes given to the preferences reader: it must never crash, hang or
// allocate without bound, and writing after reading must reach a fixed
// point. What the program writes reads back cleanly, and within two rounds
// writing it again gives the very same bytes, so that settings never drift
// from run to run.
#include "FuzzSizes.h"

#include "settings/PreferencesFile.h"
#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>
#include <cstdlib>

namespace {

void setUp()
{
    static int argc = 1;
    static char name[] = "preferences_fuzzer";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void fail(const char *what, const QByteArray &first, const QByteArray &second)
{
    std::fprintf(stderr, "%s\n--- first write ---\n%s\n--- second write ---\n%s\n", what, first.constData(),
                 second.constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool ready = (setUp(), true);
    (void)ready;
    FuzzSizes::seen(size);

    routines::resetSettingsToLoadValues();
    PreferencesFile::read(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    QByteArray written = PreferencesFile::write();
    // A position of 0 leaves the starting value, and a position brought
    // onto the screen may be 0: such a file settles at the second writing.
    for (int round = 0; round < 3; ++round) {
        routines::resetSettingsToLoadValues();
        const bool clean = PreferencesFile::read(written);
        const QByteArray again = PreferencesFile::write();
        if (!clean)
            fail("a file the program wrote does not read back cleanly", written, again);
        if (again == written)
            return 0;
        written = again;
    }
    fail("writing after reading does not reach a fixed point", written, PreferencesFile::write());
    return 0;
}
