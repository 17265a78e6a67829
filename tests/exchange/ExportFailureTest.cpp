// A write cut short by the system (here: the largest file a process may
// write is smaller than the export, as on a full disk) is never taken for a
// success, and the file that was there stays whole. The limit is set in a
// child process, so that nothing else of the test run can meet it.
#include "ExchangeFixtures.h"

#include "exchange/OperationExport.h"
#include "support/ForkedChild.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

using ExchangeFormats::Format;

// The export run in a child process whose writes fail past limit bytes
// (none when negative): 0 written, 1 refused.
int exportWithFileLimit(Account &account, const QString &path, Format format, qint64 limit)
{
    ForkedChild child([&] {
        if (limit >= 0)
            ForkedChild::fillDiskAt(limit);
        const bool written =
            OperationExport::write(account, path, format, OperationExport::rangeOf(*account.ledger(), {}));
        ForkedChild::freeDisk();
        return written ? 0 : 1;
    });
    if (!child.started() || !child.finish(60000))
        return -1;
    return child.exitedWith(0) ? 0 : child.exitedWith(1) ? 1 : -2;
}

TEST(ExportFailure, AWriteThatCannotCompleteIsAFailureAndLeavesTheFileWhole)
{
    QTemporaryDir folder;
    Account account;
    std::vector<LedgerCells> rows(2000, fixtures::row("01/01/2025", "1.00", "", "x", "Long description"));
    fixtures::load(account, rows, 1, "0.00");
    account.CalcSolde();
    const QByteArray previous(1000, 'p');
    for (const Format format : {Format::Tab, Format::Comma, Format::Document}) {
        const QString path = folder.filePath(QStringLiteral("statement"));
        ASSERT_TRUE(exchange::writeFile(path, previous));
        EXPECT_EQ(exportWithFileLimit(account, path, format, 4096), 1) << int(format);
        EXPECT_EQ(exchange::readFile(path), previous) << int(format);
        // No temporary file is left beside it.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("statement")});
        // With room enough the same export is written.
        EXPECT_EQ(exportWithFileLimit(account, path, format, -1), 0) << int(format);
        EXPECT_GT(exchange::readFile(path).size(), 2000 * 30);
    }
}

} // namespace
