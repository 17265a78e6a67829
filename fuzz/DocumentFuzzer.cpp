// Any bytes given to the account document reader: it must never crash,
// hang or allocate without bound, and what the program then saves must
// always read back whole.
#include "FuzzSizes.h"

#include "document/AccountDocument.h"
#include "document/DocumentWriter.h"
#include "ledger/Account.h"
#include "numbers/Clock.h"
#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>
#include <cstdlib>

namespace {

const ReadContext kContext{QDate(2025, 3, 15)};

void setUp()
{
    static int argc = 1;
    static char name[] = "document_fuzzer";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static FixedClock clock(kContext.today);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Clock::set(&clock);
    routines::resetSettingsToLoadValues();
    routines::ListeCategories = {QStringLiteral("Ordinary spent"), QStringLiteral("Cash"),
                                 QStringLiteral("Car"), QStringLiteral("Food"), QString()};
    routines::NbCategories = 4;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool ready = (setUp(), true);
    (void)ready;
    FuzzSizes::seen(size);

    Account account;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const OpeningResult opened = AccountDocument::fromBytes(bytes, account, kContext);
    if (opened.status != DocumentStatus::Read && opened.status != DocumentStatus::Damaged)
        return 0;
    (void)opened.scrollPosition(15);

    const QByteArray written = DocumentWriter::wholeDocument(account);
    // What the program would refuse to save (an amount beyond the largest
    // kept, shown from a damaged document) is never written.
    if (!AccountDocument::fitsReader(account, written))
        return 0;
    Account again;
    const OpeningResult reopened = AccountDocument::fromBytes(written, again, kContext);
    if (reopened.status != DocumentStatus::Read) {
        std::fprintf(stderr, "a document the program wrote does not read back whole\n");
        std::abort();
    }
    if (again.ledger()->rowCount() != account.ledger()->rowCount()
        && reopened.catchUp != AutoCatchUp::Action::WriteWithoutAsking) {
        std::fprintf(stderr, "rows lost between a save and an opening\n");
        std::abort();
    }
    return 0;
}
