#include "DocumentFixtures.h"

#include "document/AccountDocument.h"
#include "document/DocumentWriter.h"
#include "files/FileWriter.h"

#include "support/ForkedChild.h"
#include "support/MemoryPeak.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <functional>

namespace {

using fixtures::operationLine;
using fixtures::readFile;
using fixtures::writeFile;
using SaveStatus = AccountDocument::SaveStatus;

const QString kCurrent = QStringLiteral(TALLIVOR_TEST_DATA "/golden/v500-current/expected.tvr");

// A writer that fails every write, as a full disk would.
class FailingWriter : public FileWriter
{
public:
    using FileWriter::write;
    Outcome write(const QString &, const QByteArray &, const WriteTarget &) override
    {
        ++attempts;
        return Outcome::Failed;
    }
    int attempts = 0;
};

class AccountDocument_ : public fixtures::DocumentTest
{
protected:
    void TearDown() override
    {
        FileWriter::set(nullptr);
        fixtures::DocumentTest::TearDown();
    }
    QString file(const QString &name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    Account account;
};

TEST_F(AccountDocument_, OpeningADocumentBindsItOnlyWhenReadWhole)
{
    const QByteArray whole = readFile(kCurrent);
    const struct
    {
        const char *name;
        QByteArray bytes;
        DocumentStatus status;
    } cases[] = {
        {"whole.tvr", whole, DocumentStatus::Read},
        {"newer.tvr", "-600\t // version number\n1.00\n", DocumentStatus::Refused},
        {"cut.tvr", whole.left(whole.size() / 2), DocumentStatus::Damaged},
        {"notes.tvr", "Shopping list\nmilk\n", DocumentStatus::Damaged},
        // An amount beyond the largest the program keeps.
        {"beyond.tvr", QByteArray(whole).replace("\t1234567.89\t", "\t9000000000000000.01\t"),
         DocumentStatus::Damaged},
    };
    for (const auto &c : cases) {
        const QString path = file(QString::fromLatin1(c.name));
        ASSERT_TRUE(writeFile(path, c.bytes));
        const QDateTime modified = QFileInfo(path).lastModified();
        Account opened;
        const OpeningResult result = AccountDocument::Lecture(path, opened, context());
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(opened.myFile, c.status == DocumentStatus::Read ? QFileInfo(path).absoluteFilePath() : QString())
            << c.name;
        // Opening never writes the file.
        EXPECT_EQ(readFile(path), c.bytes) << c.name;
        EXPECT_EQ(QFileInfo(path).lastModified(), modified) << c.name;
        // Without a file, Save asks for a name instead of writing anywhere.
        if (c.status != DocumentStatus::Read) {
            EXPECT_EQ(AccountDocument(opened).Enregistre(true), SaveStatus::NeedsName) << c.name;
        }
    }
}

TEST_F(AccountDocument_, AFileThatCannotBeReadIsReportedSo)
{
    for (const QString &path : {file(QStringLiteral("missing.tvr")), folder.path(), QString(),
                                QStringLiteral("/dev/zero")}) {
        Account opened;
        EXPECT_EQ(AccountDocument::Lecture(path, opened, context()).status, DocumentStatus::Unreadable)
            << path.toStdString();
        EXPECT_TRUE(opened.myFile.isEmpty());
    }
}

// No file makes reading take memory out of proportion to its size: a file
// larger than any document is refused before it is read, and within that
// size a file costs a few times its bytes at most.
TEST_F(AccountDocument_, ReadingAFileCostsAtMostAFewTimesItsSize)
{
    constexpr qint64 kMegabyte = 1024 * 1024;
    fixtures::DocumentBuilder builder;
    builder.operations << operationLine(QStringLiteral(" "), QStringLiteral("01/03/2025"),
                                        QString(40 * kMegabyte, u'd'));
    const struct
    {
        const char *name;
        std::function<bool(QFile &)> fill;
        DocumentStatus status;
        qint64 allowed; // bytes beyond what the process held before
    } cases[] = {
        {"larger than any document", [](QFile &f) { return f.resize(600 * kMegabyte); }, DocumentStatus::Unreadable,
         16 * kMegabyte},
        {"one line of 40 MB", [](QFile &f) { return f.write(QByteArray(40 * kMegabyte, 'x')) == 40 * kMegabyte; },
         DocumentStatus::Damaged, 2 * 40 * kMegabyte},
        // A document like any other: read whole, its description held once
        // as text (two bytes a character) beside the file's bytes.
        {"a description of 40 MB", [&](QFile &f) { return f.write(builder.bytes()) > 40 * kMegabyte; },
         DocumentStatus::Read, 4 * 40 * kMegabyte},
    };
    for (const auto &c : cases) {
        const QString path = file(QStringLiteral("Large.tvr"));
        {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_TRUE(c.fill(out)) << c.name;
        }
        const MemoryPeak peak;
        ASSERT_TRUE(peak.valid());
        {
            Account opened;
            EXPECT_EQ(AccountDocument::Lecture(path, opened, context()).status, c.status) << c.name;
            if (c.status == DocumentStatus::Read) {
                EXPECT_EQ(opened.ledger()->cell(0, LedgerColumn::Description).size(), 40 * kMegabyte);
            }
        }
        if (MemoryPeak::kMeaningful) {
            EXPECT_LT(peak.growth(), c.allowed) << c.name;
        }
        QFile::remove(path);
    }
}

TEST_F(AccountDocument_, SaveWritesTheAccountsFileAndClearsTheModifiedFlag)
{
    AccountDocument document(account);
    account.setBmodif(true);
    EXPECT_EQ(document.Enregistre(false), SaveStatus::NeedsName);
    EXPECT_TRUE(account.bmodif());

    const QString path = file(QStringLiteral("Savings.tvr"));
    EXPECT_EQ(document.EnregistreSous(path), SaveStatus::Saved);
    EXPECT_EQ(account.myFile, path);
    EXPECT_FALSE(account.bmodif());
    EXPECT_EQ(readFile(path), DocumentWriter::wholeDocument(account));

    // Nothing changed: a second save writes the same bytes.
    const QByteArray first = readFile(path);
    account.setBmodif(true);
    EXPECT_EQ(document.Enregistre(false), SaveStatus::Saved);
    EXPECT_EQ(readFile(path), first);
    EXPECT_FALSE(account.bmodif());
}

// A splitter that its window would move as it opens (too low for the
// window's height as the document keeps it, or a height that no window
// has) is the window's to move: opened and saved unchanged, with no window
// opened, the document keeps every byte.
TEST_F(AccountDocument_, SplittersAWindowWouldMoveAreSavedAsTheyWereRead)
{
    const QByteArray current = readFile(kCurrent);
    ASSERT_TRUE(current.contains("\n710\t// height of the statistics window\n300\t// middle of the statistics window\n"));
    ASSERT_TRUE(current.contains("\n620\t// height of the budget window\n200\t// middle of the budget window\n"));
    const struct
    {
        const char *what;
        int statisticsHeight;
        int statisticsMiddle;
        int budgetHeight;
        int budgetMiddle;
    } cases[] = {
        {"as Tallivor writes them", 710, 300, 620, 200},
        {"300 in a window 500 high", 500, 300, 500, 300},
        {"250 in a window 300 high", 300, 250, 300, 250},
        {"300 in a window -3,000 high", -3000, 300, -3000, 300},
        {"a negative splitter", 710, -5, 620, -5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray kept = current;
        kept.replace("\n710\t// height of the statistics window\n300\t// middle",
                     "\n" + QByteArray::number(c.statisticsHeight) + "\t// height of the statistics window\n"
                         + QByteArray::number(c.statisticsMiddle) + "\t// middle");
        kept.replace("\n620\t// height of the budget window\n200\t// middle",
                     "\n" + QByteArray::number(c.budgetHeight) + "\t// height of the budget window\n"
                         + QByteArray::number(c.budgetMiddle) + "\t// middle");
        const QString path = file(QStringLiteral("Kept.tvr"));
        ASSERT_TRUE(writeFile(path, kept));
        Account opened;
        AccountDocument document(opened);
        ASSERT_EQ(document.read(path, context()).status, DocumentStatus::Read);
        // For the windows to bring within their heights as they open.
        EXPECT_EQ(opened.wStatistiquesMiddle, c.statisticsMiddle);
        EXPECT_TRUE(opened.wStatistiquesMiddleAsRead);
        EXPECT_EQ(opened.wBudgetMiddle, c.budgetMiddle);
        EXPECT_TRUE(opened.wBudgetMiddleAsRead);
        opened.setBmodif(true);
        ASSERT_EQ(document.Enregistre(false), SaveStatus::Saved);
        EXPECT_EQ(readFile(path), kept) << fixtures::firstDifference(readFile(path), kept).toStdString();
        document.release();
    }
}

TEST_F(AccountDocument_, AFailedSaveKeepsTheFileTheFlagAndTheFileName)
{
    const QString path = file(QStringLiteral("Savings.tvr"));
    ASSERT_TRUE(writeFile(path, "previous content\n"));
    account.myFile = path;
    account.setBmodif(true);

    FailingWriter failing;
    FileWriter::set(&failing);
    AccountDocument document(account);
    EXPECT_EQ(document.Enregistre(true), SaveStatus::Failed);
    EXPECT_EQ(document.Enregistre(false), SaveStatus::Failed);
    EXPECT_EQ(document.EnregistreSous(file(QStringLiteral("Other.tvr"))), SaveStatus::Failed);
    EXPECT_EQ(failing.attempts, 3);
    EXPECT_TRUE(account.bmodif());
    EXPECT_EQ(account.myFile, path);
    EXPECT_EQ(readFile(path), QByteArray("previous content\n"));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("Other.tvr"))));
}

