// Long printouts from the account window into PDF files: the progress
// dialog and its Cancel, every page when nobody cancels, a full disk, the
// threshold below which no dialog shows, and one printout at a time.
#include "ExchangeFixtures.h"
#include "PdfText.h"
#include "ProgressWatch.h"
#include "ScriptedPrintService.h"

#include "account-windows/WindowFixture.h"

#include "document/AccountDocument.h"
#include "exchange/LedgerPrintout.h"
#include "exchange/PrintActivity.h"
#include "windows/PrintRun.h"
#include "exchange/TablePrinter.h"
#include "support/ForkedChild.h"
#include "texts/TextTable.h"
#include "windows/MenuBar1.h"

#include <QAction>
#include <QDir>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace windowtests;

namespace {

// Some forty pages.
constexpr int kRows = 3000;

// Printing runs through a scripted service that writes to ledger.pdf in a folder of the test's
// own, so a test can judge a printout by what the folder holds afterwards. ProgressWatch notes the
// dialogs shown and runs whenShown, if set, while one is up, which is how a test cancels or starts
// a second printout in the middle of the first.
class LongPrintoutTest : public AccountWindowTest
{
protected:
    void SetUp() override
    {
        AccountWindowTest::SetUp();
        // A fatal failure here makes GoogleTest skip the test body but still run TearDown, so
        // TearDown must cope with a service that was never set.
        ASSERT_TRUE(folder.isValid());
        printing.outputPath = folder.filePath(QStringLiteral("ledger.pdf"));
        // The service is handed over as a pointer to a member of this fixture; TearDown takes it
        // back before the fixture is destroyed, or later printing would reach a dead object.
        PrintService::set(&printing);
    }
    void TearDown() override
    {
        PrintService::set(nullptr);
        AccountWindowTest::TearDown();
    }

    void openLargeLedger()
    {
        openWindow(largeLedger(kRows));
        window->setWindowTitle(QStringLiteral("Large.tvr"));
        // Cleared after the rows are loaded, so that a modified flag seen later can come from
        // nothing but the printing.
        account().setBmodif(false);
    }

    // File > Print over the window.
    void print()
    {
        window->activateWindow();
        window->Event_MenuBarSelected();
        MenuBar1::FilePrint()->trigger();
        settle();
    }

    // QDir::Hidden matters: a temporary file left over under a name starting with a dot would
    // otherwise go unseen.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir folder;
    ScriptedPrintService printing;
    ProgressWatch progress;
};

} // namespace

TEST_F(LongPrintoutTest, CancelPressedAsSoonAsTheProgressShowsLeavesNoFileAndTheLedgerAsItWas)
{
    openLargeLedger();
    // Taken once before both rounds, so the second round also proves that the first left the rows
    // alone.
    const QStringList before = exchange::shownRows(account());
    progress.whenShown = &ProgressWatch::cancel;

    // No file before, or the user's earlier one: either stays as it was.
    for (const QByteArray &earlier : {QByteArray(), QByteArray("%PDF-1.4 an earlier printout")}) {
        SCOPED_TRACE(earlier.toStdString());
        // The list grows with each dialog; without this the second round would find two entries
        // where one is expected.
        progress.shown.clear();
        QFile::remove(printing.outputPath);
        // An empty array stands for no file at all, not for an empty file.
        if (!earlier.isEmpty()) {
            ASSERT_TRUE(exchange::writeFile(printing.outputPath, earlier));
        }
        print();

        // Fatal, because first() on an empty list is undefined.
        ASSERT_EQ(progress.shown.size(), 1);
        const ProgressWatch::Shown &shown = progress.shown.first();
        EXPECT_EQ(shown.label, QStringLiteral("Page 1"));
        EXPECT_EQ(shown.button, mDialogs::bAnnuler());
        EXPECT_GT(shown.maximum, PrintRun::kPagesWithoutProgress);
        EXPECT_EQ(shown.modality, Qt::ApplicationModal);

        // No temporary file either.
        EXPECT_EQ(files(), earlier.isEmpty() ? QStringList() : QStringList{QStringLiteral("ledger.pdf")});
        // In the round without an earlier file both sides are empty; it is the check on files()
        // above that tells a missing file from an empty one.
        EXPECT_EQ(exchange::readFile(printing.outputPath), earlier);
        EXPECT_EQ(shownAlert(), QString());
        EXPECT_EQ(exchange::shownRows(account()), before);
        EXPECT_FALSE(account().bmodif());
        // A printout still marked as running would have the next one refused, as the last test of
        // this suite shows.
        EXPECT_FALSE(PrintActivity::instance().running());
    }
    // The window goes on working: the next printout goes through.
    progress.whenShown = nullptr;
    print();
    ASSERT_FALSE(progress.shown.isEmpty());
    // The entry of the second cancelled round is still in the list, so the new dialog is the last
    // one. Its maximum has to match the pages really written.
    EXPECT_EQ(PdfText::pageCount(printing.outputPath), progress.shown.last().maximum);
}

