// Export, import, copy and paste from the account window, driven through
// its menu commands with the file dialogs answered by the test.
#include "ExchangeFixtures.h"
#include "ledger/FullLedger.h"
#include "account-windows/WindowFixture.h"

#include "automatic-windows/WAutoAnnee.h"
#include "automatic-windows/WAutoMois.h"
#include "document/AccountDocument.h"
#include "document/DocumentWriter.h"
#include "entry-windows/ReplaceFile.h"
#include "exchange/ClipboardLine.h"
#include "exchange/OperationImport.h"
#include "files/FileTypes.h"
#include "files/FileWriter.h"
#include "support/StandardErrorCapture.h"
#include "texts/Limits.h"
#include "texts/TextTable.h"
#include "windows/MenuBar1.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace windowtests;

namespace {

const QString kImport = QStringLiteral(TALLIVOR_TEST_DATA "/import");

class FailingWriter : public FileWriter
{
public:
    using FileWriter::write;
    Outcome write(const QString &, const QByteArray &, const WriteTarget &) override { return Outcome::Failed; }
};

class ExchangeWindowTest : public AccountWindowTest
{
protected:
    void TearDown() override
    {
        FileWriter::set(nullptr);
        delete other.data();
        if (WAutoMois *monthly = WAutoMois::existing())
            monthly->close();
        if (WAutoAnnee *yearly = WAutoAnnee::existing())
            yearly->close();
        AccountWindowTest::TearDown();
    }

    QString file(const QString &name) const { return folder.filePath(name); }

    // Runs a command whose file dialog answers that path; the alert shown,
    // if any.
    QString withFile(const QString &path, const std::function<void()> &command)
    {
        chooser.answers << path;
        command();
        settle();
        const QString alert = shownAlert();
        dismissAlert();
        return alert;
    }
    QString exportTo(const QString &path) { return withFile(path, [this] { window->FileExporter_Action(); }); }
    // The same, with what standard error was told meanwhile.
    QString exportTo(const QString &path, QString *said)
    {
        StandardErrorCapture errors(errorsFolder.filePath(QStringLiteral("stderr")));
        const QString alert = exportTo(path);
        *said = QString::fromUtf8(errors.text());
        return alert;
    }
    // The line standard error tells of an export refused for that reason.
    static QString refusalLine(const QString &path, const QString &reason)
    {
        return QStringLiteral("Tallivor: the export %1 was not written: %2\n").arg(path, reason);
    }
    // How many lines of the program's standard error told (Qt may add lines
    // of its own).
    static qsizetype programLines(const QString &said)
    {
        const QStringList lines = said.split(u'\n');
        return std::count_if(lines.cbegin(), lines.cend(),
                             [](const QString &line) { return line.startsWith(QStringLiteral("Tallivor: ")); });
    }
    QString importFrom(Fenetre1 *into, const QString &path)
    {
        return withFile(path, [into] { into->FileImport_Action(); });
    }

    // Runs a command of the ledger's contextual menu, as the user picks it.
    static void contextual(Fenetre1 *target, const QString &text)
    {
        QMenu menu;
        target->ListOperation_ConstructContextualMenu(menu);
        for (QAction *action : menu.actions()) {
            if (action->text() == text) {
                target->ListOperation_ContextualMenuItemSelected(action);
                return;
            }
        }
        ADD_FAILURE() << text.toStdString();
    }

    static QString clipboardText() { return QGuiApplication::clipboard()->text(); }

    // A second account window over its own ledger, newest first.
    Fenetre1 *otherAccount()
    {
        other = new Fenetre1;
        std::vector<LedgerCells> rows = {fixtures::row("20/01/2025", "1.00", "", " ", "Late"),
                                         fixtures::row("02/01/2025", "", "3.00", "X", "Early")};
        fixtures::load(*other->account(), rows, -1, "10.00");
        other->account()->CalcSolde();
        other->account()->CalcSoldeBanque();
        other->account()->setBmodif(false);
        other->show();
        return other;
    }

    QTemporaryDir folder;
    QTemporaryDir errorsFolder;
    QPointer<Fenetre1> other;
};

// ---- Export --------------------------------------------------------------------

TEST_F(ExchangeWindowTest, ExportSuggestsTheWindowsNameAsTextInTheThreeFormatsDialog)
{
    const struct
    {
        const char *title;
        const char *suggested;
    } cases[] = {
        {"Savings.tvr", "Savings.txt"},
        {"Old accounts.TVR", "Old accounts.txt"},
        {"Untitled", "Untitled.txt"},
        {"Report.txt", "Report.txt.txt"},
    };
    for (const auto &c : cases) {
        window->setWindowTitle(QString::fromLatin1(c.title));
        chooser.suggestedNames.clear();
        window->FileExporter_Action();
        settle();
        ASSERT_EQ(chooser.suggestedNames.size(), 1);
        EXPECT_EQ(chooser.suggestedNames.first(), QString::fromLatin1(c.suggested)) << c.title;
    }
    EXPECT_EQ(chooser.filters.first(), FileTypes::dialogFilter(QStringLiteral("Document;text/tab;text/csv")));

    // An empty ledger asks nothing.
    openWindow({});
    window->FileExporter_Action();
    settle();
    EXPECT_EQ(chooser.titles.size(), std::size(cases));
    EXPECT_EQ(shownAlert(), QString());
}

// The suggestion of a window bound to its document, accepted, writes the
// ledger as text beside it: never a refusal, and never the document, which
// typed by hand is refused as the window's own.
TEST_F(ExchangeWindowTest, AcceptingTheSuggestedNameExportsBesideTheDocument)
{
    const QString own = file(QStringLiteral("household.tvr"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TALLIVOR_TEST_DATA "/household.tvr"), own));
    const QByteArray document = exchange::readFile(own);
    QPointer<Fenetre1> household = new Fenetre1;
    household->setWindowTitle(QStringLiteral("household.tvr"));
    ASSERT_EQ(household->Lecture(own), Fenetre1::LectureStatus::Read);
    settle();
    const int rows = household->account()->ledger()->rowCount();
    ASSERT_GT(rows, 1);
    const QString suggested = file(QStringLiteral("household.txt"));
    const auto exportFrom = [&](const QString &path) {
        return withFile(path, [&] { household->FileExporter_Action(); });
    };

