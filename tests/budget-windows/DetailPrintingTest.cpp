// The statistics detail on paper: its rows with their tints and rules on a
// recording sheet, and printed from the window into PDF files read back.
#include "budget/BudgetFixtures.h"

#include "account-windows/WindowFixture.h"
#include "budget/DetailModel.h"
#include "budget/DetailPrintout.h"
#include "budget-windows/DetailStat.h"
#include "exchange/PdfText.h"
#include "exchange/ProgressWatch.h"
#include "exchange/RecordingSheet.h"
#include "exchange/ScriptedPrintService.h"
#include "exchange/TablePrinter.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>

using namespace budgettests;

namespace {

// Light tints with channels below 255, so that a stripe laid over a tint gives a colour different
// from both.
const QColor kDebit(255, 210, 210);
const QColor kCredit(210, 255, 210);
const QColor kStripe(235, 235, 235);

// One colour per printed row: the fill of its first cell.
QList<QColor> rowColours(const RecordingSheet &sheet, int columns)
{
    // Fills are recorded cell by cell along the rows, so every columns-th one opens a new row. The
    // count passed must be that of the printed table, or the samples drift into other cells.
    QList<QColor> colours;
    for (qsizetype fill = 0; fill < sheet.fills.size(); fill += columns)
        colours << sheet.fills.at(fill).colour;
    return colours;
}

// Prints without a window: four operations are loaded, the detail is built from them, and the
// tests look at what reaches a recording sheet.
class DetailPrintoutTest : public fixtures::AccountTest
{
protected:
    void SetUp() override
    {
        AccountTest::SetUp();
        // The defaults come first, so that the settings made below are laid over known values.
        routines::applyBuiltInDefaults();
        routines::gColorDebit = kDebit;
        routines::gColorCredit = kCredit;
        routines::gColorPaires = kStripe;
        // The rows are ruled whatever the grid settings say.
        routines::gLignesHori = true;
        routines::gLignesVerti = true;
        fixtures::load(account,
                       {operation(QStringLiteral("01/03/2025"), QStringLiteral("Food"), QStringLiteral("12.00")),
                        operation(QStringLiteral("02/03/2025"), QStringLiteral("Food"), QStringLiteral("3.50")),
                        operation(QStringLiteral("03/03/2025"), QStringLiteral("Food"), QString(),
                                  QStringLiteral("1.00")),
                        operation(QStringLiteral("04/03/2025"), QStringLiteral("Food"), QStringLiteral("2.00"),
                                  QStringLiteral("2.00"))},
                       1);
        // Four operations make six rows, as build adds the separator and the Total.
        model.setRows(StatDetail::build(*account.ledger(), StatDetail::ledgerRows(*account.ledger(), 1, 4,
                                                                                   QStringLiteral("Food"), 1)));
    }