TEST_F(AccountDocument_, SavingIntoAFolderOrNowhereFails)
{
    AccountDocument document(account);
    account.setBmodif(true);
    EXPECT_EQ(document.EnregistreSous(folder.path()), SaveStatus::Failed);
    EXPECT_EQ(document.EnregistreSous(file(QStringLiteral("no/such/folder/a.tvr"))), SaveStatus::Failed);
    EXPECT_EQ(document.EnregistreSous(QString()), SaveStatus::Failed);
    EXPECT_TRUE(account.bmodif());
    EXPECT_TRUE(account.myFile.isEmpty());
    EXPECT_TRUE(QFileInfo(folder.path()).isDir());
}

// A ledger of that many operations, to make documents of any size.
std::vector<LedgerCells> manyOperations(int count)
{
    std::vector<LedgerCells> rows;
    rows.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        rows.push_back(LedgerCells{QStringLiteral(" "), QStringLiteral("01/01/2025"), QStringLiteral("CB"),
                                   QStringLiteral("Description %1").arg(i), QStringLiteral("Food"),
                                   QStringLiteral("1.00"), QString(), QString(), QString::number(i + 1)});
    }
    return rows;
}

// A save on a full disk (here: a child process that may write no file past
// a size below the document's) fails, whatever the document's size: small
// documents too, whose bytes only reach the disk when the file is flushed.
// The previous document stays whole and the account modified; once there is
// room again, the next auto-save writes the document and does not skip it
// as unchanged.
TEST_F(AccountDocument_, ASaveOnAFullDiskLeavesThePreviousDocumentWhole)
{
    const QString path = file(QStringLiteral("Savings.tvr"));
    const QByteArray previous = readFile(kCurrent);
    for (const int operations : {0, 1, 40, 3000}) {
        ASSERT_TRUE(writeFile(path, previous));
        Account opened;
        ASSERT_EQ(AccountDocument::Lecture(path, opened, context()).status, DocumentStatus::Read);
        opened.ledger()->appendRows(manyOperations(operations));
        opened.joursaisie = QStringLiteral("28");
        opened.setBmodif(true);
        const QByteArray next = DocumentWriter::wholeDocument(opened);
        ASSERT_NE(next, previous);

        ForkedChild child([&] {
            AccountDocument document(opened);
            ForkedChild::fillDiskAt(std::min(previous.size(), next.size()) / 2);
            const SaveStatus failed = document.Enregistre(false);
            const bool whole = readFile(path) == previous;
            const bool modified = opened.bmodif();
            ForkedChild::freeDisk();
            const SaveStatus later = document.Enregistre(true);
            ForkedChild::report(QByteArrayLiteral("failed ") + (failed == SaveStatus::Failed ? "yes" : "no")
                                + " whole " + (whole ? "yes" : "no") + " modified " + (modified ? "yes" : "no")
                                + " later " + (later == SaveStatus::Saved ? "saved" : "not saved"));
            return 0;
        });
        ASSERT_TRUE(child.finish(60000)) << operations;
        EXPECT_TRUE(child.exitedWith(0)) << operations;
        EXPECT_EQ(child.report().toStdString(), "failed yes whole yes modified yes later saved") << operations;
        EXPECT_EQ(readFile(path), next) << operations;
        // No temporary file is left beside it.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Savings.tvr")});
    }
}

