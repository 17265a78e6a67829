// A write cut short by the system (here: the largest file a process may
// write is smaller than the export) is never taken for a success, and the
// file that was there stays whole. The limit is set in a child process, so
// that nothing else of the test run can meet it.
#include "ExchangeFixtures.h"

#include "exchange/OperationExport.h"

#include <QDir>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using ExchangeFormats::Format;

// Runs the export in a child process limited to files of limit bytes;
// the child's answer: 0 written, 1 refused, anything else a fault.
int exportWithFileLimit(Account &account, const QString &path, Format format, rlim_t limit)
{
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &small) != 0)
            _exit(3);
        const bool written =
            OperationExport::write(account, path, format, OperationExport::rangeOf(*account.ledger(), {}));
        _exit(written ? 0 : 1);
    }
    if (child < 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -2;
    return WEXITSTATUS(status);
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
        EXPECT_EQ(exportWithFileLimit(account, path, format, RLIM_INFINITY), 0) << int(format);
        EXPECT_GT(exchange::readFile(path).size(), 2000 * 30);
    }
}

} // namespace