    auto asked = answerNextQuestion("Cancel");
    EXPECT_EQ(exportFrom(suggested), QString());
    EXPECT_FALSE(*asked);
    EXPECT_EQ(chooser.suggestedNames.last(), QStringLiteral("household.txt"));
    EXPECT_EQ(chooser.folders.last(), folder.path());
    EXPECT_EQ(exchange::readFile(suggested).count('\n'), rows);

    // Typed by hand, the document itself is refused as this window's own.
    asked = answerNextQuestion("Replace");
    EXPECT_EQ(exportFrom(own), Erreurs::erreur11() + u'\n' + Erreurs::ExportOwnDocument() + u'\n' + own);
    EXPECT_FALSE(*asked);
    EXPECT_EQ(exchange::readFile(own), document);

    // Another open account whose document bears the suggested name would
    // refuse it: the next number is suggested.
    Fenetre1 *second = otherAccount();
    second->account()->myFile = file(QStringLiteral("elsewhere/household.txt"));
    second->setWindowTitle(QStringLiteral("household.txt"));
    household->FileExporter_Action();
    settle();
    EXPECT_EQ(chooser.suggestedNames.last(), QStringLiteral("household 2.txt"));
    household->account()->setBmodif(false);
    delete household.data();
}

TEST_F(ExchangeWindowTest, ExportRefusesAnotherKindOfNameBeforeTouchingAnyFile)
{
    const QString statement = file(QStringLiteral("statement.pdf"));
    ASSERT_TRUE(exchange::writeFile(statement, "%PDF-1.4 the bank's statement"));
    for (const QString &name : {statement, file(QStringLiteral("ops.text")), file(QStringLiteral("ops")),
                                file(QStringLiteral("ops."))}) {
        // No question about replacing the statement: the name is refused first.
        const auto asked = answerNextQuestion("Replace");
        QString said;
        EXPECT_EQ(exportTo(name, &said), Erreurs::erreur11() + u'\n' + Erreurs::ExportNameEnding() + u'\n' + name)
            << name.toStdString();
        EXPECT_FALSE(*asked);
        // Standard error says it too, as of every write that does not happen.
        EXPECT_TRUE(said.contains(refusalLine(name, Erreurs::ExportNameEnding()))) << said.toStdString();
        EXPECT_EQ(programLines(said), 1) << said.toStdString();
    }
    EXPECT_EQ(Erreurs::ExportNameEnding(), "An export's name ends in .txt, .csv or .tvr.");
    EXPECT_EQ(exchange::readFile(statement), "%PDF-1.4 the bank's statement");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("statement.pdf")});
    EXPECT_EQ(marks(), QStringList({" ", "X", " ", "x", " ", " "}));
}

