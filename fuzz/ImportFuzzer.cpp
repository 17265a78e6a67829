// Any bytes given to the import of operations, read as tab-separated and as
// comma-separated text and entered into an account, and pasted as clipboard
// lines: it must never crash, hang or allocate without bound, and what the
// import enters must export again.
#include "FuzzSizes.h"

#include "exchange/LedgerClipboard.h"
#include "exchange/OperationEntry.h"
#include "exchange/OperationImport.h"
#include "ledger/Account.h"
#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>
#include <cstdlib>

namespace {

void setUp()
{
    static int argc = 1;
    static char name[] = "import_fuzzer";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    routines::resetSettingsToLoadValues();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool ready = (setUp(), true);
    (void)ready;
    FuzzSizes::seen(size);

    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const OperationImport::FileText file = OperationImport::decode(bytes);
    if (file.status != OperationImport::FileStatus::Read)
        return 0;
    for (const ExchangeFormats::Format format : {ExchangeFormats::Format::Tab, ExchangeFormats::Format::Comma}) {
        OperationImport::Result read = OperationImport::read(file.text, format);
        const size_t rows = read.rows.size();
        Account account;
        account.setTriListOperation(format == ExchangeFormats::Format::Tab ? 1 : -1);
        OperationEntry::EcritOperations(account, std::move(read.rows));
        if (size_t(account.ledger()->rowCount()) != rows) {
            std::fprintf(stderr, "rows read were not all entered\n");
            std::abort();
        }
        QList<int> all;
        for (int row = 0; row < account.ledger()->rowCount(); ++row)
            all.append(row);
        const OperationImport::Result again =
            OperationImport::read(ExchangeFormats::ExporterCSV(*account.ledger(), all), ExchangeFormats::Format::Comma);
        if (again.refusedLine != 0 || again.rows.size() != rows) {
            std::fprintf(stderr, "an export of imported rows does not read back\n");
            std::abort();
        }
    }
    // The same text pasted as clipboard lines.
    Account pasted;
    LedgerClipboard::Paste4Clipboard(pasted, file.text, QDate(2024, 2, 15));
    return 0;
}
