// Printing from the account window into PDF files read back with poppler:
// the pages and their headers, a range of pages, the selection, the page
// set-up of each window, a cancelled dialog and a file that cannot be written.
#include "ExchangeFixtures.h"
#include "PdfText.h"
#include "ScriptedPrintService.h"

#include "account-windows/WindowFixture.h"

#include "document/AccountDocument.h"
#include "document/DocumentWriter.h"
#include "support/StandardErrorCapture.h"
#include "texts/TextTable.h"
#include "windows/MenuBar1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace windowtests;

namespace {

constexpr int kRows = 150;

QString description(int number)
{
    return QStringLiteral("Operation %1").arg(number, 3, 10, QChar(u'0'));
}

std::vector<LedgerCells> longLedger()
{
    std::vector<LedgerCells> rows;
    QDate day(2024, 1, 1);
    for (int number = 1; number <= kRows; ++number) {
        rows.push_back(fixtures::row(day.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("%1.25").arg(number),
                                     QString(), QStringLiteral(" "), description(number)));
        day = day.addDays(1);
    }
    return rows;
}

// Descriptions of the long ledger found on a page, in their order there.
QList<int> rowsOn(const QString &page)
{
    QList<int> numbers;
    const QRegularExpression operation(QStringLiteral("Operation (\\d{3})"));
    for (auto match = operation.globalMatch(page); match.hasNext();)
        numbers.append(match.next().captured(1).toInt());
    return numbers;
}

// The words of the line of column titles on a page.
QStringList titlesOn(const QString &page)
{
    for (const QString &line : page.split(u'\n')) {
        if (line.contains(QStringLiteral("Description")))
            return line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    }
    return {};
}

class LedgerPrintingTest : public AccountWindowTest
{
protected:
    void SetUp() override
    {
        AccountWindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        printing.outputPath = pdf(QStringLiteral("ledger"));
        PrintService::set(&printing);
        window->setWindowTitle(QStringLiteral("Savings.tvr"));
    }
    void TearDown() override
    {
        PrintService::set(nullptr);
        AccountWindowTest::TearDown();
    }

    QString pdf(const QString &name) const { return folder.filePath(name + QStringLiteral(".pdf")); }

    void openLongLedger()
    {
        openWindow(longLedger());
        window->setWindowTitle(QStringLiteral("Savings.tvr"));
    }

    // File > Print over the window.
    void print()
    {
        window->activateWindow();
        window->Event_MenuBarSelected();
        MenuBar1::FilePrint()->trigger();
        settle();
    }

    QTemporaryDir folder;
    ScriptedPrintService printing;
};

} // namespace

TEST_F(LedgerPrintingTest, PrintsEveryPageWhenTheDialogAsksForAll)
{
    openLongLedger();
    print();
    ASSERT_EQ(printing.printerDialogs, 1);
    EXPECT_EQ(printing.printerDialogParent, window.data());

    const QStringList pages = PdfText::pages(printing.outputPath);
    ASSERT_GE(pages.size(), 3);
    EXPECT_EQ(PdfText::pageCount(printing.outputPath), pages.size());
    QList<int> printed;
    for (int index = 0; index < pages.size(); ++index) {
        const QString &page = pages[index];
        EXPECT_TRUE(page.contains(QStringLiteral("Page %1").arg(index + 1))) << index;
        EXPECT_TRUE(page.contains(QStringLiteral("Savings.tvr")));
        // The column titles read back whole on one line, none run into
        // another: the running balance's, too wide for its column at the
        // print size, in a smaller type.
        EXPECT_EQ(titlesOn(page), (QStringList{QStringLiteral("P"), QStringLiteral("Date"), QStringLiteral("type"),
                                               QStringLiteral("Description"), QStringLiteral("Category"),
                                               QStringLiteral("Debit"), QStringLiteral("Credit"),
                                               QStringLiteral("Progressive"), QStringLiteral("Balance")}))
            << page.toStdString();
        // The balances block heads the first page only.
        EXPECT_EQ(page.contains(QStringLiteral("Bank balance")), index == 0);
        EXPECT_FALSE(rowsOn(page).isEmpty()) << index;
        printed += rowsOn(page);
    }
    QList<int> all;
    for (int number = 1; number <= kRows; ++number)
        all.append(number);
    EXPECT_EQ(printed, all);
}