TEST_F(ExchangeWindowTest, ExportNeverReplacesTheDocumentOfAnOpenAccount)
{
    // This account's own document, and another open account's.
    const QString own = file(QStringLiteral("Savings.tvr"));
    ASSERT_TRUE(exchange::writeFile(own, "own document"));
    account().myFile = own;
    window->setWindowTitle(QStringLiteral("Savings.tvr"));
    Fenetre1 *second = otherAccount();
    const QString theirs = file(QStringLiteral("Current.tvr"));
    ASSERT_TRUE(exchange::writeFile(theirs, "their document"));
    second->account()->myFile = theirs;
    second->setWindowTitle(QStringLiteral("Current.tvr"));
    account().setBmodif(true);

    // The same file under another name.
    const QString link = file(QStringLiteral("link.tvr"));
    ASSERT_TRUE(QFile::link(own, link));

    // A document that another program holds (its lock, taken here on a
    // descriptor of its own).
    const QString elsewhere = file(QStringLiteral("Elsewhere.tvr"));
    ASSERT_TRUE(exchange::writeFile(elsewhere, "held by another Tallivor"));
    const int held = ::open(QFile::encodeName(elsewhere).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    using Problem = AccountDocument::SaveProblem;
    const struct
    {
        QString path;
        Problem problem;
    } documents[] = {
        {own, Problem::OwnDocument},
        {link, Problem::OwnDocument},
        {theirs, Problem::HeldElsewhere},
        {elsewhere, Problem::HeldElsewhere},
    };
    selectRows(window, {1, 2});
    for (const auto &d : documents) {
        for (const char *kind : {".txt", ".tvr"}) {
            // The text export under the document's own name, and the
            // partial document; refused without a question about
            // replacing it.
            const QString target = kind == QLatin1String(".tvr") ? d.path : d.path + QLatin1String(kind);
            if (target != d.path && !QFile::link(d.path, target))
                continue;
            const auto asked = answerNextQuestion("Replace");
            QString said;
            EXPECT_EQ(exportTo(target, &said), AccountDocument::saveAlert(d.problem, target)) << target.toStdString();
            EXPECT_FALSE(*asked) << target.toStdString();
            const QString reason =
                d.problem == Problem::OwnDocument ? Erreurs::ExportOwnDocument() : Erreurs::SaveFileHeld();
            EXPECT_TRUE(said.contains(refusalLine(target, reason))) << said.toStdString();
            EXPECT_EQ(programLines(said), 1) << said.toStdString();
        }
    }
    ::close(held);
    EXPECT_EQ(AccountDocument::saveAlert(Problem::OwnDocument, own),
              "The file registration hasn't realized.\nThis is this window's own document: choose another name.\n"
                  + own);
    EXPECT_EQ(exchange::readFile(own), "own document");
    EXPECT_EQ(exchange::readFile(theirs), "their document");
    EXPECT_EQ(exchange::readFile(elsewhere), "held by another Tallivor");
    EXPECT_TRUE(account().bmodif());
    EXPECT_EQ(marks(), QStringList({" ", "X", " ", "x", " ", " "}));

    // A file that only bears this window's name, in another folder, is no
    // document of this window's: the export writes it.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("copies")));
    EXPECT_EQ(exportTo(file(QStringLiteral("copies/Savings.tvr"))), QString());
    EXPECT_TRUE(exchange::readFile(file(QStringLiteral("copies/Savings.tvr"))).startsWith("-500\t"));
    // Nor is one that bears another account's name: an export opens no
    // document, so it may share a name with one.
    EXPECT_EQ(exportTo(file(QStringLiteral("copies/Current.tvr"))), QString());
    EXPECT_TRUE(exchange::readFile(file(QStringLiteral("copies/Current.tvr"))).startsWith("-500\t"));
    EXPECT_EQ(exchange::readFile(theirs), "their document");
}

// The one question before a file is replaced is the program's, worded for
// an export; Cancel writes nothing.
TEST_F(ExchangeWindowTest, ExportAsksOnceBeforeReplacingAFile)
{
    const QString path = file(QStringLiteral("out.csv"));
    ASSERT_TRUE(exchange::writeFile(path, "an earlier export\n"));
    auto asked = answerNextQuestion("Cancel");
    EXPECT_EQ(exportTo(path), QString());
    EXPECT_TRUE(*asked);
    EXPECT_EQ(exchange::readFile(path), "an earlier export\n");
    EXPECT_EQ(marks(), QStringList({" ", "X", " ", "x", " ", " "}));
    const QLabel *question = ReplaceFile::existing()->findChild<QLabel *>(QStringLiteral("StaticText1"));
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->text().startsWith(mDialogs::ReplaceWithExport() + u'\n')) << question->text().toStdString();

    asked = answerNextQuestion("Replace");
    EXPECT_EQ(exportTo(path), QString());
    EXPECT_TRUE(*asked);
    EXPECT_EQ(exchange::readFile(path).count('\n'), 6);
}

TEST_F(ExchangeWindowTest, ExportWritesTheSelectionOnlyWhenSeveralRowsAreSelected)
{
    const QString path = file(QStringLiteral("out.csv"));
    MenuBar1 &bar = MenuBar1::instance();

    selectRows(window, {1, 3, 5});
    window->Event_MenuBarSelected();
    EXPECT_EQ(bar.item(QStringLiteral("FileExporter"))->text(), mMenu::mExporterSelect());
    EXPECT_EQ(exportTo(path), QString());
    QList<QByteArray> lines = exchange::readFile(path).split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(R"("X","05","02","2025","CB","Salary",)"));
    EXPECT_TRUE(lines[1].startsWith(R"("X","15","02","2025","CB","Bakery",)"));
    EXPECT_TRUE(lines[2].startsWith(R"(" ","25","02","2025","CB","grocer",)"));

    selectRows(window, {2});
    window->Event_MenuBarSelected();
    EXPECT_EQ(bar.item(QStringLiteral("FileExporter"))->text(), mMenu::mExporter());
    answerNextQuestion("Replace");
    EXPECT_EQ(exportTo(path), QString());
    EXPECT_EQ(exchange::readFile(path).count('\n'), 6);
}

TEST_F(ExchangeWindowTest, ExportLeavesTheModifiedFlagAndMarksTextExportsAsExported)
{
    // A partial document is no save of the account: its changes stay
    // unsaved.
    account().setBmodif(true);
    selectRows(window, {0, 1});
    EXPECT_EQ(exportTo(file(QStringLiteral("part.tvr"))), QString());
    EXPECT_TRUE(exchange::readFile(file(QStringLiteral("part.tvr"))).startsWith("-500\t"));
    EXPECT_TRUE(account().bmodif());
    EXPECT_EQ(marks(), QStringList({" ", "X", " ", "x", " ", " "}));

    account().setBmodif(false);
    selectRows(window, {});
    EXPECT_EQ(exportTo(file(QStringLiteral("all.txt"))), QString());
    EXPECT_FALSE(account().bmodif());
    EXPECT_EQ(marks(), QStringList({" ", "X", " ", "X", " ", " "}));
    EXPECT_EQ(account().soldeBanque(), "145.00");
}