// A save killed at any moment leaves the previous document or the new one,
// whole, never a mix or a cut-short file.
TEST_F(AccountDocument_, ASaveKilledAtAnyMomentLeavesOneWholeDocument)
{
    const QString path = file(QStringLiteral("Large.tvr"));
    account.ledger()->appendRows(manyOperations(100000));
    account.joursaisie = QStringLiteral("1");
    const QByteArray first = DocumentWriter::wholeDocument(account);
    account.joursaisie = QStringLiteral("2");
    const QByteArray second = DocumentWriter::wholeDocument(account);
    ASSERT_GT(first.size(), 4 * 1024 * 1024);
    ASSERT_TRUE(writeFile(path, first));
    account.myFile = path;

    QRandomGenerator random(20250315);
    for (int trial = 0; trial < 6; ++trial) {
        ForkedChild child([&] {
            AccountDocument document(account);
            ForkedChild::report("saving\n");
            for (int round = 0;; ++round) {
                account.joursaisie = round % 2 ? QStringLiteral("1") : QStringLiteral("2");
                document.Enregistre(false);
            }
            return 0;
        });
        ASSERT_TRUE(child.waitForReport("saving", 30000));
        QThread::msleep(random.bounded(20, 400));
        child.kill();
        ASSERT_TRUE(child.finish(30000));
        EXPECT_TRUE(child.killed());
        const QByteArray left = readFile(path);
        EXPECT_TRUE(left == first || left == second)
            << "trial " << trial << ": " << left.size() << " bytes, neither document";
    }
}

