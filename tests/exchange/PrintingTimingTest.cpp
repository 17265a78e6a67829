// What printing a large ledger costs: laying 100,000 rows out into pages,
// and printing 1,000 rows into a PDF file. The limits are those the program
// promises; the figures measured lie far below them.
#include "account/LedgerFixtures.h"
#include "support/FastestRun.h"

#include "account/Account.h"
#include "exchange/LedgerPrintout.h"
#include "exchange/TablePrinter.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <iostream>

namespace {

void loadRows(Account &account, int count)
{
    std::vector<LedgerCells> rows;
    rows.reserve(size_t(count));
    QDate day(2000, 1, 1);
    for (int row = 0; row < count; ++row) {
        if (row % 11 == 0)
            day = day.addDays(1);
        const QString amount = QStringLiteral("%1.%2").arg(1 + row % 997).arg(10 + row % 90);
        rows.push_back(fixtures::row(day.toString(QStringLiteral("dd/MM/yyyy")), row % 3 ? amount : QString(),
                                     row % 3 ? QString() : amount, row % 2 ? QStringLiteral("X") : QStringLiteral(" "),
                                     QStringLiteral("Operation %1").arg(row % 1500)));
    }
    fixtures::load(account, rows, 1, QStringLiteral("100.00"));
    account.CalcSolde();
}

qint64 layOut(const Account &account)
{
    const int rows = account.ledger()->rowCount();
    return fastestRunMicroseconds([&] {
        TablePrinter printer(QSizeF(576, 756), LedgerPrintout::font());
        LedgerPrintout(account, QStringLiteral("Large.tvr")).print(printer, 1, rows);
        EXPECT_GT(printer.page(), rows / 100);
    });
}

} // namespace

TEST(PrintingTiming, LaysOutALargeLedgerInPagesQuicklyAndInProportion)
{
    Account small;
    loadRows(small, 10000);
    Account large;
    loadRows(large, 100000);
    const qint64 smallTime = layOut(small);
    const qint64 largeTime = layOut(large);
    std::cout << "[ timing ] layout of 10,000 rows: " << smallTime << " us, of 100,000 rows: " << largeTime
              << " us" << std::endl;
    EXPECT_LT(largeTime, 500000);
    // Linear: ten times the rows, at most twelve times the time (a floor of
    // a millisecond keeps timer noise out of the ratio).
    EXPECT_LE(largeTime, 12 * std::max<qint64>(smallTime, 1000));
}

TEST(PrintingTiming, PrintsAThousandRowsToPdfWithinTwoSeconds)
{
    Account account;
    loadRows(account, 1000);
    QTemporaryDir folder;
    const qint64 time = fastestRunMicroseconds([&] {
        QPdfWriter writer(folder.filePath(QStringLiteral("ledger.pdf")));
        EXPECT_TRUE(LedgerPrintout(account, QStringLiteral("Large.tvr")).print(writer, {}, 1, 1000));
    });
    std::cout << "[ timing ] 1,000 rows to PDF: " << time / 1000 << " ms" << std::endl;
    EXPECT_LT(time, 2000000);
}