    DetailModel model;
};

TEST_F(DetailPrintoutTest, RowsAreTintedByTheirAmountsStripedFromTheSecondAndRuledInBlack)
{
    RecordingSheet sheet(QSizeF(540, 400));
    ASSERT_TRUE(DetailPrintout(model, QStringLiteral("Food - Savings.tvr")).print(sheet, {}));
    // Six rows of seven cells. The headers are not filled, so they do not upset the count.
    ASSERT_EQ(sheet.fills.size(), 6 * 7);
    // Debit; debit, striped; credit; both amounts, striped; the separator
    // (no amount); the Total, with debits and credits, striped.
    const QColor striped(kDebit.red() + kStripe.red() - 255, kDebit.green() + kStripe.green() - 255,
                         kDebit.blue() + kStripe.blue() - 255);
    // A stripe takes from each channel what it lacks itself to 255: kDebit (255, 210, 210) becomes
    // (235, 190, 190). A row with both amounts starts from white, so striped it has exactly the
    // colour of kStripe.
    EXPECT_EQ(rowColours(sheet, 7),
              (QList<QColor>{kDebit, striped, kCredit, kStripe, Qt::white, kStripe}));
    for (const RecordingSheet::Line &rule : sheet.lines)
        EXPECT_EQ(rule.colour, QColor(Qt::black));
    EXPECT_TRUE(sheet.find(QStringLiteral("Food - Savings.tvr")));
    // Its title cut short to fit its column.
    EXPECT_EQ(sheet.textsOn(1).filter(QStringLiteral("Accumul")).size(), 1);
    EXPECT_TRUE(sheet.find(QStringLiteral("---------")));

    // An amount ends exactly on its column's right rule (59 points wide
    // columns from 353 on a page 540 wide).
    TablePrinter measure(QSizeF(540, 400), DetailPrintout::font());
    // The debits, 12.00 + 3.50 + 2.00. Their column runs from 353 to 353 + 59 = 412. The recorded
    // position is the left end of the text, so its width, measured in the printout's own font, is
    // added to reach the right end.
    const RecordingSheet::Text *total = sheet.find(QStringLiteral("17.50"));
    ASSERT_TRUE(total);
    EXPECT_NEAR(total->at.x() + measure.textWidth(total->text), 412, 0.01);
    // The running balance after the second operation, -12.00 - 3.50. Its column is two further on,
    // so it ends at 412 + 2 x 59 = 530.
    const RecordingSheet::Text *running = sheet.find(QStringLiteral("-15.50"));
    ASSERT_TRUE(running);
    EXPECT_NEAR(running->at.x() + measure.textWidth(running->text), 530, 0.01);
}

TEST_F(DetailPrintoutTest, WithoutBackgroundColoursEveryRowIsWhite)
{
    routines::gNoPrintColor = true;
    RecordingSheet sheet(QSizeF(540, 400));
    ASSERT_TRUE(DetailPrintout(model, QStringLiteral("Food - Savings.tvr")).print(sheet, {}));
    // The stripes go as well as the tints, although the colours are still set.
    EXPECT_EQ(rowColours(sheet, 7), QList<QColor>(6, Qt::white));
}

TEST_F(DetailPrintoutTest, AnEmptyListPrintsItsHeadersOnly)
{
    // A model that was never filled has neither separator nor Total, so no row is left to fill.
    DetailModel empty;
    RecordingSheet sheet(QSizeF(540, 400));
    ASSERT_TRUE(DetailPrintout(empty, QStringLiteral("Statistics detail")).print(sheet, {}));
    EXPECT_TRUE(sheet.find(QStringLiteral("Statistics detail")));
    EXPECT_EQ(sheet.textsOn(1).filter(QStringLiteral("Accumul")).size(), 1);
    EXPECT_TRUE(sheet.fills.isEmpty());
}

// Prints from the real detail window through its menu commands. The scripted service answers the
// dialogs and names the output file, and the tests read the PDF back.
class DetailPrintingWindowTest : public windowtests::AccountWindowTest
{
protected:
    void SetUp() override
    {
        AccountWindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        printing.outputPath = pdf(QStringLiteral("detail"));
        PrintService::set(&printing);
        // The account window gets its title before the detail is filled, because the detail's own
        // title, and so the page header, ends with it.
        window->setWindowTitle(QStringLiteral("Savings.tvr"));
        detail = DetailStat::instance();
        detail->Get(window, 1, 6, QStringLiteral("Food"), StatDetail::CategoryKind);
        detail->show();
        settle();
    }
    void TearDown() override
    {
        // The service is a member of this fixture, so it must be unhooked before the fixture goes,
        // or the global pointer would outlive it.
        PrintService::set(nullptr);
        // The QPointer is null if the window has already been destroyed, and deleting null does
        // nothing.
        delete detail.data();
        AccountWindowTest::TearDown();
    }

    QString pdf(const QString &name) const { return folder.filePath(name + QStringLiteral(".pdf")); }

