/*
 * Checks the bytes DocumentWriter produces by comparing them with exact fragments, line counts and
 * stored files, and by reading them back into a second Account and comparing again. The first
 * group of tests builds its accounts in code and saves them with wholeDocument. The
 * PartialDocument group loads a stored document before each test and saves parts of it with
 * SaveOperations. Some inputs are process-wide rather than held by the account: the statistics
 * dates in routines and the default QLocale.
 */
#include "DocumentFixtures.h"

#include "document/AccountDocument.h"
#include "document/DocumentReader.h"
#include "document/DocumentWriter.h"
#include "numbers/Amounts.h"

namespace {

// Sits between the shared fixture and PartialDocument, so both groups of tests get context() from
// the same base.
class DocumentWriter_ : public fixtures::DocumentTest
{
protected:
    // The values that File > New gives an account.
    void makeNewAccount(Account &account)
    {
        account.setTriListOperation(1);
        account.setSoldeInit(routines::Asc2UtilSple(QStringLiteral("123456.78")));
        account.setSoldeBanque(routines::Asc2UtilSple(QStringLiteral("123456.78")));
        account.joursaisie = QStringLiteral("15");
        account.moissaisie = QStringLiteral("3");
        account.anneesaisie = QStringLiteral("2025");
        account.numerocheque = QStringLiteral("123456");
        account.gDateAuto = 202502;
        account.windowLeft = 10;
        account.windowTop = 48;
        // The statistics dates live in routines, not in the account, so every Account in the
        // process shares them. Setting them here fixes what the save writes whatever an earlier
        // test left behind.
        for (QString *text : {&routines::StatJourDebut, &routines::StatJourFin})
            *text = QStringLiteral("15");
        for (QString *text : {&routines::StatMoisDebut, &routines::statMoisFin})
            *text = QStringLiteral("3");
        for (QString *text : {&routines::statAnneeDebut, &routines::statAnneeFin})
            *text = QStringLiteral("2025");
    }
};

TEST_F(DocumentWriter_, ANewAccountIsFiftyTwoLinesAndReadsBackAsSaved)
{
    Account account;
    makeNewAccount(account);
    // The cheque number is set as six digits, "123456", and comes out padded to seven, "0123456".
    // With no operations, the count line is followed directly by the initial balance.
    const QByteArray saved = DocumentWriter::wholeDocument(account);
    EXPECT_EQ(saved.count('\n'), 52);
    EXPECT_TRUE(saved.endsWith("0\t// number of lines for budget\n"));
    EXPECT_TRUE(saved.startsWith("-500\t // version number\n1.00\t // direction of sorting"));
    EXPECT_TRUE(saved.contains("\n0\t // number of operations: number of lines\n123456.78\t// Initial balance\n"));
    EXPECT_TRUE(saved.contains("\n0123456\t// next cheque number\n"));

    // Read back, nothing changes: the places and sizes of the windows are
    // read as kept (each window fits them to the screen it opens on). From
    // then on, saving and reading change nothing.
    Account reopened;
    ASSERT_EQ(AccountDocument::fromBytes(saved, reopened, context()).status, DocumentStatus::Read);
    const QByteArray again = DocumentWriter::wholeDocument(reopened);
    EXPECT_EQ(again, saved) << fixtures::firstDifference(again, saved).toStdString();

    // The second round trip compares with again, not with saved. If the first comparison fails,
    // the test goes on and this one still tells whether the output settles after one reading.
    Account third;
    ASSERT_EQ(AccountDocument::fromBytes(again, third, context()).status, DocumentStatus::Read);
    EXPECT_EQ(DocumentWriter::wholeDocument(third), again);
}

TEST_F(DocumentWriter_, WritesHeaderValuesInTheirFileForms)
{
    // The mode is written with two decimals. The cheque number is filled with zeros on the left up
    // to seven characters: "42" becomes "0000042" and an empty text seven zeros, while the eight
    // digits of "12345678" are kept whole.
    const struct
    {
        qint64 mode;
        const char *cheque;
        const char *expectedMode;
        const char *expectedCheque;
    } cases[] = {
        {1, "42", "1.00", "0000042"},
        {-1, "123456", "-1.00", "0123456"},
        {2, "", "2.00", "0000000"},
        {-1073741824, "12345678", "-1073741824.00", "12345678"},
    };
    for (const auto &c : cases) {
        Account account;
        account.setTriListOperation(c.mode);
        account.numerocheque = QString::fromLatin1(c.cheque);
        // Splitting at line ends makes the index a line position counted from 0, so a header line
        // added or moved before the tenth breaks these lookups. Only the part before the first tab
        // is the value; the label follows it.
        const QList<QByteArray> lines = DocumentWriter::wholeDocument(account).split('\n');
        EXPECT_EQ(lines.at(1).left(lines.at(1).indexOf('\t')), QByteArray(c.expectedMode));
        EXPECT_EQ(lines.at(9).left(lines.at(9).indexOf('\t')), QByteArray(c.expectedCheque));
    }
}

// No text of the account can add a line or a field to the document.
TEST_F(DocumentWriter_, LineBreaksAndTabsInsideTextsAreWrittenAsBlanks)
{
    Account account;
    account.joursaisie = QStringLiteral("1\t5");
    account.columnWidths = QStringLiteral("2%,10%\n,8%");
    routines::StatJourDebut = QStringLiteral("1\r2");
    account.NbBudget = 1;
    // Tabs in a budget entry separate its fields and must survive, so only the line break turns
    // into a blank. In the ledger text below, the tab becomes a blank too, because there it would
    // start a new field.
    account.ListeBudget = {QStringLiteral("Food\t1.00\n\t12.00"), QString()};
    account.FieldOpAutoMois()->appendRow({QStringLiteral(" "), QStringLiteral("01")});
    account.ledger()->setRows({{QStringLiteral(" "), QStringLiteral("01/01/2025"), QStringLiteral("CB"),
                                QStringLiteral("Two\nlines\tand a tab"), QStringLiteral("Food"), QString(),
                                QString(), QString(), QStringLiteral("1")}});
    const QByteArray saved = DocumentWriter::wholeDocument(account);
    // The three extra lines are one budget line, one automatic operation and one ledger row. A
    // line break let through from any of the texts would raise the count.
    EXPECT_EQ(saved.count('\n'), 52 + 1 + 1 + 1);
    EXPECT_FALSE(saved.contains('\r'));
    EXPECT_TRUE(saved.contains("\n1 5\t// day for entry\n"));
    EXPECT_TRUE(saved.contains("\nFood\t1.00 \t12.00\t// one line of budget\n"));
    EXPECT_TRUE(saved.contains("\tTwo lines and a tab\t"));

    Account reopened;
    ASSERT_EQ(DocumentReader::read(saved, reopened, context()).status, DocumentStatus::Read);
    EXPECT_EQ(reopened.ListeBudget.value(0), QStringLiteral("Food\t1.00 \t12.00"));
}

TEST_F(DocumentWriter_, AmountsAreWrittenInFileFormInEveryLocale)
{
    for (const char *locale : {"en_US", "fr_FR", "de_DE"}) {
        // The default locale is process-wide. French and German write a decimal comma, so a writer
        // that formatted with the default locale would fail here.
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        Account account;
        account.setSoldeInit(routines::Dble2UtilSple(-0.5));
        account.ledger()->setRows({{QStringLiteral(" "), QStringLiteral("01/01/2025"), QString(), QString(),
                                    QString(), routines::Dble2Util(1234567.891), QString(),
                                    routines::Dble2Util_solde(0), QStringLiteral("1")}});
        const QByteArray saved = DocumentWriter::wholeDocument(account);
        // 1234567.891 is cut to two decimals without group separators, and the empty credit is
        // written as 0.00.
        EXPECT_TRUE(saved.contains("\t1234567.89\t0.00\t0.00\t1\t\n-0.50\t// Initial balance\n")) << locale;
    }
    // Puts the default back for later tests. The loop uses EXPECT, not ASSERT, so a failed
    // comparison still reaches this line.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// ---- Partial documents --------------------------------------------------------

class PartialDocument : public DocumentWriter_
{
protected:
    void SetUp() override
    {
        DocumentWriter_::SetUp();
        const QByteArray source = fixtures::readFile(QStringLiteral(TALLIVOR_TEST_DATA "/golden/v500-current/expected.tvr"));
        ASSERT_EQ(AccountDocument::fromBytes(source, account, context()).status, DocumentStatus::Read);
        // The row numbers and counts in the tests below rely on these six rows.
        ASSERT_EQ(account.ledger()->rowCount(), 6);
    }

    void expectGolden(const QByteArray &written, const char *name)
    {
        const QString path = QStringLiteral(TALLIVOR_TEST_DATA "/partial/") + QString::fromLatin1(name);
        // With the variable set, the stored file is replaced first and then compared with itself,
        // so the comparison proves nothing about the output. Check the changed files by eye before
        // keeping them.
        if (qEnvironmentVariableIsSet("TALLIVOR_REGENERATE_GOLDEN")) {
            ASSERT_TRUE(fixtures::writeFile(path, written));
        }
        const QByteArray expected = fixtures::readFile(path);
        EXPECT_EQ(written, expected) << fixtures::firstDifference(written, expected).toStdString();
    }

    Account account;
};

TEST_F(PartialDocument, ARangeInsideTheLedgerStartsFromTheBalanceBeforeIt)
{
    // Range bounds count from 1 and include both ends, so 2 to 4 is three rows. The initial
    // balance undoes row 2: -1231980.19 + 650.00 - 0.00 = -1231330.19. The bank balance is 0.00
    // because the range stops before the last row.
    const QByteArray written = DocumentWriter::SaveOperations(account, 2, 4);
    expectGolden(written, "range-2-4.tvr");
    // Row 2: debit 650.00, credit 0.00, balance -1231980.19.
    EXPECT_TRUE(written.contains("\n-1231330.19\t// Initial balance\n0.00\t// bank balance\n"));
    EXPECT_EQ(written.count('\n'), 52 + 3 + 1 + 1 + 2);
}

TEST_F(PartialDocument, ARangeToTheLastRowCarriesTheBankBalance)
{
    const QByteArray written = DocumentWriter::SaveOperations(account, 4, 6);
    expectGolden(written, "range-4-6.tvr");
    EXPECT_TRUE(written.contains("\n-1234579.89\t// bank balance\n"));
}

TEST_F(PartialDocument, SelectedRowsAreWrittenInListOrder)
{
    // A negative last argument gives the number of selected rows, here 2, and the list holds their
    // indexes counted from 0. Indexes 4 and 1 are the fifth and second rows, and the second is
    // written first although it is listed last.
    const QByteArray written = DocumentWriter::SaveOperations(account, 2, -2, {4, 1});
    expectGolden(written, "selection-2-5.tvr");
    EXPECT_TRUE(written.contains("\n2\t // number of operations: number of lines\n\t01/03/2025\t"));
}

TEST_F(PartialDocument, TheCountAlwaysMatchesTheLinesWritten)
{
    const struct
    {
        int first, last;
        QList<int> selected;
        int lines;
    } cases[] = {
        {1, -5, {0, 2}, 2},   // fewer rows selected than asked for
        {5, 3, {}, 0},        // an empty range
        {1, 99, {}, 6},       // a range past the end
        {1, -2, {7, -1}, 0},  // selected rows outside the ledger
    };
    for (const auto &c : cases) {
        // All four cases save from the same account, so each relies on the saves before it leaving
        // the ledger unchanged.
        const QByteArray written = DocumentWriter::SaveOperations(account, c.first, c.last, c.selected);
        Account reopened;
        const ReadResult result = DocumentReader::read(written, reopened, context());
        EXPECT_EQ(result.status, DocumentStatus::Read) << c.first << " " << c.last;
        EXPECT_EQ(reopened.ledger()->rowCount(), c.lines) << c.first << " " << c.last;
    }
}

} // namespace