TEST_F(LedgerPrintingTest, PrintsOnlyThePagesOfTheRangeChosen)
{
    openLongLedger();
    print();
    const QStringList whole = PdfText::pages(printing.outputPath);
    ASSERT_GE(whole.size(), 3);

    printing.outputPath = pdf(QStringLiteral("range"));
    printing.printerDialog = [](QPrinter &printer) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
    };
    print();
    const QStringList range = PdfText::pages(printing.outputPath);
    ASSERT_EQ(range.size(), 2);
    EXPECT_EQ(PdfText::pageCount(printing.outputPath), 2);
    // The same pages as in the whole printout, numbered as there.
    EXPECT_TRUE(range[0].contains(QStringLiteral("Page 2")));
    EXPECT_TRUE(range[1].contains(QStringLiteral("Page 3")));
    EXPECT_EQ(rowsOn(range[0]), rowsOn(whole[1]));
    EXPECT_EQ(rowsOn(range[1]), rowsOn(whole[2]));
}

TEST_F(LedgerPrintingTest, CopiesThatThePrinterDoesNotMakeArePrintedOneAfterTheOther)
{
    openLongLedger();
    print();
    const QStringList single = PdfText::pages(printing.outputPath);
    ASSERT_EQ(single.size(), 3);

    // A PDF file makes no copies of its own: each copy is the whole
    // printout again, from its first page, on sheets of its own.
    struct Case
    {
        int from;
        int to;
        int copies;
        QList<int> pages;
    };
    for (const Case &c : {Case{0, 0, 2, {1, 2, 3, 1, 2, 3}}, Case{2, 3, 3, {2, 3, 2, 3, 2, 3}}}) {
        printing.outputPath = pdf(QStringLiteral("copies %1").arg(c.copies));
        printing.printerDialog = [c](QPrinter &printer) {
            printer.setPrintRange(c.from ? QPrinter::PageRange : QPrinter::AllPages);
            printer.setFromTo(c.from, c.to);
            printer.setCopyCount(c.copies);
        };
        print();
        const QStringList pages = PdfText::pages(printing.outputPath);
        ASSERT_EQ(pages.size(), c.pages.size()) << c.copies;
        for (int index = 0; index < pages.size(); ++index) {
            const int number = c.pages[index];
            EXPECT_TRUE(pages[index].contains(QStringLiteral("Page %1").arg(number))) << c.copies << " " << index;
            EXPECT_EQ(rowsOn(pages[index]), rowsOn(single[number - 1])) << c.copies << " " << index;
            EXPECT_EQ(pages[index].contains(QStringLiteral("Bank balance")), number == 1);
        }
    }
}

TEST_F(LedgerPrintingTest, PrintButtonPrintsTheSelectedRowsOnly)
{
    selectRows(window, {1, 3, 5});
    ASSERT_EQ(window->BoutonPrint()->text(), QStringLiteral("Print the selection"));
    QTest::mouseClick(window->BoutonPrint(), Qt::LeftButton);
    settle();

    const QStringList pages = PdfText::pages(printing.outputPath);
    ASSERT_EQ(pages.size(), 1);
    const QString &page = pages.front();
    for (const char *shown : {"Salary", "Bakery", "grocer"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(shown))) << shown;
    for (const char *left : {"Rent", "Grocer", "Refund", "Bank balance"})
        EXPECT_FALSE(page.contains(QString::fromLatin1(left))) << left;
    // Salary, Bakery and grocer follow one another, in ledger order.
    EXPECT_LT(page.indexOf(QStringLiteral("Salary")), page.indexOf(QStringLiteral("Bakery")));
    EXPECT_LT(page.indexOf(QStringLiteral("Bakery")), page.indexOf(QStringLiteral("grocer")));
}

TEST_F(LedgerPrintingTest, PrintButtonWithOneSelectedRowPrintsTheWholeLedger)
{
    selectRows(window, {2});
    QTest::mouseClick(window->BoutonPrint(), Qt::LeftButton);
    settle();
    const QStringList pages = PdfText::pages(printing.outputPath);
    ASSERT_EQ(pages.size(), 1);
    for (const char *shown : {"Bank balance", "Init. balance", "Rent", "Salary", "Grocer", "Bakery", "Refund",
                              "grocer"})
        EXPECT_TRUE(pages.front().contains(QString::fromLatin1(shown))) << shown;
}