TEST_F(AccountDocument_, ExportingAPartialDocumentLeavesTheAccountUnsaved)
{
    ASSERT_EQ(AccountDocument::fromBytes(readFile(kCurrent), account, context()).status, DocumentStatus::Read);
    account.myFile = file(QStringLiteral("Savings.tvr"));
    account.setBmodif(true);
    AccountDocument document(account);
    const QString exported = file(QStringLiteral("export.tvr"));
    EXPECT_EQ(document.SaveOperations(exported, 2, 4), SaveStatus::Saved);
    EXPECT_EQ(readFile(exported), DocumentWriter::SaveOperations(account, 2, 4));
    EXPECT_TRUE(account.bmodif());
    EXPECT_EQ(account.myFile, file(QStringLiteral("Savings.tvr")));
    EXPECT_FALSE(QFileInfo::exists(account.myFile));
}

TEST_F(AccountDocument_, AnAutoSaveOfUnchangedBytesIsSkippedWhileTheFileIsTheOneWritten)
{
    const QString path = file(QStringLiteral("Savings.tvr"));
    AccountDocument document(account);
    ASSERT_EQ(document.EnregistreSous(path), SaveStatus::Saved);

    account.setBmodif(true); // a change undone: the bytes are the same
    EXPECT_EQ(document.Enregistre(true), SaveStatus::Unchanged);
    EXPECT_FALSE(account.bmodif());

    account.joursaisie = QStringLiteral("2");
    EXPECT_EQ(document.Enregistre(true), SaveStatus::Saved);
    EXPECT_TRUE(readFile(path).contains("\n2\t// day for entry\n"));

    // Written in place by another program: neither skipped as unchanged nor
    // written over.
    ASSERT_TRUE(writeFile(path, "replaced by someone else\n"));
    account.setBmodif(true);
    EXPECT_EQ(document.Enregistre(true), SaveStatus::Failed);
    EXPECT_EQ(document.lastProblem(), AccountDocument::SaveProblem::ChangedSinceRead);
    EXPECT_EQ(readFile(path), QByteArray("replaced by someone else\n"));
    EXPECT_TRUE(account.bmodif());
}