TEST_F(LongPrintoutTest, WithoutCancelEveryPageIsPrintedAndTheDialogCloses)
{
    openLargeLedger();
    print();
    ASSERT_EQ(progress.shown.size(), 1);
    const int pages = progress.shown.first().maximum;
    // The pages the ledger takes, counted apart from any printout.
    TablePrinter layout(TablePrinter::LayoutOnly(), *PrintService::pdfPrinter(QString(), QPageLayout()),
                        LedgerPrintout::font());
    // Lays out the same rows, under the same title and in the same font, without producing a file.
    // The page number reached at the end is then the page count.
    LedgerPrintout(account(), QStringLiteral("Large.tvr")).print(layout, 1, kRows);
    EXPECT_EQ(pages, layout.page());
    EXPECT_GT(pages, PrintRun::kPagesWithoutProgress);

    EXPECT_EQ(PdfText::pageCount(printing.outputPath), pages);
    const QStringList text = PdfText::pages(printing.outputPath);
    ASSERT_EQ(text.size(), pages);
    EXPECT_TRUE(text.last().contains(QStringLiteral("Page %1").arg(pages)));
    // The description of the last row on the last page shows that the printout did not stop short,
    // even though the page count alone would agree.
    EXPECT_TRUE(text.last().contains(fixtures::column(account(), LedgerColumn::Description).last()));
    EXPECT_EQ(files(), QStringList{QStringLiteral("ledger.pdf")});
    EXPECT_EQ(shownAlert(), QString());
    // A dialog that still exists but is hidden passes; what counts is that none is visible. For
    // widgets that are no progress dialog the cast gives null and the test ends there.
    for (QWidget *top : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QProgressDialog *>(top) && top->isVisible());
}

// A full disk: the child process may write no file past a few pages.
TEST_F(LongPrintoutTest, APrintoutThatCannotBeWrittenLeavesNoFileAndKeepsAnEarlierOneWhole)
{
    openLargeLedger();
    for (const QByteArray &earlier : {QByteArray(), QByteArray("%PDF-1.4 an earlier printout")}) {
        SCOPED_TRACE(earlier.toStdString());
        QFile::remove(printing.outputPath);
        if (!earlier.isEmpty()) {
            ASSERT_TRUE(exchange::writeFile(printing.outputPath, earlier));
        }
        // The printout runs in a forked process because the size limit would otherwise bind the
        // test program as well. Changes to memory stay in the child, so the second round starts
        // from the parent's untouched ledger. A failed expectation in the child would be lost to
        // the parent, hence the findings are sent back as text and compared below.
        ForkedChild child([&] {
            stopPaintingInForkedChild();
            // 64 * 1024 is 65,536 bytes, which the ledger's PDF outgrows, so the writing fails
            // partway rather than at the first byte. The limit is lifted again right after
            // print().
            ForkedChild::fillDiskAt(64 * 1024);
            print();
            ForkedChild::freeDisk();
            ForkedChild::report("alert: " + shownAlert().toUtf8() + '\n');
            ForkedChild::report(QByteArrayLiteral("printing: ") +
                                (PrintActivity::instance().running() ? "yes" : "no"));
            return 0;
        });
        ASSERT_TRUE(child.finish(120000));
        EXPECT_TRUE(child.exitedWith(0));
        EXPECT_EQ(child.report().toStdString(), "alert: The file registration hasn't realized.\nThe file would pass "
                                                "the size limit set for Tallivor.\n"
                                                    + printing.outputPath.toStdString() + "\nprinting: no");
        // Parent and child share the file system, so the parent sees here whatever the child left
        // behind.
        EXPECT_EQ(files(), earlier.isEmpty() ? QStringList() : QStringList{QStringLiteral("ledger.pdf")});
        EXPECT_EQ(exchange::readFile(printing.outputPath), earlier);
    }
}