TEST_F(LedgerPrintingTest, CancelledDialogPrintsNothing)
{
    printing.cancel = true;
    print();
    EXPECT_EQ(printing.printerDialogs, 1);
    EXPECT_FALSE(QFileInfo::exists(printing.outputPath));
    EXPECT_TRUE(shownAlert().isEmpty());
}

TEST_F(LedgerPrintingTest, EachWindowKeepsItsOwnPageSetup)
{
    printing.setupDialog = [](QPageLayout &setup) { setup.setOrientation(QPageLayout::Landscape); };
    window->activateWindow();
    window->Event_MenuBarSelected();
    MenuBar1::FilePrintSetup()->trigger();
    settle();
    ASSERT_EQ(printing.setupDialogs, 1);
    print();
    const QSizeF landscape = PdfText::pageSize(printing.outputPath);
    EXPECT_GT(landscape.width(), landscape.height());
    // The set-up lasts from one printout to the next.
    printing.outputPath = pdf(QStringLiteral("again"));
    print();
    EXPECT_EQ(PdfText::pageSize(printing.outputPath), landscape);

    // Another account window prints on the paper's default, upright.
    QPointer<RecordingAccountWindow> first = window;
    window = nullptr;
    openWindow(smallLedger());
    printing.outputPath = pdf(QStringLiteral("other"));
    print();
    const QSizeF portrait = PdfText::pageSize(printing.outputPath);
    EXPECT_LT(portrait.width(), portrait.height());
    delete first.data();
}

TEST_F(LedgerPrintingTest, FileThatCannotBeWrittenIsReported)
{
    printing.outputPath = folder.filePath(QStringLiteral("no/such/folder/ledger.pdf"));
    print();
    // Why, and which file.
    EXPECT_EQ(shownAlert(), QStringLiteral("The file registration hasn't realized.\nThe system refused the write: No "
                                           "such file or directory.\n")
                                + printing.outputPath);
    dismissAlert();

    // A printer that takes no page and has no file to name: standard error
    // says it too, as of every printout that is not made.
    printing.outputPath.clear();
    StandardErrorCapture errors(folder.filePath(QStringLiteral("stderr")));
    print();
    const QByteArray said = errors.text();
    EXPECT_EQ(shownAlert(), Erreurs::erreur11());
    EXPECT_TRUE(said.contains("Tallivor: the printout was not printed.\n")) << said.toStdString();
    EXPECT_EQ(said.count("Tallivor: "), 1) << said.toStdString();
}

// Each printout is a new file of the PDF folder, named after the window,
// whatever the title: one that begins with ":" (to Qt, a resource) is a
// name like any other, one with "/" stays in the folder too, and nothing is
// written in the working folder.
TEST_F(LedgerPrintingTest, PdfFolderServiceWritesOneFileAPrintoutNamedAfterTheWindow)
{
    PdfPrintService pdfFolder(folder.path());
    PrintService::set(&pdfFolder);
    const QString work = folder.filePath(QStringLiteral("work"));
    ASSERT_TRUE(QDir().mkpath(work));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work));
    const struct
    {
        QString title;
        QString file; // the first; the second takes 2
    } cases[] = {
        {QStringLiteral("Savings.tvr"), QStringLiteral("Savings.tvr")},
        {QStringLiteral(":Savings.tvr"), QStringLiteral(":Savings.tvr")},
        {QStringLiteral("Detail: 2024/03"), QStringLiteral("Detail: 2024_03")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        window->setWindowTitle(c.title);
        print();
        print();
        EXPECT_TRUE(shownAlert().isEmpty()) << shownAlert().toStdString();
        for (const QString &name : {c.file + QStringLiteral(" 1.pdf"), c.file + QStringLiteral(" 2.pdf")}) {
            // Joined as text (folder.filePath() takes ":" for a resource).
            const QStringList pages = PdfText::pages(folder.path() + u'/' + name);
            ASSERT_EQ(pages.size(), 1) << name.toStdString();
            EXPECT_TRUE(pages.front().contains(QStringLiteral("Salary")));
        }
    }
    QDir::setCurrent(previous);
    EXPECT_TRUE(QDir(work).isEmpty());
}

