// A document the reader takes is kept whole: texts of any length and lists
// longer than additions may make them are read as they stand and written
// back the same. Only the reader's own caps (and amounts beyond the largest
// kept) stand between a file and the program, and a save that would pass
// them is refused.
#include "DocumentFixtures.h"

#include "document/AccountDocument.h"
#include "document/DocumentLines.h"
#include "document/DocumentWriter.h"
#include "exchange/OperationEntry.h"
#include "files/FileWriter.h"
#include "texts/Limits.h"
#include "texts/TextTable.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include <sys/mman.h>

namespace {

using fixtures::DocumentBuilder;
using fixtures::operationLine;

// What an account holds, as a reading gives it: the rows of its ledger, of
// its automatic lists and its budget lines, and its header texts.
bool sameContent(const Account &a, const Account &b)
{
    const LedgerModel &first = *a.ledger();
    const LedgerModel &second = *b.ledger();
    if (first.rowCount() != second.rowCount())
        return false;
    for (int row = 0; row < first.rowCount(); ++row) {
        if (first.cells(row) != second.cells(row))
            return false;
    }
    return a.FieldOpAutoMois()->rows() == b.FieldOpAutoMois()->rows()
        && a.FieldOpAutoAnnee()->rows() == b.FieldOpAutoAnnee()->rows() && a.NbBudget == b.NbBudget
        && a.ListeBudget == b.ListeBudget && a.joursaisie == b.joursaisie && a.columnWidths == b.columnWidths;
}

class DocumentLimits : public fixtures::DocumentTest
{
protected:
    // Reads the bytes, then writes the account and reads that: the status
    // of the first reading, and whether the second read whole gave the same
    // account again, from a document the program would save.
    DocumentStatus readBack(const QByteArray &bytes, Account &account, bool *sameAgain = nullptr)
    {
        const DocumentStatus status = DocumentReader::read(bytes, account, context()).status;
        const QByteArray written = DocumentWriter::wholeDocument(account);
        Account again;
        const DocumentStatus second = DocumentReader::read(written, again, context()).status;
        if (sameAgain) {
            *sameAgain = second == DocumentStatus::Read && sameContent(account, again)
                && AccountDocument::fitsReader(account, written);
        }
        return status;
    }
};

TEST_F(DocumentLimits, TextsOfAnyLengthAreReadWholeAndWrittenBackAsTheyWere)
{
    struct Case
    {
        const char *where;
        std::function<void(DocumentBuilder &, const QString &)> place;
        std::function<QString(const Account &)> read;
    };
    const Case cases[] = {
        {"description",
         [](DocumentBuilder &b, const QString &t) { b.operations << operationLine(" ", "01/03/2025", t); },
         [](const Account &a) { return a.ledger()->cell(0, LedgerColumn::Description); }},
        {"mark",
         [](DocumentBuilder &b, const QString &t) { b.operations << operationLine(t, "01/03/2025", "Shop"); },
         [](const Account &a) { return a.ledger()->cell(0, LedgerColumn::Mark); }},
        {"type",
         [](DocumentBuilder &b, const QString &t) {
             b.operations << operationLine(" ", "01/03/2025", "Shop").replace("\tCB\t", u'\t' + t + u'\t');
         },
         [](const Account &a) { return a.ledger()->cell(0, LedgerColumn::Type); }},
        {"monthly category",
         [](DocumentBuilder &b, const QString &t) { b.monthly << " \t05\tCB\tRent\t" + t + "\t500.00\t0.00\t"; },
         [](const Account &a) { return a.FieldOpAutoMois()->cell(0, 4); }},
        {"yearly description",
         [](DocumentBuilder &b, const QString &t) { b.yearly << " \t05\tCB\t" + t + "\tTax\t9.00\t0.00\t \t03\t"; },
         [](const Account &a) { return a.FieldOpAutoAnnee()->cell(0, 3); }},
        {"budget category",
         [](DocumentBuilder &b, const QString &t) { b.budget << t + "\t10.00\t120.00"; },
         [](const Account &a) { return a.ListeBudget.value(0).section(u'\t', 0, 0); }},
        {"budget amount",
         [](DocumentBuilder &b, const QString &t) { b.budget << "Food\t" + t + "\t120.00"; },
         [](const Account &a) { return a.ListeBudget.value(0).section(u'\t', 1, 1); }},
        {"entry day", [](DocumentBuilder &b, const QString &t) { b.day = t; },
         [](const Account &a) { return a.joursaisie; }},
        // The widths keep their eight entries as they stand.
        {"column width",
         [](DocumentBuilder &b, const QString &t) { b.widths = "2%,10%,8%,1*," + t + ",10%,10%,10%,0"; },
         [](const Account &a) { return a.columnWidths.section(u',', 4, 4); }},
    };
    // Past the input limit too: a file may hold what no typing makes.
    const QString texts[] = {
        QString(257, u'a'),
        QString(300, QChar(0x20AC)), // three UTF-8 bytes each
        QStringLiteral(u"\U0001F600").repeated(130), // two UTF-16 units each
        QString(Limits::kMaximumInputLength + 1, u'b'),
        QString(100000, u'c'),
    };
    for (const Case &c : cases) {
        for (const QString &text : texts) {
            SCOPED_TRACE(testing::Message() << c.where << ", " << text.size() << " units");
            DocumentBuilder builder;
            c.place(builder, text);
            Account account;
            bool sameAgain = false;
            EXPECT_EQ(readBack(builder.bytes(), account, &sameAgain), DocumentStatus::Read);
            EXPECT_TRUE(sameAgain);
            EXPECT_EQ(c.read(account), text);
        }
    }
}

TEST_F(DocumentLimits, ListsLongerThanAdditionsMayMakeThemAreReadWholeAndSave)
{
    struct Case
    {
        const char *what;
        int count;
        std::function<void(DocumentBuilder &, int)> fill;
        std::function<int(const Account &)> read;
    };
    const Case cases[] = {
        {"monthly", Limits::kMaximumAutomaticOperations + 1,
         [](DocumentBuilder &b, int n) {
             for (int i = 0; i < n; ++i)
                 b.monthly << QStringLiteral(" \t05\tCB\tRent %1\tCar\t1.00\t0.00\t").arg(i);
         },
         [](const Account &a) { return a.FieldOpAutoMois()->rowCount(); }},
        {"yearly", Limits::kMaximumAutomaticOperations + 1,
         [](DocumentBuilder &b, int n) {
             for (int i = 0; i < n; ++i)
                 b.yearly << QStringLiteral(" \t05\tCB\tTax %1\tCar\t1.00\t0.00\t \t03\t").arg(i);
         },
         [](const Account &a) { return a.FieldOpAutoAnnee()->rowCount(); }},
        {"budget", Limits::kMaximumBudgetLines + 1,
         [](DocumentBuilder &b, int n) {
             for (int i = 0; i < n; ++i)
                 b.budget << QStringLiteral("Category %1\t10.00\t").arg(i);
         },
         [](const Account &a) { return a.NbBudget; }},
    };
    for (const Case &c : cases) {
        DocumentBuilder builder;
        c.fill(builder, c.count);
        Account account;
        bool sameAgain = false;
        EXPECT_EQ(readBack(builder.bytes(), account, &sameAgain), DocumentStatus::Read) << c.what;
        EXPECT_TRUE(sameAgain) << c.what;
        EXPECT_EQ(c.read(account), c.count) << c.what;
    }
}

// A write that would not be read back: its file is left as it was, the
// account stays modified, and the alert says which limit it passes, between
// the first line every failed save has and the file's name.
TEST_F(DocumentLimits, ASaveBeyondWhatTheReaderTakesIsRefusedAndSaysWhy)
{
    using SaveProblem = AccountDocument::SaveProblem;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Account.tvr"));
    Account account;
    AccountDocument document(account);
    ASSERT_EQ(document.EnregistreSous(path), AccountDocument::SaveStatus::Saved);
    QByteArray saved = fixtures::readFile(path);

    // Only a fault could put an amount beyond the largest kept into an
    // automatic list: every way in refuses one.
    for (AutoOperationModel *list : {account.FieldOpAutoMois(), account.FieldOpAutoAnnee()}) {
        SCOPED_TRACE(list == account.FieldOpAutoMois() ? "monthly" : "yearly");
        const QStringList cells = {" ", "05", "CB", "Rent", "Car", "10000000000000000", "", " ", "03"};
        list->appendRow(cells);
        account.setBmodif(true);
        const AccountDocument::SaveStatus status = document.Enregistre(false);
        EXPECT_EQ(status, AccountDocument::SaveStatus::Failed);
        EXPECT_EQ(document.lastProblem(), SaveProblem::AutomaticAmount);
        EXPECT_EQ(fixtures::readFile(path), saved);
        EXPECT_TRUE(account.bmodif());
        list->setCell(0, 5, QStringLiteral("9,000,000,000,000,000.00"));
        EXPECT_EQ(document.Enregistre(false), AccountDocument::SaveStatus::Saved);
        EXPECT_EQ(document.lastProblem(), SaveProblem::None);
        saved = fixtures::readFile(path);
    }

    // Balances past 26 digits: only a document read with a balance of 26
    // digits, then added to, reaches them. The bank balance refuses the
    // save, and a partial document's initial balance, a sum of the rows
    // before its first, the export.
    DocumentBuilder largest;
    largest.initialBalance = QStringLiteral("99999999999999999999999999.99");
    largest.bankBalance = largest.initialBalance;
    largest.operations << operationLine(" ", "01/03/2025", "Pay", "0.00", "9000000000000000.00")
                       << operationLine(" ", "02/03/2025", "Shop", "1.00");
    const QString highPath = folder.filePath(QStringLiteral("High.tvr"));
    ASSERT_TRUE(fixtures::writeFile(highPath, largest.bytes()));
    Account high;
    AccountDocument highDocument(high);
    ASSERT_EQ(highDocument.read(highPath, context()).status, DocumentStatus::Read);
    const QString part = folder.filePath(QStringLiteral("Part.tvr"));
    EXPECT_EQ(highDocument.SaveOperations(part, 2, 2), AccountDocument::SaveStatus::Failed);
    EXPECT_EQ(highDocument.lastProblem(), SaveProblem::InitialBalance);
    EXPECT_FALSE(QFileInfo::exists(part));
    EXPECT_EQ(highDocument.SaveOperations(part, 1, 2), AccountDocument::SaveStatus::Saved);

    ASSERT_TRUE(high.PointageOperations({0}));
    EXPECT_EQ(high.soldeBanque(), QStringLiteral("100,000,000,008,999,999,999,999,999.99"));
    high.setBmodif(true);
    EXPECT_EQ(highDocument.Enregistre(false), AccountDocument::SaveStatus::Failed);
    EXPECT_EQ(highDocument.lastProblem(), SaveProblem::BankBalance);
    EXPECT_EQ(AccountDocument::saveAlert(highDocument.lastProblem(), highPath),
              QStringLiteral("The file registration hasn't realized.\nThe bank balance is larger than a document can "
                             "hold.\n")
                  + highPath);
    EXPECT_EQ(fixtures::readFile(highPath), largest.bytes());
    EXPECT_TRUE(high.bmodif());
    // Unpointed, it saves again.
    ASSERT_FALSE(high.PointageOperations({0}));
    EXPECT_EQ(highDocument.Enregistre(false), AccountDocument::SaveStatus::Saved);
}

// The caps of the reader themselves, bytes and lines as it counts them,
// each said as its own reason; the size is looked at before a byte is.
TEST_F(DocumentLimits, TheReadersCapsOnBytesAndLinesAreEachTheirOwnReason)
{
    using SaveProblem = AccountDocument::SaveProblem;
    Account plain;
    EXPECT_EQ(AccountDocument::contentProblem(plain, DocumentWriter::wholeDocument(plain)), SaveProblem::None);
    const QByteArray lines(Limits::kMaximumDocumentLines, '\n');
    EXPECT_EQ(AccountDocument::contentProblem(plain, lines), SaveProblem::None);
    EXPECT_EQ(AccountDocument::contentProblem(plain, lines + "\r"), SaveProblem::TooManyLines);
    EXPECT_EQ(AccountDocument::contentProblem(plain, lines + "x"), SaveProblem::TooManyLines);

    // One byte past the largest document, never touched: pages of zeros
    // that take no memory.
    const size_t size = size_t(AccountDocument::kMaximumFileSize) + 1;
    void *pages = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(pages, MAP_FAILED);
    EXPECT_EQ(AccountDocument::contentProblem(plain, QByteArrayView(static_cast<const char *>(pages), qsizetype(size))),
              SaveProblem::TooLarge);
    ::munmap(pages, size);
}

// Balances are sums, and pass the largest initial balance typed: a 25-digit
// initial balance and one pointed credit make a bank balance of 26 digits,
// and a partial document of the rows after the credit an initial balance as
// large. Each is written as shown and read back the same.
TEST_F(DocumentLimits, BalancesOfTwentySixDigitsAreSavedAndReadBackAsShown)
{
    QTemporaryDir folder;
    DocumentBuilder builder;
    builder.initialBalance = QStringLiteral("9999999999999999999999986.70");
    builder.operations << operationLine(" ", "01/03/2025", "Pay", "0.00", "1500.00")
                       << operationLine(" ", "02/03/2025", "Shop", "1.00");
    Account account;
    ASSERT_EQ(AccountDocument::fromBytes(builder.bytes(), account, context()).status, DocumentStatus::Read);
    ASSERT_TRUE(account.PointageOperations({0}));
    const QString bank = QStringLiteral("10,000,000,000,000,000,000,001,486.70");
    ASSERT_EQ(account.soldeBanque(), bank);

    AccountDocument document(account);
    const QString path = folder.filePath(QStringLiteral("Account.tvr"));
    ASSERT_EQ(document.EnregistreSous(path), AccountDocument::SaveStatus::Saved);
    EXPECT_TRUE(fixtures::readFile(path).contains("\n10000000000000000000001486.70\t// bank balance\n"));
    document.release();
    Account reopened;
    ASSERT_EQ(AccountDocument::Lecture(path, reopened, context()).status, DocumentStatus::Read);
    EXPECT_EQ(reopened.soldeBanque(), bank);

    const QString part = folder.filePath(QStringLiteral("Part.tvr"));
    ASSERT_EQ(document.SaveOperations(part, 2, 2), AccountDocument::SaveStatus::Saved);
    Account partial;
    ASSERT_EQ(AccountDocument::Lecture(part, partial, context()).status, DocumentStatus::Read);
    EXPECT_EQ(partial.soldeInit(), QStringLiteral("10000000000000000000001486.70"));
    ASSERT_EQ(partial.ledger()->rowCount(), 1);
    EXPECT_EQ(partial.ledger()->cell(0, LedgerColumn::Balance), QStringLiteral("10,000,000,000,000,000,000,001,485.70"));
}

// The one heavy case: a ledger of as many operations as an account holds,
// every description its own (past the reader's table of distinct texts).
TEST_F(DocumentLimits, AFullLedgerIsReadBackWholeAndTakesNoMoreOperations)
{
    QByteArray written;
    {
        Account full;
        LedgerModel &ledger = *full.ledger();
        const quint32 food = ledger.internText(QStringLiteral("Food"));
        const quint32 card = ledger.internText(QStringLiteral("CB"));
        int next = 0;
        ledger.loadRows(Limits::kMaximumOperations, [&](LedgerModel::LoadedRow &row) {
            row.numbers.dateKey = 20000101 + next % 28;
            row.numbers.orderNumber = next / 28 + 1;
            row.numbers.debitCents = 100;
            row.type = card;
            row.category = food;
            row.description = ledger.internText(QString::number(next++));
        });
        written = DocumentWriter::wholeDocument(full);
        EXPECT_TRUE(AccountDocument::fitsReader(full, written));
    }
    Account account;
    ASSERT_EQ(DocumentReader::read(written, account, context()).status, DocumentStatus::Read);
    ASSERT_EQ(account.ledger()->rowCount(), Limits::kMaximumOperations);
    EXPECT_EQ(account.ledger()->cell(Limits::kMaximumOperations - 1, LedgerColumn::Description),
              QString::number(Limits::kMaximumOperations - 1));
    // Its operation lines are written again as they were read.
    const QByteArray again = DocumentWriter::wholeDocument(account);
    const qsizetype operations = written.indexOf("0.00\t// Initial balance");
    ASSERT_GT(operations, 0);
    EXPECT_TRUE(QByteArrayView(again).first(operations) == QByteArrayView(written).first(operations));
    written.clear();

    // Nothing passes the limit: a batch, one operation, a catch-up of the
    // automatic operations (which then writes nothing and keeps its month).
    EXPECT_TRUE(OperationEntry::hasRoomFor(account, 0));
    EXPECT_FALSE(OperationEntry::hasRoomFor(account, 1));
    OperationEntry::Batch batch;
    batch.operations.emplace_back().dateKey = 20250301;
    EXPECT_TRUE(OperationEntry::enter(account, batch).isEmpty());
    oLigne ligne;
    ligne.jour = QStringLiteral("01");
    ligne.mois = QStringLiteral("03");
    ligne.annee = QStringLiteral("2025");
    ligne.description = QStringLiteral("One more");
    ligne.debit = QStringLiteral("1.00");
    EXPECT_EQ(account.EcritOperation(ligne), 0u);
    account.FieldOpAutoMois()->appendRow({" ", "05", "CB", "Rent", "Car", "1.00", "", ""});
    account.gDateAuto = 202501;
    const Account::CatchUpResult caughtUp = account.AjouteOpAuto();
    EXPECT_TRUE(caughtUp.tooManyOperations);
    EXPECT_EQ(caughtUp.monthsWritten, 0);
    EXPECT_EQ(account.gDateAuto, 202501);
    EXPECT_EQ(account.ledger()->rowCount(), Limits::kMaximumOperations);
}

} // namespace