TEST_F(ExchangeWindowTest, AnExportThatCannotBeWrittenIsToldAndChangesNothing)
{
    FailingWriter failing;
    FileWriter::set(&failing);
    for (const char *name : {"out.txt", "out.csv", "out.tvr"}) {
        EXPECT_EQ(exportTo(file(QString::fromLatin1(name))), Erreurs::erreur11() + u'\n' + file(QString::fromLatin1(name)))
            << name;
        EXPECT_FALSE(QFileInfo::exists(file(QString::fromLatin1(name))));
    }
    EXPECT_EQ(marks(), QStringList({" ", "X", " ", "x", " ", " "}));
    EXPECT_EQ(sounds.lines.count(QStringLiteral("sound Sosumi")), 3);
}

// ---- Import --------------------------------------------------------------------

// Each folder of data/import holds a file (input.txt or input.csv) and what
// importing it into an empty account gives (expected): the alert shown on
// its first line, then the ledger's rows, cells 0 to 7. Set
// TALLIVOR_REGENERATE_GOLDEN=1 to rewrite the expected files.
TEST_F(ExchangeWindowTest, ImportedFilesGiveTheirRowsAndMessages)
{
    const QStringList cases = QDir(kImport).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_GE(cases.size(), 8);
    for (const QString &name : cases) {
        openWindow({}, 1, QStringLiteral("0.00"));
        const QDir folder(kImport + u'/' + name);
        const QStringList inputs = folder.entryList({QStringLiteral("input.*")}, QDir::Files);
        ASSERT_EQ(inputs.size(), 1) << name.toStdString();
        // The alert of a stopped import names the file, wherever the tests run.
        const QString input = folder.filePath(inputs.first());
        const QString alert = importFrom(window, input).replace(input, QStringLiteral("INPUT"));
        const QString result = (QStringList{QStringLiteral("alert: ") + alert} + exchange::shownRows(account()))
                                   .join(u'\n') + u'\n';
        const QString expectedPath = folder.filePath(QStringLiteral("expected"));
        if (qEnvironmentVariableIsSet("TALLIVOR_REGENERATE_GOLDEN")) {
            ASSERT_TRUE(exchange::writeFile(expectedPath, result.toUtf8()));
        }
        EXPECT_EQ(result, QString::fromUtf8(exchange::readFile(expectedPath))) << name.toStdString();
        EXPECT_EQ(account().bmodif(), account().ledger()->rowCount() > 0) << name.toStdString();
    }
}

TEST_F(ExchangeWindowTest, ImportedRowsJoinTheLedgerInItsDateOrderWithBothBalances)
{
    const QString path = file(QStringLiteral("bank.txt"));
    ASSERT_TRUE(exchange::writeFile(path, "x\t06\t02\t2025\tCB\tNew\tFood\t1.00\t\t\t\n"
                                          " \t30\t01\t2025\tCB\tOld\tFood\t\t2.00\t999.00\t\n"));
    // Newest first, and selected rows stay selected.
    account().TriParDateDown();
    account().setBmodif(false);
    selectRows(window, {0});
    EXPECT_EQ(importFrom(window, path), QString());
    EXPECT_EQ(descriptions(), QStringList({"grocer", "Refund", "Bakery", "Grocer", "New", "Salary", "Rent", "Old"}));
    EXPECT_EQ(fixtures::column(account(), LedgerColumn::Balance),
              QStringList({"101.25", "108.50", "96.00", "101.00", "121.00", "122.00", "72.00", "102.00"}));
    // 100 + 50 (Salary) - 5 (Bakery) - 1 (New, pointed on import).
    EXPECT_EQ(account().soldeBanque(), "144.00");
    EXPECT_EQ(account().TriListOperation(), -1);
    EXPECT_TRUE(account().bmodif());
    EXPECT_EQ(window->selection().rows(), QList<int>{0});
}