TEST_F(LongPrintoutTest, OnlyPrintoutsOfMoreThanTwentyPagesShowTheirProgress)
{
    // A document of that many pages, each with its page header.
    const auto pages = [](int count) {
        // The count is captured by value, since the returned function outlives the call that made
        // it. The header opens page 1 and the loop starts at 2, so 20 pages take 19 breaks.
        return [count](TablePrinter &printer) {
            printer.setTitle(QStringLiteral("Pages"));
            printer.printPageHeader();
            for (int page = 2; page <= count; ++page)
                printer.breakPage();
        };
    };
    struct Case
    {
        const char *name;
        int pages;
        int from; // 0: all pages
        int to;
        int copies;
        int printed; // 0: no file
        bool progress;
    };
    // The threshold goes by the pages that come out, not by the length of the document. Both ends
    // of a range count: 11 to 30 is 20 pages and shows nothing, 2 to 22 is 21 and does. Copies
    // multiply: 2 times 11 is 22, though the document alone stays under the limit. Pages 7 to 8 of
    // a document of five leave nothing to print.
    const Case cases[] = {
        {"twenty pages", 20, 0, 0, 1, 20, false},
        {"twenty-one pages", 21, 0, 0, 1, 21, true},
        {"twenty of forty pages", 40, 11, 30, 1, 20, false},
        {"twenty-one of forty pages", 40, 2, 22, 1, 21, true},
        {"two copies of eleven pages", 11, 0, 0, 2, 22, true},
        {"a range past the last page", 5, 7, 8, 1, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        progress.shown.clear();
        // A file name for each case, so that no earlier case's file can stand in for a missing
        // one.
        printing.outputPath = folder.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        printing.printerDialog = [c](QPrinter &printer) {
            // From and to are both 0 when all pages are wanted, which is how QPrinter itself
            // expresses an unset range.
            printer.setPrintRange(c.from ? QPrinter::PageRange : QPrinter::AllPages);
            printer.setFromTo(c.from, c.to);
            printer.setCopyCount(c.copies);
        };
        // A range that holds no page also ends as Printed and without an alert; the missing file
        // is the one sign of it.
        EXPECT_EQ(PrintRun::print(window, QPageLayout(), LedgerPrintout::font(), pages(c.pages)),
                  PrintRun::Outcome::Printed);
        EXPECT_EQ(progress.shown.size(), c.progress ? 1 : 0);
        if (c.progress && !progress.shown.isEmpty()) {
            // The maximum covers all the copies: 22 for two copies of eleven pages.
            EXPECT_EQ(progress.shown.first().maximum, c.printed);
        }
        if (c.printed) {
            EXPECT_EQ(PdfText::pageCount(printing.outputPath), c.printed);
        } else {
            EXPECT_FALSE(QFileInfo::exists(printing.outputPath));
        }
    }
    EXPECT_EQ(shownAlert(), QString());
}

// A file another program holds (its lock, taken here on a descriptor of the
// test's own) is refused before the printout starts: the user waits
// through no page of a long one only to be told at its end.
TEST_F(LongPrintoutTest, AFileAnotherProgramHoldsIsRefusedBeforeAPageIsDrawn)
{
    const QString held = folder.filePath(QStringLiteral("Elsewhere.tvr"));
    const QByteArray document("held by another Tallivor");
    ASSERT_TRUE(exchange::writeFile(held, document));
    // flock() ties a lock to the open file description, not to the process, so this descriptor
    // conflicts with another one opened on the same file by the same process. Reading access is
    // enough to take the lock.
    const int lock = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);

    printing.outputPath = held;
    int drawn = 0;
    // The function would draw twice the threshold, so had the printout started, both the counter
    // and the progress dialog would give it away.
    const PrintRun::Outcome outcome =
        PrintRun::print(window, QPageLayout(), LedgerPrintout::font(), [&drawn](TablePrinter &printer) {
            ++drawn;
            printer.printPageHeader();
            for (int page = 2; page <= 2 * PrintRun::kPagesWithoutProgress; ++page)
                printer.breakPage();
        });
    ::close(lock);
    EXPECT_EQ(outcome, PrintRun::Outcome::Failed);
    EXPECT_EQ(drawn, 0);
    EXPECT_TRUE(progress.shown.isEmpty());
    EXPECT_EQ(shownAlert(), AccountDocument::saveAlert(AccountDocument::SaveProblem::HeldElsewhere, held));
    EXPECT_EQ(exchange::readFile(held), document);
    EXPECT_EQ(files(), QStringList{QStringLiteral("Elsewhere.tvr")});
}

TEST_F(LongPrintoutTest, ASecondPrintWhileOneRunsDoesNothing)
{
    openLargeLedger();
    // Starts as an outcome the test does not accept, so a callback that never ran cannot pass for
    // a refusal.
    PrintRun::Outcome second = PrintRun::Outcome::Printed;
    // Runs inside the first print(), while its dialog is up. The second call must return at once;
    // then the first is cancelled, which is why no file is expected at the end.
    progress.whenShown = [&](QProgressDialog &dialog) {
        second = PrintRun::print(window, QPageLayout(), LedgerPrintout::font(), [](TablePrinter &) {});
        ProgressWatch::cancel(dialog);
    };
    print();
    EXPECT_EQ(second, PrintRun::Outcome::Refused);
    // The second asked for no printer.
    EXPECT_EQ(printing.printerDialogs, 1);
    EXPECT_EQ(progress.shown.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(printing.outputPath));
}