// Every alert about one document names it on a line below the message: the
// window may be "Untitled", or one of several saved at once.
TEST(AccountDocumentAlerts, EachOutcomeHasItsMessageAndNamesTheFile)
{
    struct Case
    {
        const char *what;
        std::function<void(OpeningResult &)> make;
        QString message;
    };
    const Case cases[] = {
        {"read", [](OpeningResult &) {}, QString()},
        {"invalid month", [](OpeningResult &r) { r.catchUp = AutoCatchUp::Action::InvalidMonth; },
         QStringLiteral("The month of the last automatic operations is not valid: no automatic operation has been "
                        "written.")},
        {"too many operations", [](OpeningResult &r) { r.tooManyOperations = true; },
         QStringLiteral("Tallivor cannot keep that many operations in one account: nothing was added.")},
        {"too new", [](OpeningResult &r) { r.status = DocumentStatus::Refused; },
         QStringLiteral("The version of Tallivor in your possession is too old to read this account file.")},
        {"damaged", [](OpeningResult &r) { r.status = DocumentStatus::Damaged; },
         QStringLiteral("This account file is incomplete or damaged. It has been opened without its file, which is "
                        "left untouched.")},
        {"unreadable", [](OpeningResult &r) { r.status = DocumentStatus::Unreadable; },
         QStringLiteral("This file cannot be read.")},
        {"not there",
         [](OpeningResult &r) {
             r.status = DocumentStatus::Unreadable;
             r.error = ENOENT;
         },
         QStringLiteral("This file does not exist.")},
    };
    const QString path = QStringLiteral("/home/ann/Savings.tvr");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        OpeningResult result;
        c.make(result);
        EXPECT_EQ(AccountDocument::openingAlert(result), c.message);
        EXPECT_EQ(AccountDocument::openingAlert(result, path),
                  c.message.isEmpty() ? QString() : c.message + u'\n' + path);
    }
}

// A file the system would not give up is told by what the system said:
// "does not exist" for nothing at the path alone, and otherwise "cannot be
// read" and, on a line of its own, why, in words a user understands where
// they fit and else in the system's (an alert is all that a program
// started from a desktop menu shows); standard error adds the cause in the
// system's words, or in the reader's for what it refuses itself.
TEST(AccountDocumentAlerts, AFileNotReadIsToldByWhatTheSystemSaid)
{
    const QString missing = QStringLiteral("This file does not exist.");
    const QString unreadable = QStringLiteral("This file cannot be read.");
    const struct
    {
        int error;
        QString alert;
        QString diagnostic;
    } cases[] = {
        {ENOENT, missing, missing},
        {EACCES, unreadable + QStringLiteral("\nTallivor may not read this file."),
         unreadable + QStringLiteral(" (Permission denied)")},
        {EPERM, unreadable + QStringLiteral("\nTallivor may not read this file."),
         unreadable + QStringLiteral(" (Operation not permitted)")},
        {EIO, unreadable + QStringLiteral("\nThe disk reported an error."),
         unreadable + QStringLiteral(" (Input/output error)")},
        {ENOTDIR, unreadable + QStringLiteral("\nThe system refused the read: Not a directory."),
         unreadable + QStringLiteral(" (Not a directory)")},
        {EISDIR, unreadable + QStringLiteral("\nA folder has this file's name."),
         unreadable + QStringLiteral(" (not a plain file)")},
        {EINVAL, unreadable + QStringLiteral("\nThis is not a plain file: a device, a pipe or a socket."),
         unreadable + QStringLiteral(" (not a plain file)")},
        {EFBIG, unreadable + QStringLiteral("\nThe file is larger than an account document can be."),
         unreadable + QStringLiteral(" (larger than a document)")},
        {0, unreadable, unreadable},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(AccountDocument::unreadableText(c.error), c.alert);
        EXPECT_EQ(AccountDocument::unreadableDiagnostic(c.error), c.diagnostic);
    }
}