// A file refused whole changes nothing and says so: under "This file
// cannot be imported.", why, then the file, and the same in one line of
// standard error. A file that cannot be read says only that.
TEST_F(ExchangeWindowTest, AnImportFileThatCannotBeReadOrIsNoTextChangesNothingAndSaysWhy)
{
    const QString nul = file(QStringLiteral("binary.txt"));
    ASSERT_TRUE(exchange::writeFile(nul, QByteArray("X\t05\t03\t2024\0\t", 15)));
    // A picture given a name the import takes: the first bytes of a PNG.
    const QString picture = file(QStringLiteral("photo.csv"));
    ASSERT_TRUE(exchange::writeFile(picture, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)));
    const QString pdf = file(QStringLiteral("statement.pdf"));
    ASSERT_TRUE(exchange::writeFile(pdf, "X\t05\t03\t2024\tCB\tShop\tFood\t1.00\t\t\t\n"));
    const QString large = file(QStringLiteral("large.txt"));
    {
        // Sparse: the size is all that is looked at.
        QFile sparse(large);
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
        ASSERT_TRUE(sparse.resize(OperationImport::kMaximumFileSize + 1));
    }
    const QString lines = file(QStringLiteral("lines.txt"));
    ASSERT_TRUE(exchange::writeFile(lines, QByteArray(OperationImport::kMaximumLines + 1, '\n')));
    QDir().mkpath(folder.path() + QStringLiteral("/folder.txt"));
    const QString pipe = file(QStringLiteral("pipe.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    const QString notText = QStringLiteral("It is not text: it holds NUL bytes, as pictures and programs do.");
    const QString nameEnding = QStringLiteral("An import's name ends in .txt or .csv.");
    struct Case
    {
        QString path;
        QString why;        // why it is refused; empty: a file that cannot be read
        QString unreadable = QString(); // what the alert says of it then
        QString said = QString();       // and standard error
    };
    const Case cases[] = {
        {file(QStringLiteral("missing.csv")), QString(), QStringLiteral("This file does not exist."),
         QStringLiteral("This file does not exist.")},
        {folder.path() + QStringLiteral("/folder.txt"), QString(),
         QStringLiteral("This file cannot be read.\nA folder has this file's name."),
         QStringLiteral("This file cannot be read. (not a plain file)")},
        {pipe, QString(), QStringLiteral("This file cannot be read.\nThis is not a plain file: a device, a pipe or a socket."),
         QStringLiteral("This file cannot be read. (not a plain file)")},
        {nul, notText},
        {picture, notText},
        {pdf, nameEnding},
        {file(QStringLiteral("Savings.tvr")), nameEnding},
        {large, QStringLiteral("It is larger than 50 MB, more than any list of operations.")},
        {lines, QStringLiteral("It has more than 1,000,000 lines, more than any list of operations.")},
    };
    const QStringList before = exchange::shownRows(account());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        StandardErrorCapture errors(errorsFolder.filePath(QStringLiteral("stderr")));
        const QString alert = importFrom(window, c.path);
        const QString said = QString::fromUtf8(errors.text());
        if (c.why.isEmpty()) {
            EXPECT_EQ(alert, c.unreadable + u'\n' + c.path);
            EXPECT_TRUE(said.contains(QStringLiteral("Tallivor: the import of %1 failed: %2\n").arg(c.path, c.said)))
                << said.toStdString();
            EXPECT_EQ(programLines(said), 1) << said.toStdString();
        } else {
            EXPECT_EQ(alert, QStringLiteral("This file cannot be imported.\n") + c.why + u'\n' + c.path);
            EXPECT_TRUE(said.contains(QStringLiteral("Tallivor: the import of %1 was refused: %2\n").arg(c.path, c.why)))
                << said.toStdString();
            EXPECT_EQ(programLines(said), 1) << said.toStdString();
        }
        EXPECT_EQ(exchange::shownRows(account()), before);
        EXPECT_FALSE(account().bmodif());
    }
    // Cancelled: nothing at all.
    window->FileImport_Action();
    settle();
    EXPECT_EQ(shownAlert(), QString());
    EXPECT_FALSE(account().bmodif());
}