TEST(PrintServicePages, AllPagesIsAnEmptyRangeAndAPageRangeIsKept)
{
    QPrinter all;
    all.setPrintRange(QPrinter::AllPages);
    all.setFromTo(0, 0);
    EXPECT_TRUE(PrintService::chosenPages(all).isEmpty());

    QPrinter some;
    some.setPrintRange(QPrinter::PageRange);
    some.setFromTo(2, 3);
    const QPageRanges pages = PrintService::chosenPages(some);
    EXPECT_FALSE(pages.contains(1));
    EXPECT_TRUE(pages.contains(2) && pages.contains(3));
    EXPECT_FALSE(pages.contains(4));
}

// A printout is no document: as an export, it never replaces the document
// of this window, of another window, or of another program (its lock,
// taken here on a descriptor of the test's own). The alert and standard
// error name it and say why, as the export does: this window's own
// document, or a file another holds.
TEST_F(LedgerPrintingTest, APrintoutNeverReplacesADocumentAWindowOrAnotherProgramHolds)
{
    Account saved;
    saved.joursaisie = QStringLiteral("5");
    const QByteArray document = DocumentWriter::wholeDocument(saved);
    const QString own = folder.filePath(QStringLiteral("Own.tvr"));
    const QString elsewhere = folder.filePath(QStringLiteral("Elsewhere.tvr"));
    ASSERT_TRUE(exchange::writeFile(own, document));
    ASSERT_TRUE(exchange::writeFile(elsewhere, document));
    auto *holder = new Fenetre1;
    holder->setWindowTitle(QStringLiteral("Own.tvr"));
    ASSERT_EQ(holder->Lecture(own), Fenetre1::LectureStatus::Read);
    const int held = ::open(QFile::encodeName(elsewhere).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    const QString ownReason = QStringLiteral("This is this window's own document: choose another name.");
    const QString heldReason =
        QStringLiteral("This file is open in another window or in another Tallivor: it is left as it is.");
    const struct
    {
        const char *what;
        Fenetre1 *printing;
        QString path;
        QString reason;
    } cases[] = {
        {"its own window's", holder, own, ownReason},
        {"its own window's, through a link", holder, folder.filePath(QStringLiteral("Link to own.pdf")), ownReason},
        {"another window's", window.data(), own, heldReason},
        {"another program's", window.data(), elsewhere, heldReason},
    };
    ASSERT_TRUE(QFile::link(own, folder.filePath(QStringLiteral("Link to own.pdf"))));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        printing.outputPath = c.path;
        // The menu bar acts on the active window: this one, once activated.
        c.printing->activateWindow();
        settle();
        ASSERT_EQ(QApplication::activeWindow(), c.printing);
        c.printing->Event_MenuBarSelected();
        StandardErrorCapture errors(folder.filePath(QStringLiteral("stderr")));
        MenuBar1::FilePrint()->trigger();
        settle();
        const QByteArray said = errors.text();
        EXPECT_EQ(shownAlert(), Erreurs::erreur11() + u'\n' + c.reason + u'\n' + c.path);
        EXPECT_TRUE(said.contains(
            QStringLiteral("Tallivor: the printout %1 was not written: %2\n").arg(c.path, c.reason).toUtf8()))
            << said.toStdString();
        dismissAlert();
        EXPECT_EQ(exchange::readFile(c.path), document);
    }
    // A file that only bears an open document's name, in another folder, is
    // no document: the printout writes it.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("copies")));
    printing.outputPath = folder.filePath(QStringLiteral("copies/Own.tvr"));
    window->activateWindow();
    settle();
    window->Event_MenuBarSelected();
    MenuBar1::FilePrint()->trigger();
    settle();
    EXPECT_EQ(shownAlert(), QString());
    EXPECT_TRUE(exchange::readFile(printing.outputPath).startsWith("%PDF")) << printing.outputPath.toStdString();
    ::close(held);
    delete holder;
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden), QStringList());
}