// A failed save or export says why, between the first line every failed
// save has and the file's name; a write the system refused has no reason
// of its own to give.
TEST(AccountDocumentAlerts, EachReasonASaveFailsForIsSaid)
{
    using SaveProblem = AccountDocument::SaveProblem;
    const struct
    {
        SaveProblem problem;
        const char *reason; // nullptr: none
    } cases[] = {
        {SaveProblem::WriteFailed, nullptr},
        {SaveProblem::TooLarge, "The account is larger than a document can hold."},
        {SaveProblem::TooManyLines, "The account has more operations than a document can hold."},
        {SaveProblem::AutomaticAmount, "An amount of the automatic operations is larger than a document can hold."},
        {SaveProblem::InitialBalance, "The initial balance is larger than a document can hold."},
        {SaveProblem::BankBalance, "The bank balance is larger than a document can hold."},
        {SaveProblem::NotTheFileRead, "This name now leads to another file than the one this window read, which "
                                      "is left as it is. Save As keeps the changes."},
        {SaveProblem::ChangedSinceRead, "Another program has changed this file since this window read it: it is "
                                        "left as it is. Save As keeps the changes."},
        {SaveProblem::HeldElsewhere, "This file is open in another window or in another Tallivor: it is left as "
                                     "it is."},
    };
    const QString path = QStringLiteral("/home/ann/Savings.tvr");
    const QString first = QStringLiteral("The file registration hasn't realized.\n");
    for (const auto &c : cases) {
        const QString reason = c.reason ? QString::fromUtf8(c.reason) + u'\n' : QString();
        EXPECT_EQ(AccountDocument::saveAlert(c.problem, path), first + reason + path) << int(c.problem);
    }
    EXPECT_EQ(AccountDocument::saveAlert(SaveProblem::None, path), QString());
}

// The title Save As suggests, and the name it writes for a name typed:
// whatever does not end in ".tvr" (letter case ignored) gets it.
TEST(AccountDocumentName, NamesEndInTheDocumentExtension)
{
    const struct
    {
        const char *name;
        const char *extended;
    } cases[] = {
        {"Untitled", "Untitled.tvr"},
        {"Savings.tvr", "Savings.tvr"},
        {"Savings.TVR", "Savings.TVR"},
        {"Savings.Tvr", "Savings.Tvr"},
        {"tvr", "tvr.tvr"},
        {"Savings.2026", "Savings.2026.tvr"},
        {"Report.txt", "Report.txt.tvr"},
        {"/home/ann/Savings", "/home/ann/Savings.tvr"},
        {"/home/ann.tvr/Savings", "/home/ann.tvr/Savings.tvr"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AccountDocument::withExtension(QString::fromUtf8(c.name)), QString::fromUtf8(c.extended)) << c.name;
}

} // namespace