// An import stopped by a line whose amount is no number keeps what the
// lines before it added, and says so under "Incorrect numeric value.": the
// line, the file, and how many operations were added (which importing
// those lines again would add twice); standard error says it in one line.
TEST_F(ExchangeWindowTest, AnImportStoppedByABadAmountNamesItsLineAndCountsWhatItAdded)
{
    const QByteArray good = "X\t01\t03\t2024\tCB\tShop\tFood\t1.00\t\t\t\n";
    const QByteArray bad = "X\t02\t03\t2024\tCB\tShop\tFood\t1.x0\t\t\t\n";
    const struct
    {
        const char *what;
        QByteArray text;
        int line;
        int added;
        QString count;
        QString said;
    } cases[] = {
        {"at the first line", bad + good, 1, 0,
         QStringLiteral("The import stopped there: no operation was added."),
         QStringLiteral("No operation was added.")},
        {"after blank lines", "\r\n \t\r\n" + bad, 3, 0,
         QStringLiteral("The import stopped there: no operation was added."),
         QStringLiteral("No operation was added.")},
        {"after one operation", good + "\n" + bad + good, 3, 1,
         QStringLiteral("The import stopped there, after adding 1 operation."),
         QStringLiteral("1 operation from the lines before it was added.")},
        {"after three operations", good + good + good + bad, 4, 3,
         QStringLiteral("The import stopped there, after adding 3 operations."),
         QStringLiteral("3 operations from the lines before it were added.")},
    };
    const QString path = file(QStringLiteral("bank.txt"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        openWindow({}, 1, QStringLiteral("0.00"));
        ASSERT_TRUE(exchange::writeFile(path, c.text));
        StandardErrorCapture errors(errorsFolder.filePath(QStringLiteral("stderr")));
        const QString alert = importFrom(window, path);
        const QString said = QString::fromUtf8(errors.text());
        EXPECT_EQ(alert, QStringLiteral("Incorrect numeric value.\nLine %1 of %2\n").arg(c.line).arg(path) + c.count);
        EXPECT_TRUE(said.contains(QStringLiteral("Tallivor: the import of %1 stopped at line %2: Incorrect numeric "
                                                 "value. %3\n")
                                      .arg(path, QString::number(c.line), c.said)))
            << said.toStdString();
        EXPECT_EQ(programLines(said), 1) << said.toStdString();
        EXPECT_EQ(account().ledger()->rowCount(), c.added);
    }
}

// ---- Wait cursor ----------------------------------------------------------------

// The cursor while an import or an export runs, seen from inside it (the
// writer of the export, the ledger as the imported rows come in); none is
// left behind on any path.
TEST_F(ExchangeWindowTest, ImportsAndExportsShowTheWaitCursorWhileTheyRunAndGiveItBack)
{
    const auto cursor = [] {
        const QCursor *shown = QGuiApplication::overrideCursor();
        return shown ? int(shown->shape()) : -1;
    };
    class CursorWriter : public FileWriter
    {
    public:
        explicit CursorWriter(std::function<int()> cursor) : m_cursor(std::move(cursor)) {}
        Outcome write(const QString &, const QByteArray &, const WriteTarget &) override
        {
            seen << m_cursor();
            return succeed ? Outcome::Written : Outcome::Failed;
        }
        QList<int> seen;
        bool succeed = true;

    private:
        std::function<int()> m_cursor;
    };
    CursorWriter writer(cursor);
    FileWriter::set(&writer);
    for (const bool succeed : {true, false}) {
        writer.succeed = succeed;
        writer.seen.clear();
        EXPECT_EQ(exportTo(file(QStringLiteral("out.csv"))),
                  succeed ? QString() : Erreurs::erreur11() + u'\n' + file(QStringLiteral("out.csv")));
        EXPECT_EQ(writer.seen, QList<int>{Qt::WaitCursor}) << succeed;
        EXPECT_EQ(cursor(), -1) << succeed;
    }

    QList<int> seen;
    const auto record = [&] { seen << cursor(); };
    const LedgerModel *ledger = account().ledger();
    QObject::connect(ledger, &QAbstractItemModel::rowsInserted, window, record);
    QObject::connect(ledger, &QAbstractItemModel::modelReset, window, record);
    QObject::connect(ledger, &QAbstractItemModel::layoutChanged, window, record);
    const QString bank = file(QStringLiteral("bank.txt"));
    ASSERT_TRUE(exchange::writeFile(bank, "x\t06\t02\t2025\tCB\tNew\tFood\t1.00\t\t\t\n"));
    const QString binary = file(QStringLiteral("binary.txt"));
    ASSERT_TRUE(exchange::writeFile(binary, QByteArray("X\t05\t03\t2024\0\t", 15)));
    EXPECT_EQ(importFrom(window, bank), QString());
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen, QList<int>(seen.size(), Qt::WaitCursor));
    EXPECT_EQ(cursor(), -1);
    for (const QString &refused : {binary, file(QStringLiteral("missing.txt"))}) {
        EXPECT_NE(importFrom(window, refused), QString());
        EXPECT_EQ(cursor(), -1) << refused.toStdString();
    }
}

// ---- Copy and paste ------------------------------------------------------------

TEST_F(ExchangeWindowTest, CopyTakesExactlyTheSelectedRows)
{
    selectRows(window, {1, 4});
    window->EditCopyM_Action();
    EXPECT_EQ(clipboardText(), "X\t05/02/2025\tCB\tSalary\tFood\t\t50.00\t \tgeneral\r"
                               " \t20/02/2025\tCB\tRefund\tFood\t\t12.50\t \tgeneral\r");

    // Nothing selected: the clipboard keeps what it holds, whichever way
    // Copy is asked for.
    QGuiApplication::clipboard()->setText(QStringLiteral("keep me"));
    selectRows(window, {});
    window->EditCopyM_Action();
    contextual(window, mMenu::mCopier());
    EXPECT_EQ(clipboardText(), "keep me");
    EXPECT_FALSE(account().bmodif());
}

TEST_F(ExchangeWindowTest, RowsCopiedFromOneAccountArePastedIntoAnotherAtTheirDates)
{
    selectRows(window, {0, 3});
    contextual(window, mMenu::mCopier());
    Fenetre1 *second = otherAccount();
    selectRows(second, {1});
    second->EditPaste_Action();
    settle();
    const LedgerModel &ledger = *second->account()->ledger();
    EXPECT_EQ(fixtures::column(*second->account(), LedgerColumn::Description),
              QStringList({"Bakery", "Rent", "Late", "Early"}));
    EXPECT_EQ(fixtures::column(*second->account(), LedgerColumn::Balance),
              QStringList({"-23.00", "-18.00", "12.00", "13.00"}));
    // 10 + 3 (Early) - 5 (Bakery, pointed).
    EXPECT_EQ(second->account()->soldeBanque(), "8.00");
    EXPECT_EQ(ledger.cell(0, LedgerColumn::Mark), "x");
    EXPECT_TRUE(second->account()->bmodif());
    // The row of the last line pasted is selected.
    EXPECT_EQ(second->selection().rows(), QList<int>{0});
    EXPECT_FALSE(account().bmodif());

    // Pasting again adds them again, from the contextual menu too.
    contextual(second, mMenu::mColler());
    EXPECT_EQ(ledger.rowCount(), 6);

    // The same lines as another program of this system hands them back,
    // ended by LF, or by CR LF, paste alike.
    const QString copied = clipboardText();
    ASSERT_EQ(copied.count(u'\r'), 2);
    ASSERT_FALSE(copied.contains(u'\n'));
    for (const char *end : {"\n", "\r\n"}) {
        const int before = ledger.rowCount();
        const auto bakery = [&] {
            return fixtures::column(*second->account(), LedgerColumn::Description).count("Bakery");
        };
        const qsizetype bakeryBefore = bakery();
        QGuiApplication::clipboard()->setText(QString(copied).replace(u'\r', QString::fromLatin1(end)));
        second->EditPaste_Action();
        settle();
        EXPECT_EQ(ledger.rowCount(), before + 2) << "lines ended by " << (end[1] ? "CR LF" : "LF");
        EXPECT_EQ(bakery(), bakeryBefore + 1);
    }
}

