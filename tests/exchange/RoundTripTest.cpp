// What the export writes, the import reads back: every operation with its
// mark, date, texts and amounts, in both text formats and in a locale whose
// decimal separator is the comma.
#include "ExchangeFixtures.h"

#include "exchange/OperationEntry.h"
#include "exchange/OperationExport.h"
#include "exchange/OperationImport.h"
#include "ledger/LedgerSelection.h"
#include "support/LocaleGuard.h"

#include <QTemporaryDir>

namespace {

using ExchangeFormats::Format;
using fixtures::row;

// Sends a small ledger through a file and compares the account it came from with the one it ends
// in. The test loads the source account under each locale, then the helper exports it, reads the
// file back as text, parses that and enters the rows into a second account. Both sides are
// compared as shown rows, so a field lost or altered at any step fails the test.
class RoundTrip : public fixtures::AccountTest
{
protected:
    QStringList exportAndImport(Account &from, Format format)
    {
        const QString path = folder.filePath(format == Format::Tab ? QStringLiteral("out.txt")
                                                                   : QStringLiteral("out.csv"));
        EXPECT_TRUE(OperationExport::write(from, path, format, OperationExport::rangeOf(*from.ledger(), {})));
        const OperationImport::FileText file = OperationImport::readFile(path);
        EXPECT_EQ(file.status, OperationImport::FileStatus::Read);
        const OperationImport::Result read = OperationImport::read(file.text, format);
        EXPECT_EQ(read.refusedLine, 0);
        Account to;
        // No rows and the source's opening balance, so that the operations come from the file
        // alone.
        fixtures::load(to, {}, 1, from.soldeInit());
        OperationEntry::EcritOperations(to, read.rows);
        return exchange::shownRows(to);
    }

    // Texts that strain the quoting: a lone quote, doubled quotes, a comma, blanks at both ends,
    // non-ASCII letters. Two rows share a date, so their order counts too.
    static std::vector<LedgerCells> ledger(const QString &large, const QString &small)
    {
        std::vector<LedgerCells> rows = {
            row("01/02/2024", small, "", " ", "Rent \"February\""),
            row("03/02/2024", "", large, "x", "\""),
            row("03/02/2024", small, "", "X", "Shop, \"the\" corner, \"\"quoted\"\""),
            row("10/02/2024", large, "", "", " blanks around "),
            row("28/02/2024", "", small, " ", "Caf\u00E9 \u00AB5\u00BB \u2013 d\u00E9j\u00E0"),
        };
        rows[2][LedgerColumn::Type] = QStringLiteral("\"Card\"");
        rows[3][LedgerColumn::Category] = QStringLiteral("a,b");
        return rows;
    }

    // Shared by all passes: the second locale writes to the first one's file names.
    QTemporaryDir folder;
};

TEST_F(RoundTrip, ExportThenImportKeepsEveryField)
{
    for (const char *name : {"en_US", "de_DE"}) {
        const LocaleGuard locale(name);
        for (const Format format : {Format::Tab, Format::Comma}) {
            Account from;
            const bool english = QLatin1String(name) == QLatin1String("en_US");
            // In the comma format "1,234.56" holds the separator itself, as does "0,99" under
            // de_DE.
            fixtures::load(from, ledger(english ? "1,234.56" : "1.234,56", english ? "0.99" : "0,99"), 1,
                           english ? "-10.00" : "-10,00");
            from.CalcSolde();
            const QStringList imported = exportAndImport(from, format);
            // The export marks the rows pointed since ("x") as exported ("X").
            EXPECT_EQ(fixtures::column(from, LedgerColumn::Mark), QStringList({" ", "X", "X", "", " "}));
            // The source is read after the export, which changed its second mark from "x" to "X";
            // rows taken earlier would differ there.
            EXPECT_EQ(imported, exchange::shownRows(from)) << name << int(format);
        }
    }
}

} // namespace