    QTemporaryDir folder;
    ScriptedPrintService printing;
    QPointer<DetailStat> detail;
};

TEST_F(DetailPrintingWindowTest, PrintsTheWholeListUnderThePageAndTableHeaders)
{
    // Sorted newest first: printed as the list stands.
    detail->ListOpSel_HeaderPressed(StatDetail::Date);
    detail->ListOpSel_HeaderPressed(StatDetail::Date);
    // A selected row must not narrow the printout: the texts of the other rows are expected below
    // as well.
    detail->ListOpSel()->selectRow(3);
    ASSERT_TRUE(detail->runMenuHandler(QStringLiteral("FilePrint")));
    EXPECT_EQ(printing.printerDialogParent, detail.data());
    const QStringList pages = PdfText::pages(printing.outputPath);
    ASSERT_EQ(pages.size(), 1);
    const QString &page = pages.front();
    for (const char *shown : {"Food - Savings.tvr", "Page 1", "Description", "Accumul", "Rent", "Salary",
                              "Grocer", "Bakery", "Refund", "grocer", "---------", "Total", "62.25", "62.50", "-30.00"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(shown))) << shown;
    // Newest first also turns the end of the list over, so the Total comes above the separator. A
    // text that is absent would have the index -1 and pass as coming first, which is why the loop
    // above checks that each one is there.
    EXPECT_LT(page.indexOf(QStringLiteral("Total")), page.indexOf(QStringLiteral("---------")));
    EXPECT_LT(page.indexOf(QStringLiteral("grocer")), page.indexOf(QStringLiteral("Rent")));
}

// The title of a detail names its category: a long one is set in a smaller
// type between the date and the page number, and all three read whole.
TEST_F(DetailPrintingWindowTest, ALongCategoryTitlesThePageClearOfTheDateAndThePageNumber)
{
    const QString category =
        QStringLiteral("Renovation of the kitchen, the bathroom and the hall of the flat in Rue des Lilas 12")
            .left(80);
    // left() returns a shorter text as it is, so this makes sure that the title really has the
    // length the test is about.
    ASSERT_EQ(category.size(), 80);
    openWindow({operation(QStringLiteral("03/11/2025"), category, QStringLiteral("180.00")),
                operation(QStringLiteral("12/01/2026"), category, QStringLiteral("2,450.00"))});
    // The ledger is another one now, so the title and the detail are set again.
    window->setWindowTitle(QStringLiteral("household.tvr"));
    detail->Get(window, 1, 2, category, StatDetail::CategoryKind);
    settle();
    const QString title = category + QStringLiteral(" - household.tvr");
    ASSERT_EQ(detail->windowTitle(), title);

    // The two papers differ in width, and with it in the room left for the title.
    for (const QPageSize::PageSizeId id : {QPageSize::A4, QPageSize::Letter}) {
        SCOPED_TRACE(QPageSize(id).name().toStdString());
        printing.setupDialog = [id](QPageLayout &setup) { setup.setPageSize(QPageSize(id)); };
        ASSERT_TRUE(detail->runMenuHandler(QStringLiteral("FilePrintSetup")));
        // A file for each paper, so that the words read back cannot come from the previous round.
        printing.outputPath = pdf(QStringLiteral("detail %1").arg(int(id)));
        ASSERT_TRUE(detail->runMenuHandler(QStringLiteral("FilePrint")));

        // The words of the first line, from left to right: the date, the
        // title, "Page 1".
        QList<PdfText::Word> line;
        for (const PdfText::Word &word : PdfText::words(printing.outputPath)) {
            // Smaller type has another top edge than the date, so a word counts as part of the
            // line when it starts above the bottom of the first word read, not when the tops are
            // equal.
            if (word.page == 1 && (line.isEmpty() || word.box.top() < line.front().box.bottom()))
                line << word;
        }
        std::sort(line.begin(), line.end(),
                  [](const PdfText::Word &a, const PdfText::Word &b) { return a.box.left() < b.box.left(); });
        // The date, "Page" and its number are taken off below; with four words at least one is
        // left for front() and back().
        ASSERT_GE(line.size(), 4);
        // This relies on a short date format without blanks, as the date is taken as a single
        // word. At the other end the number comes off first, then "Page".
        const PdfText::Word date = line.takeFirst();
        const PdfText::Word number = line.takeLast();
        const PdfText::Word page = line.takeLast();
        EXPECT_EQ(date.text, QLocale().toString(QDate(2025, 2, 15), QLocale::ShortFormat));
        EXPECT_EQ(page.text + u' ' + number.text, QStringLiteral("Page 1"));
        QStringList words;
        for (const PdfText::Word &word : line)
            words << word.text;
        // The title comes back word for word, so it was made smaller and not cut.
        EXPECT_EQ(words.join(u' '), title);
        // The clearance is kept on both sides; the half point allows for rounding in the positions
        // read back.
        EXPECT_GE(line.front().box.left(), date.box.right() + TablePrinter::kTitleClearance - 0.5);
        EXPECT_LE(line.back().box.right(), page.box.left() - TablePrinter::kTitleClearance + 0.5);
    }
}

TEST_F(DetailPrintingWindowTest, CopiesOfAPdfFileFollowOneAnother)
{
    // Plays the user who asks for two copies. They end up as pages of the same file, and each
    // starts again at "Page 1".
    printing.printerDialog = [](QPrinter &printer) { printer.setCopyCount(2); };
    ASSERT_TRUE(detail->runMenuHandler(QStringLiteral("FilePrint")));
    const QStringList pages = PdfText::pages(printing.outputPath);
    ASSERT_EQ(pages.size(), 2);
    for (const QString &page : pages) {
        EXPECT_TRUE(page.contains(QStringLiteral("Page 1")));
        EXPECT_TRUE(page.contains(QStringLiteral("Total")));
    }
}

TEST_F(DetailPrintingWindowTest, CancellingPrintsNothingAndThePageSetUpLasts)
{
    printing.cancel = true;
    // The command reports true even when the dialog is cancelled, so only the absence of the file
    // shows that nothing was printed.
    ASSERT_TRUE(detail->runMenuHandler(QStringLiteral("FilePrint")));
    EXPECT_FALSE(QFileInfo::exists(printing.outputPath));
    EXPECT_TRUE(shownAlert().isEmpty());

    printing.cancel = false;
    printing.setupDialog = [](QPageLayout &setup) { setup.setOrientation(QPageLayout::Landscape); };
    ASSERT_TRUE(detail->runMenuHandler(QStringLiteral("FilePrintSetup")));
    ASSERT_TRUE(detail->runMenuHandler(QStringLiteral("FilePrint")));
    const QSizeF landscape = PdfText::pageSize(printing.outputPath);
    EXPECT_GT(landscape.width(), landscape.height());
    // A new path, so that the size read below cannot be that of the first file.
    printing.outputPath = pdf(QStringLiteral("again"));
    ASSERT_TRUE(detail->runMenuHandler(QStringLiteral("FilePrint")));
    EXPECT_EQ(PdfText::pageSize(printing.outputPath), landscape);
    // One set-up served both printouts: printing does not open that dialog itself.
    EXPECT_EQ(printing.setupDialogs, 1);
}

TEST_F(DetailPrintingWindowTest, ALongPrintoutShowsItsProgressAndItsCancelLeavesNoFile)
{
    // Enough operations for the printing to last until the progress dialog appears.
    openWindow(largeLedger(3000));
    detail->Get(window, 1, 3000, QStringLiteral("Food"), StatDetail::CategoryKind);
    settle();
    ProgressWatch progress;
    // Set before printing starts, as the command returns only once the printout has ended: the
    // cancel has to come from within.
    progress.whenShown = &ProgressWatch::cancel;
    ASSERT_TRUE(detail->runMenuHandler(QStringLiteral("FilePrint")));
    ASSERT_EQ(progress.shown.size(), 1);
    EXPECT_GT(progress.shown.first().maximum, 20);
    EXPECT_EQ(progress.shown.first().modality, Qt::ApplicationModal);
    EXPECT_FALSE(QFileInfo::exists(printing.outputPath));
    // Hidden files are listed too, so a partly written file under another name would be noticed.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    // Cancelling is the user's choice and not a failure, so no message appears.
    EXPECT_EQ(shownAlert(), QString());
}

} // namespace