// Edit > Paste (and its Ctrl+V) is offered only while a row is selected;
// the right-click menu pastes whatever is selected, into an empty account
// too.
TEST_F(ExchangeWindowTest, AnEmptyAccountTakesAPasteFromTheRightClickMenu)
{
    selectRows(window, {0});
    window->EditCopyM_Action();
    openWindow({});
    window->Event_MenuBarSelected();
    EXPECT_FALSE(MenuBar1::EditPaste()->isEnabled());
    contextual(window, mMenu::mColler());
    EXPECT_EQ(descriptions(), QStringList{"Rent"});
    EXPECT_EQ(window->selection().rows(), QList<int>{0});
    window->Event_MenuBarSelected();
    EXPECT_TRUE(MenuBar1::EditPaste()->isEnabled());
}

TEST_F(ExchangeWindowTest, LinesOfTheAutomaticListsArePastedInTheCurrentMonth)
{
    // Today is 15 February 2025: day 31 of the monthly list becomes the 28th.
    account().FieldOpAutoMois()->appendRow({" ", "31", "Transfer", "Savings", "Bank", "25.00", "", ""});
    window->OpAutoMois_Action();
    WAutoMois *monthly = WAutoMois::existing();
    ASSERT_NE(monthly, nullptr);
    monthly->selectRow(0);
    ASSERT_TRUE(monthly->runMenuHandler(QStringLiteral("EditCopym")));
    ASSERT_TRUE(clipboardText().endsWith("\tautomois\r"));
    monthly->close();
    settle();
    window->EditPaste_Action();
    EXPECT_EQ(account().ledger()->cell(6, LedgerColumn::Date), "28/02/2025");
    EXPECT_EQ(account().ledger()->cell(6, LedgerColumn::Description), "Savings");
    EXPECT_EQ(account().ledger()->cell(6, LedgerColumn::Mark), " ");

    // The yearly list's line brings its beep mark.
    account().FieldOpAutoAnnee()->appendRow(
        {"\u266A", "31 J....J......", "Transfer", "Tax", "Taxes", "100.00", "", "", "0106"});
    window->OpAutoAnnee_Action();
    WAutoAnnee *yearly = WAutoAnnee::existing();
    ASSERT_NE(yearly, nullptr);
    yearly->selectRow(0);
    ASSERT_TRUE(yearly->runMenuHandler(QStringLiteral("EditCopym")));
    ASSERT_TRUE(clipboardText().endsWith("\t0106\tautoannee\r"));
    yearly->close();
    settle();
    contextual(window, mMenu::mColler());
    EXPECT_EQ(descriptions().last(), "Tax");
    EXPECT_EQ(account().ledger()->cell(7, LedgerColumn::Date), "28/02/2025");
    EXPECT_EQ(account().ledger()->cell(7, LedgerColumn::Mark), "\u266A");
    EXPECT_EQ(account().ledger()->cell(7, LedgerColumn::Balance), "-24.75");

    // Such a line as it reaches the clipboard through another program: no
    // final carriage return, a field after its tag.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("\u266A\t30 J....J......\tTransfer\tFee\tTaxes\t1.00\t\t0106\tAUTOANNEE\textra"));
    window->EditPaste_Action();
    EXPECT_EQ(descriptions().last(), "Fee");
    EXPECT_EQ(account().ledger()->cell(8, LedgerColumn::Date), "28/02/2025");
}

TEST_F(ExchangeWindowTest, TextFromAnotherProgramPastesNothing)
{
    selectRows(window, {1, 3});
    for (const QString &text : {QStringLiteral("Just a sentence"), QStringLiteral("a\tb\tc\r"), QString()}) {
        QGuiApplication::clipboard()->setText(text);
        window->EditPaste_Action();
        EXPECT_EQ(account().ledger()->rowCount(), 6);
        EXPECT_FALSE(account().bmodif());
        EXPECT_EQ(window->selection().rows(), QList<int>({1, 3}));
    }
}

