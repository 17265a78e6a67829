// Importing 100,000 lines and copying and pasting 100,000 rows through the
// account window itself, over a ledger of 100,000 operations, each set
// beside reading the document of that ledger on the same machine at the
// same moment: importing costs about what reading costs, copying and
// pasting back a few times that. The limits are ratios far above those
// measured, so that a loaded machine passes and a cost per row does not.
#include "ExchangeFixtures.h"
#include "account/WindowFixture.h"

#include "document/AccountDocument.h"
#include "document/DocumentWriter.h"
#include "exchange/ExchangeFormats.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <iostream>
#include <limits>
#include <memory>
#include <numeric>

using namespace windowtests;

namespace {

constexpr int kRows = 100000;

void report(const char *what, qint64 ms)
{
    std::cout << "[ timing ] " << what << ": " << ms << " ms" << std::endl;
}

class ExchangeTimingTest : public AccountWindowTest
{
protected:
    void SetUp() override
    {
        AccountWindowTest::SetUp();
        openWindow(largeLedger(kRows));
        window->resize(900, 700);
        QTest::qWait(0);
    }

    QList<int> allRows() const
    {
        QList<int> rows(account().ledger()->rowCount());
        std::iota(rows.begin(), rows.end(), 0);
        return rows;
    }
    const Account &account() const { return *window->account(); }

    // The fastest of three readings of the document of the ledger as it
    // stands, each into an account of its own, in milliseconds.
    qint64 readingTheDocument()
    {
        const QString path = folder.filePath(QStringLiteral("ledger.tvr"));
        EXPECT_TRUE(exchange::writeFile(path, DocumentWriter::wholeDocument(account())));
        qint64 fastest = std::numeric_limits<qint64>::max();
        for (int attempt = 0; attempt < 3; ++attempt) {
            auto read = std::make_unique<Account>();
            QElapsedTimer timer;
            timer.start();
            AccountDocument::Lecture(path, *read);
            fastest = std::min(fastest, timer.elapsed());
            EXPECT_EQ(read->ledger()->rowCount(), account().ledger()->rowCount());
        }
        // A floor keeps timer noise out of the ratios.
        return std::max<qint64>(fastest, 10);
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(ExchangeTimingTest, ImportsCopiesAndPastesAHundredThousandOperationsAtTheCostOfReadingThem)
{
    const qint64 reading = readingTheDocument();

    // The whole ledger as a file of the export, then imported back: every
    // operation twice, each copy after the first of its date.
    const QString path = folder.filePath(QStringLiteral("all.txt"));
    ASSERT_TRUE(exchange::writeFile(path, ExchangeFormats::ExporterTXT(*account().ledger(), allRows())));
    const QString lastDescription = account().ledger()->cell(kRows - 1, LedgerColumn::Description);
    chooser.answers << path;
    QElapsedTimer timer;
    timer.start();
    window->FileImport_Action();
    const qint64 importing = timer.elapsed();
    settle();
    EXPECT_EQ(shownAlert(), QString());
    const LedgerModel &ledger = *account().ledger();
    ASSERT_EQ(ledger.rowCount(), 2 * kRows);
    EXPECT_EQ(ledger.cell(2 * kRows - 1, LedgerColumn::Description), lastDescription);
    EXPECT_EQ(ledger.numbers(2 * kRows - 1).orderNumber, ledger.numbers(2 * kRows - 2).orderNumber + 1);
    EXPECT_TRUE(account().bmodif());

    // 100,000 rows copied through the window's own command, then pasted.
    const QString lastCopied = ledger.cell(kRows - 1, LedgerColumn::Description);
    const QString lastCopiedDate = ledger.cell(kRows - 1, LedgerColumn::Date);
    window->ListOperation()->selectionModel()->select(
        QItemSelection(ledger.index(0, 0), ledger.index(kRows - 1, 0)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    timer.restart();
    window->EditCopyM_Action();
    const qint64 copying = timer.elapsed();
    ASSERT_EQ(QGuiApplication::clipboard()->text().count(u'\r'), kRows);
    timer.restart();
    window->EditPaste_Action();
    const qint64 pasting = timer.elapsed();
    settle();
    ASSERT_EQ(ledger.rowCount(), 3 * kRows);
    // The last line pasted is selected, at the end of its date.
    const QList<int> selected = window->selection().rows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(ledger.cell(selected.first(), LedgerColumn::Description), lastCopied);
    EXPECT_EQ(ledger.cell(selected.first(), LedgerColumn::Date), lastCopiedDate);
    EXPECT_NE(ledger.cell(selected.first() + 1, LedgerColumn::Date), lastCopiedDate);

    report("read the document of 100,000 operations", reading);
    report("import 100,000 lines into 100,000 operations", importing);
    report("copy 100,000 rows", copying);
    report("paste 100,000 rows into 200,000 operations", pasting);
    // Measured: importing about twice the reading, copying and pasting four
    // times; before they were made without a cost per row, thirty and
    // seventy times.
    EXPECT_LE(importing, 8 * reading);
    EXPECT_LE(copying + pasting, 20 * reading);
}