// The ledger's rows are known unchanged by the ledger's count of changes,
// without making the document: any change of a row, and any save that did
// not complete, makes the next auto-save write.
TEST_F(AccountDocument_, AnAutoSaveWritesAfterAnyChangeOfTheRowsOrAFailedSave)
{
    ASSERT_EQ(AccountDocument::fromBytes(readFile(kCurrent), account, context()).status, DocumentStatus::Read);
    const QString path = file(QStringLiteral("Savings.tvr"));
    AccountDocument document(account);
    ASSERT_EQ(document.EnregistreSous(path), SaveStatus::Saved);
    ASSERT_GE(account.ledger()->rowCount(), 3);
    EXPECT_EQ(document.Enregistre(true), SaveStatus::Unchanged);

    // Balances recomputed to the same values and a date order that leaves
    // the rows where they stand change nothing.
    account.CalcSolde();
    account.sortLedgerByDate(account.TriListOperation() > 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    EXPECT_EQ(document.Enregistre(true), SaveStatus::Unchanged);

    const struct { const char *what; std::function<void()> change; } changes[] = {
        {"a mark", [&] { account.togglePointing(1); }},
        {"a sort", [&] { account.headerClicked(LedgerColumn::Description); }},
        {"a cell", [&] { account.ledger()->setCell(2, LedgerColumn::Type, QStringLiteral("Cash")); }},
        {"a row", [&] { account.deleteOperations({0}); }},
    };
    for (const auto &c : changes) {
        c.change();
        EXPECT_EQ(document.Enregistre(true), SaveStatus::Saved) << c.what;
        EXPECT_EQ(readFile(path), DocumentWriter::wholeDocument(account)) << c.what;
        EXPECT_EQ(document.Enregistre(true), SaveStatus::Unchanged) << c.what;
    }

    FailingWriter failing;
    FileWriter::set(&failing);
    account.togglePointing(0);
    EXPECT_EQ(document.Enregistre(true), SaveStatus::Failed);
    FileWriter::set(nullptr);
    account.togglePointing(0); // back as the file holds it, yet not known so
    EXPECT_EQ(document.Enregistre(true), SaveStatus::Saved);
    EXPECT_EQ(readFile(path), DocumentWriter::wholeDocument(account));
}

// Documents handed over together that cannot be opened are told in one
// alert: each reason once, followed by its files, in the five lines the
// alert shows; past them, a count of the others.
TEST(AccountDocumentAlerts, DocumentsThatCannotBeOpenedAreNamedInOneAlert)
{
    const QString unreadable = QStringLiteral("This file cannot be read.");
    const QString held = QStringLiteral("Held elsewhere.");
    const auto files = [](const QString &reason, int count, int from = 1) {
        QList<QPair<QString, QString>> list;
        for (int i = from; i < from + count; ++i)
            list.append({reason, QStringLiteral("/home/ann/%1.tvr").arg(i)});
        return list;
    };
    const struct
    {
        const char *what;
        QList<QPair<QString, QString>> unopened;
        QString alert;
    } cases[] = {
        {"one", files(unreadable, 1), unreadable + QStringLiteral("\n/home/ann/1.tvr")},
        {"one reason", files(unreadable, 3),
         unreadable + QStringLiteral("\n/home/ann/1.tvr\n/home/ann/2.tvr\n/home/ann/3.tvr")},
        {"two reasons", files(unreadable, 1) + files(held, 1, 2) + files(unreadable, 1, 3),
         unreadable + QStringLiteral("\n/home/ann/1.tvr\n/home/ann/3.tvr\n") + held + QStringLiteral("\n/home/ann/2.tvr")},
        {"four", files(unreadable, 4),
         unreadable + QStringLiteral("\n/home/ann/1.tvr\n/home/ann/2.tvr\n/home/ann/3.tvr\n/home/ann/4.tvr")},
        {"two reasons, many", files(unreadable, 1) + files(held, 5, 2),
         unreadable + QStringLiteral("\n/home/ann/1.tvr\n") + held
             + QStringLiteral("\n/home/ann/2.tvr\nAnd 4 more that cannot be opened.")},
        // A reason of two lines (a document named as an open one) takes both.
        {"a reason of two lines", files(QStringLiteral("File already open\nWhy."), 1) + files(unreadable, 2, 2),
         QStringLiteral("File already open\nWhy.\n/home/ann/1.tvr\nAnd 2 more that cannot be opened.")},
        {"many", files(unreadable, 10000),
         unreadable + QStringLiteral("\n/home/ann/1.tvr\n/home/ann/2.tvr\n/home/ann/3.tvr\nAnd 9997 more that cannot be "
                                     "opened.")},
    };
    ASSERT_EQ(AccountDocument::kUnopenedAlertLines, 5);
    for (const auto &c : cases)
        EXPECT_EQ(AccountDocument::unopenedAlert(c.unopened), c.alert) << c.what;
}