// Whatever a ledger row's date reads (the import keeps impossible ones),
// copying it and pasting it back gives it back, and tells nothing.
TEST_F(ExchangeWindowTest, CopiedRowsComeBackWhateverTheirDates)
{
    const QStringList dates = {"00/00/0000", "31/04/2024", "05/13/2024", "29/02/2023", "05/03/2024"};
    std::vector<LedgerCells> rows;
    for (const QString &date : dates)
        rows.push_back(fixtures::row(date, "1.00", "", " ", "On " + date));
    openWindow(rows);
    const QStringList shownDates = fixtures::column(account(), LedgerColumn::Date);
    ASSERT_EQ(shownDates.size(), dates.size());
    selectRows(window, {0, 1, 2, 3, 4});
    window->EditCopyM_Action();
    window->EditPaste_Action();
    settle();
    EXPECT_EQ(shownAlert(), QString());
    ASSERT_EQ(account().ledger()->rowCount(), 10);
    for (int row = 0; row < 10; ++row) {
        const QString date = account().ledger()->cell(row, LedgerColumn::Date);
        EXPECT_TRUE(shownDates.contains(date)) << date.toStdString();
        EXPECT_EQ(account().ledger()->cell(row, LedgerColumn::Description), "On " + date);
    }
    for (const QString &date : shownDates)
        EXPECT_EQ(fixtures::column(account(), LedgerColumn::Date).count(date), 2) << date.toStdString();
}

TEST_F(ExchangeWindowTest, PastedTextsLongerThanKeptAreCutAndToldOnce)
{
    const qsizetype limit = Limits::kMaximumInputLength;
    const QString description(10 * limit, u'd');
    QString text;
    for (const QString date : {"03/02/2025", "04/02/2025"})
        text += ClipboardLine::write({" ", date, "CB", description, "Food", "1.00", ""}, " ", "general");
    QGuiApplication::clipboard()->setText(text);
    window->EditPaste_Action();
    settle();
    EXPECT_EQ(shownAlert(), Erreurs::Erreur23());
    dismissAlert();
    ASSERT_EQ(account().ledger()->rowCount(), 8);
    EXPECT_EQ(descriptions().count(description.left(limit)), 2);
}

// Shown as pasted, an amount beyond the largest kept would count and be
// saved as nothing: a paste that holds one adds no row, says so, and leaves
// the account as it was. Up to the largest, what is shown is what counts
// and what is saved.
TEST_F(ExchangeWindowTest, APasteHoldingAnAmountBeyondTheLargestAddsNothing)
{
    account().setBmodif(false);
    const QByteArray before = DocumentWriter::wholeDocument(account());
    const QStringList balances = fixtures::column(account(), LedgerColumn::Balance);
    const QString fine = ClipboardLine::write({" ", "03/02/2025", "CB", "Fine", "Food", "1.00", ""}, " ", "general");
    for (const QString &beyond : {QStringLiteral("10000000000000000"), QStringLiteral("-9,000,000,000,000,000.01")}) {
        SCOPED_TRACE(beyond.toStdString());
        QGuiApplication::clipboard()->setText(
            fine + ClipboardLine::write({"X", "04/02/2025", "CB", "Huge", "Food", "", beyond}, " ", "general"));
        window->EditPaste_Action();
        settle();
        EXPECT_EQ(shownAlert(), Erreurs::erreur10());
        dismissAlert();
        EXPECT_EQ(account().ledger()->rowCount(), 6);
        EXPECT_FALSE(account().bmodif());
        EXPECT_TRUE(DocumentWriter::wholeDocument(account()) == before);
        EXPECT_EQ(fixtures::column(account(), LedgerColumn::Balance), balances);
        EXPECT_EQ(window->FieldSoldeBanque()->text(), "145.00");
    }

    QGuiApplication::clipboard()->setText(ClipboardLine::write(
        {"X", "04/02/2025", "CB", "Largest", "Food", "", "9,000,000,000,000,000.00"}, " ", "general"));
    window->EditPaste_Action();
    settle();
    EXPECT_EQ(shownAlert(), QString());
    ASSERT_EQ(account().ledger()->rowCount(), 7);
    const int row = int(descriptions().indexOf("Largest"));
    EXPECT_EQ(account().ledger()->cell(row, LedgerColumn::Credit), "9,000,000,000,000,000.00");
    EXPECT_EQ(account().ledger()->cell(row, LedgerColumn::Balance), "9,000,000,000,000,070.00");
    EXPECT_EQ(window->FieldSoldeBanque()->text(), "9,000,000,000,000,145.00");
    EXPECT_TRUE(DocumentWriter::wholeDocument(account()).contains("\tLargest\tFood\t0.00\t9000000000000000.00\t"));
}

// An account holds as many operations as its document is read back with:
// at that many, an import or a paste adds nothing, and says so.
TEST_F(ExchangeWindowTest, AnAccountAtItsLimitTakesNoMoreOperations)
{
    fixtures::fillToTheLimit(*account().ledger());
    account().setBmodif(false);
    QGuiApplication::clipboard()->setText(
        ClipboardLine::write({" ", "03/02/2025", "CB", "One more", "Food", "1.00", ""}, " ", "general"));
    window->EditPaste_Action();
    settle();
    EXPECT_EQ(shownAlert(), Erreurs::Erreur22());
    dismissAlert();

    const QString path = file(QStringLiteral("one.txt"));
    ASSERT_TRUE(exchange::writeFile(path, "X\t05\t02\t2025\tCB\tOne more\tFood\t1.00\t\t\t\n"));
    EXPECT_EQ(importFrom(window, path), Erreurs::Erreur22());

    EXPECT_EQ(account().ledger()->rowCount(), Limits::kMaximumOperations);
    EXPECT_FALSE(account().bmodif());
}

} // namespace
