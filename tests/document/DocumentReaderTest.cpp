/*
 * Checks how the bytes of a document become an account, and when they must not: which versions are
 * taken, where each layout keeps its values, and how dates, amounts, counts and header values are
 * corrected or rejected. Most tests fill a DocumentBuilder, sometimes spoil one line of its bytes,
 * read the result into an account and compare the status and what the account then holds. A number
 * out of the version range gives Refused, while bytes that cannot be followed to their end give
 * Damaged. The statistics period is held by routines and shared by all accounts, so tests about
 * its being left alone set it to a marker before they read.
 */
#include "DocumentFixtures.h"

#include "document/AccountDocument.h"
#include "document/DocumentLines.h"
#include "document/DocumentReader.h"
#include "document/DocumentWriter.h"
#include "numbers/Amounts.h"
#include "support/LocaleGuard.h"

#include <functional>

namespace {

using fixtures::DocumentBuilder;
using fixtures::operationLine;

// The account here serves tests that read a single document. Tests that loop over cases declare
// their own Account inside the loop, so that a value left by one reading cannot make the check of
// the next one pass.
class DocumentReader_ : public fixtures::DocumentTest
{
protected:
    ReadResult read(const QByteArray &bytes) { return DocumentReader::read(bytes, account, context()); }
    Account account;
};

// The range is open at both ends: -600 and 600 are refused, while the layout test below reads -599
// and 599. A refusal still reports the version it found, so a caller can tell which one it was.
TEST_F(DocumentReader_, AcceptsVersionsInsideTheRangeAndRefusesTheOthers)
{
    const struct
    {
        const char *first;
        DocumentStatus status;
        int version;
    } cases[] = {
        {"-600", DocumentStatus::Refused, -600},
        {"600", DocumentStatus::Refused, 600},
        {"-1000000", DocumentStatus::Refused, -1000000},
        {"-500.7", DocumentStatus::Read, -500},
        {" -500", DocumentStatus::Read, -500},
    };
    // Everything before the first TAB is the version text, so replacing it leaves the rest of the
    // document whole and the status depends on the version alone. A fraction is cut toward zero,
    // -500.7 giving -500, and a leading space is skipped.
    for (const auto &c : cases) {
        DocumentBuilder builder;
        QByteArray bytes = builder.bytes();
        bytes.replace(0, bytes.indexOf('\t'), c.first);
        Account fresh;
        const ReadResult result = DocumentReader::read(bytes, fresh, context());
        EXPECT_EQ(result.status, c.status) << c.first;
        EXPECT_EQ(result.version, c.version) << c.first;
        // A refused document must not touch the account: no row is added, and the sort mode stays
        // at the 0 of a new one.
        if (c.status == DocumentStatus::Refused) {
            EXPECT_EQ(fresh.ledger()->rowCount(), 0);
            EXPECT_EQ(fresh.TriListOperation(), 0);
        }
    }
}

TEST_F(DocumentReader_, ARefusedDocumentLeavesTheStatisticsPeriodAlone)
{
    routines::StatJourDebut = QStringLiteral("9");
    // These bytes also stop after the second line, yet the status is Refused and not Damaged: the
    // version is judged before the lines that follow are missed.
    EXPECT_EQ(read("-600\t// version\n2.00\n").status, DocumentStatus::Refused);
    EXPECT_EQ(routines::StatJourDebut, QStringLiteral("9"));
}

// Each boundary between two layouts: a document made for the version on
// either side reads whole, with every value in its place.
TEST_F(DocumentReader_, ReadsEachLayoutAtItsBoundaries)
{
    // Most values come in pairs on the two sides of a layout change, such as -381 and -380. The
    // ends -599 and 599 are the last versions accepted. A new layout needs its own pair here, and
    // its condition in the expectations below.
    for (const int version : {-599, -500, -381, -380, -371, -370, -350, -349, -300, -299, -290, -289,
                              -224, -223, -210, -209, -180, -179, -170, -169, -1, 0, 5, 599}) {
        DocumentBuilder builder;
        builder.version = version;
        builder.sortMode = QStringLiteral("2.00");
        builder.widths = QStringLiteral("3%,11%,9%,20%,12%,10%,10%,10%,44");
        // From version 0 up, the number on the first line is itself the count of operations: 5
        // stands for five rows and 0 for none. The number of lines built must therefore follow the
        // version, where negative versions can take any count and use three.
        const int count = version >= 0 ? version : 3;
        for (int i = 0; i < count; ++i) {
            // Orders start at 10 so that one read from the file cannot be mistaken for one the
            // reader counted. With three rows, the last has order 12 when it was read and 3 when
            // it was counted.
            QString line = operationLine(QStringLiteral(" "), QStringLiteral("02/01/2025"),
                                         QStringLiteral("Op %1").arg(i), QStringLiteral("1.50"),
                                         QStringLiteral("0.00"), QString::number(10 + i));
            if (version > -300) // eight fields: the order is not in the file
                line = line.section(u'\t', 0, 7) + u'\t';
            builder.operations << line;
        }
        builder.initialBalance = QStringLiteral("250.00");
        builder.monthly << QStringLiteral(" \t05\tCB\tRent\tFood\t10.00\t0.00\t");
        // Older yearly lines hold a full date and eight fields. From -170 down, the line holds a
        // day with a pattern of months, and two more values after the credit.
        builder.yearly << (version <= -170 ? QStringLiteral(" \t07 ..M.........\tCB\tTax\tFood\t20.00\t0.00\t20.00\t03\t")
                                           : QStringLiteral(" \t07/03/2020\tCB\tTax\tFood\t20.00\t0.00\t"));
        // From -210 down the line is a year and month. Above that it is a flag, and 0 leaves the
        // entry month as it is, so both ways must end at 202503.
        builder.autoMonth = version <= -210 ? QStringLiteral("202503") : QStringLiteral("0");
        builder.budget << QStringLiteral("Food\t10.00\t120.00");
        Account fresh;
        const ReadResult result = DocumentReader::read(builder.bytes(), fresh, context());
        SCOPED_TRACE(version);
        ASSERT_EQ(result.status, DocumentStatus::Read);
        EXPECT_EQ(result.version, version);
        // The sort mode is read only from -350 down. Older layouts keep the default 0 although the
        // builder was given 2.00.
        EXPECT_EQ(fresh.TriListOperation(), version <= -350 ? 2 : 0);
        // The file's widths are used from -180 down, but two entries are fixed whatever it says:
        // the fourth, given as 20%, becomes 1*, and the ninth, given as 44, becomes 0. Older
        // layouts get the default widths, with the same two entries.
        EXPECT_EQ(fresh.columnWidths, version <= -180 ? QStringLiteral("3%,11%,9%,1*,12%,10%,10%,10%,0")
                                                      : QStringLiteral("2%,10%,8%,1*,10%,10%,10%,10%,0"));
        ASSERT_EQ(fresh.ledger()->rowCount(), count);
        if (count > 0) {
            EXPECT_EQ(fresh.ledger()->cell(count - 1, LedgerColumn::Description), QStringLiteral("Op %1").arg(count - 1));
            EXPECT_EQ(fresh.ledger()->cell(0, LedgerColumn::Debit), QStringLiteral("1.50"));
            // All operations share one date, so an order counted by the reader runs through the
            // whole ledger and the last row's order equals the count.
            EXPECT_EQ(fresh.ledger()->numbers(count - 1).orderNumber, version <= -300 ? 10 + count - 1 : count);
        }
        EXPECT_EQ(routines::utilCents(fresh.soldeInit()), 25000);
        EXPECT_EQ(fresh.numerocheque, QStringLiteral("0000012"));
        ASSERT_EQ(fresh.FieldOpAutoMois()->rowCount(), 1);
        EXPECT_EQ(fresh.FieldOpAutoMois()->cell(0, 3), QStringLiteral("Rent"));
        ASSERT_EQ(fresh.FieldOpAutoAnnee()->rowCount(), 1);
        // An old date is taken apart: from 07/03/2020 the day goes to cell 1 and the month to cell
        // 8, where newer lines store a month of their own. Cell 7, which old lines have no value
        // for, becomes a single space and not an empty text.
        EXPECT_EQ(fresh.FieldOpAutoAnnee()->cell(0, 1), version <= -170 ? QStringLiteral("07 ..M.........") : QStringLiteral("07"));
        EXPECT_EQ(fresh.FieldOpAutoAnnee()->cell(0, 8), QStringLiteral("03"));
        EXPECT_EQ(fresh.FieldOpAutoAnnee()->cell(0, 7), version <= -170 ? QStringLiteral("20.00") : QStringLiteral(" "));
        // The geometry line that comes last in this layout lands last.
        EXPECT_EQ(fresh.SaisieAutoAnneeTop, 1014) << "line 14 read as a top, as the document keeps it";
        // The two widths entered the layout at different versions, so at -380 and -371 only the
        // budget width comes from the file. Where a line is absent the account keeps 747 or 650,
        // which differ from the builder's values, so a line taken from the wrong place shows.
        EXPECT_EQ(fresh.wDetailStatWidth, version <= -381 ? 1026 : 747);
        EXPECT_EQ(fresh.wBudgetWidth, version <= -371 ? 1030 : 650);
        EXPECT_EQ(fresh.gDateAuto, version <= -210 ? 202503 : 202503);
        EXPECT_EQ(fresh.NbBudget, version <= -290 ? 1 : 0);
        if (version <= -290) {
            EXPECT_EQ(fresh.ListeBudget.value(0), QStringLiteral("Food\t10.00\t120.00"));
        }
    }
}

TEST_F(DocumentReader_, TheAutomaticMonthOfOlderLayoutsIsAFlagOnTheEntryMonth)
{
    // In the older layout only the flag 1 means the month before the entry month; 0 and 2 both
    // leave it unchanged. The step back is a plain subtraction on the year and month number:
    // 202403 gives 202402, but January's 202401 gives 202400, with no move into the previous year.
    // From -210 down the entry month plays no part, so 07 does not alter 202403.
    const struct
    {
        int version;
        const char *value;
        const char *month;
        qint64 expected;
    } cases[] = {
        {-209, "1", "03", 202402},
        {-209, "0", "03", 202403},
        {-209, "2", "03", 202403},
        {-209, "1", "01", 202400},
        {-210, "202403", "07", 202403},
        {-500, "202413", "07", 202413}, // kept as read; the catch-up refuses it
    };
    for (const auto &c : cases) {
        DocumentBuilder builder;
        builder.version = c.version;
        builder.year = QStringLiteral("2024");
        builder.month = QString::fromLatin1(c.month);
        builder.autoMonth = QString::fromLatin1(c.value);
        Account fresh;
        ASSERT_EQ(DocumentReader::read(builder.bytes(), fresh, context()).status, DocumentStatus::Read);
        EXPECT_EQ(fresh.gDateAuto, c.expected) << c.version << " " << c.value << " " << c.month;
    }
}

TEST_F(DocumentReader_, NumbersTheOrderAlongRunsOfOneDateWhenTheFileHasNone)
{
    // The order restarts whenever the date differs from the row before, not once per distinct
    // date. The fourth row returns to 01/01/2024 after another day, so it gets 1 and not 3.
    DocumentBuilder builder;
    builder.version = -299;
    for (const char *date : {"01/01/2024", "01/01/2024", "02/01/2024", "01/01/2024"})
        builder.operations << operationLine(QStringLiteral(" "), QString::fromLatin1(date), QStringLiteral("x"))
                                  .section(u'\t', 0, 7) + u'\t';
    ASSERT_EQ(read(builder.bytes()).status, DocumentStatus::Read);
    QList<int> orders;
    for (int row = 0; row < account.ledger()->rowCount(); ++row)
        orders << account.ledger()->numbers(row).orderNumber;
    EXPECT_EQ(orders, (QList<int>{1, 2, 1, 1}));
}

TEST_F(DocumentReader_, CorrectsDatesAndMarksOfOperations)
{
    // A day past the end of its month is brought back to the last day, leap years included: 31/02
    // gives 28 in 2023 and 29 in 2024. A lower case mark becomes X, while a space and an empty
    // mark stay different from each other.
    DocumentBuilder builder;
    builder.operations << operationLine(QStringLiteral("x"), QStringLiteral("31/02/2023"), QStringLiteral("a"))
                       << operationLine(QStringLiteral("X"), QStringLiteral("31/02/2024"), QStringLiteral("b"))
                       << operationLine(QStringLiteral(" "), QStringLiteral("5/3/2024"), QStringLiteral("c"))
                       << operationLine(QString(), QStringLiteral("31/04/2024"), QStringLiteral("d"));
    ASSERT_EQ(read(builder.bytes()).status, DocumentStatus::Read);
    const LedgerModel &ledger = *account.ledger();
    EXPECT_EQ(ledger.cell(0, 1), QStringLiteral("28/02/2023"));
    EXPECT_EQ(ledger.cell(1, 1), QStringLiteral("29/02/2024"));
    // A date without its leading zeros shifts under the fixed places. The day's two characters are
    // 5/ and read as 5, while the month's are /2 and read as 0, hence month 00.
    EXPECT_EQ(ledger.cell(2, 1), QStringLiteral("05/00/2024")) << "read at fixed places, as ever";
    EXPECT_EQ(ledger.cell(3, 1), QStringLiteral("30/04/2024"));
    // The numeric key must follow the corrected date and not the text of the file, or the row
    // would show one day and be ordered by another.
    EXPECT_EQ(ledger.numbers(1).dateKey, 20240229);
    EXPECT_EQ(ledger.cell(0, 0), QStringLiteral("X"));
    EXPECT_EQ(ledger.cell(1, 0), QStringLiteral("X"));
    EXPECT_EQ(ledger.cell(2, 0), QStringLiteral(" "));
    EXPECT_EQ(ledger.cell(3, 0), QString());
}

// The quick reading of the program's own forms gives what the general
// conversions give, cell by cell, in every locale.
TEST_F(DocumentReader_, AmountsReadTheSameInEveryLocale)
{
    // The first amounts are in the form the program writes. The later ones, with one decimal, a
    // thousands comma, letters or nothing, need the general conversions, so both ways of reading
    // meet the same checks.
    const QStringList amounts = {QStringLiteral("0.00"), QStringLiteral("-0.30"), QStringLiteral("12.30"),
                                 QStringLiteral("1234567.89"), QStringLiteral("-999999999999.99"),
                                 QStringLiteral("12.3"), QStringLiteral("1,234.50"), QStringLiteral("abc"),
                                 QStringLiteral("9999999999999.99"), QString()};
    // These locales differ in their decimal and grouping signs, while the file's notation never
    // changes. A conversion that followed the locale would take the point in 12.30 for something
    // else in some of them.
    for (const char *locale : {"en_US", "fr_FR", "de_DE", "sv_SE", "de_CH"}) {
        LocaleGuard guard(locale);
        DocumentBuilder builder;
        for (const QString &amount : amounts)
            builder.operations << QStringList{QStringLiteral(" "), QStringLiteral("01/01/2024"), QStringLiteral("CB"),
                                              QStringLiteral("d"), QStringLiteral("c"), amount, amount, amount,
                                              QStringLiteral("1")}
                                          .join(u'\t') + u'\t';
        Account fresh;
        ASSERT_EQ(DocumentReader::read(builder.bytes(), fresh, context()).status, DocumentStatus::Read);
        for (int row = 0; row < amounts.size(); ++row) {
            const QString &amount = amounts.at(row);
            SCOPED_TRACE(std::string(locale) + " " + amount.toStdString());
            // The expected texts are computed by the conversions themselves under the same locale,
            // so this test checks agreement, not fixed strings. Debits and balances have separate
            // conversions and are compared each with its own.
            EXPECT_EQ(fresh.ledger()->cell(row, LedgerColumn::Debit), routines::File2Util(amount));
            EXPECT_EQ(fresh.ledger()->cell(row, LedgerColumn::Balance), routines::File2Util_solde(amount));
            const QString display = routines::File2Util(amount);
            // Text that gives no amount, such as abc or an empty field, must count as 0 cents in
            // the ledger's numbers.
            EXPECT_EQ(fresh.ledger()->numbers(row).debitCents, routines::utilCents(display).value_or(0));
        }
    }
}

TEST_F(DocumentReader_, TheLargestAmountsKeepTheirCents)
{
    struct Case
    {
        int version; // file notation, and an older layout's free notation
        QString amount;
        qint64 cents;
    };
    // An amount of 123456789012345678 cents is above 2 to the power 53, past which a double no
    // longer holds every whole number. A reading that passed through a double would lose the last
    // cents, so these cases hold only if the amounts stay integers all the way. The older notation
    // also allows thousands commas and amounts with no decimals.
    const Case cases[] = {
        {-500, QStringLiteral("1234567890123456.78"), 123456789012345678LL},
        {-500, QStringLiteral("-9000000000000000.00"), -routines::kMaxCents},
        {-223, QStringLiteral("1,234,567,890,123,456.78"), 123456789012345678LL},
        {-223, QStringLiteral("9000000000000000"), routines::kMaxCents},
    };
    for (const char *locale : {"en_US", "fr_FR"}) {
        LocaleGuard guard(locale);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(locale) + " " + c.amount.toStdString());
            DocumentBuilder builder;
            builder.version = c.version;
            QString line = operationLine(QStringLiteral(" "), QStringLiteral("01/01/2024"), QStringLiteral("d"),
                                         c.amount, c.amount);
            if (c.version > -300) // eight fields: the order is not in the file
                line = line.section(u'\t', 0, 7) + u'\t';
            builder.operations << line;
            // Automatic operations keep their amounts as text in cells, apart from the ledger's
            // numbers, so the same amount is sent through both and checked in both.
            builder.monthly << QStringLiteral(" \t05\tCB\tRent\tFood\t") + c.amount + QStringLiteral("\t0.00\t");
            Account fresh;
            ASSERT_EQ(DocumentReader::read(builder.bytes(), fresh, context()).status, DocumentStatus::Read);
            EXPECT_EQ(fresh.ledger()->numbers(0).debitCents, c.cents);
            EXPECT_EQ(fresh.ledger()->numbers(0).creditCents, c.cents);
            EXPECT_EQ(fresh.ledger()->cell(0, LedgerColumn::Debit), routines::formatCents(c.cents, true));
            EXPECT_EQ(fresh.FieldOpAutoMois()->cell(0, 5), routines::formatCents(c.cents, true));
        }
    }
}

TEST_F(DocumentReader_, AnAmountBeyondTheLargestKeptMakesTheDocumentDamaged)
{
    LocaleGuard guard("en_US");
    // One cent more than the largest amount kept, which is 9000000000000000.00, so the test stands
    // exactly on the limit.
    const QString beyond = QStringLiteral("9000000000000000.01");
    // Past 26 digits: past every balance the program writes.
    const QString farBeyond = QStringLiteral("100000000000000000000000000.00");
    // The line is joined by hand because these cases need to choose the running balance, the
    // eighth field, along with the debit and the credit.
    const auto withOperation = [](DocumentBuilder &builder, const QString &debit, const QString &credit,
                                  const QString &balance) {
        builder.operations << QStringList{QStringLiteral(" "), QStringLiteral("01/01/2024"), QStringLiteral("CB"),
                                          QStringLiteral("d"), QStringLiteral("c"), debit, credit, balance,
                                          QStringLiteral("1")}
                                      .join(u'\t') + u'\t';
    };
    struct Case
    {
        const char *name;
        std::function<void(DocumentBuilder &)> change;
        DocumentStatus status;
    };
    const Case cases[] = {
        {"debit", [&](DocumentBuilder &b) { withOperation(b, beyond, "0.00", "0.00"); }, DocumentStatus::Damaged},
        {"negative credit", [&](DocumentBuilder &b) { withOperation(b, "0.00", "-" + beyond, "0.00"); },
         DocumentStatus::Damaged},
        {"older layout", [&](DocumentBuilder &b) {
             b.version = -223;
             b.operations << QStringLiteral(" \t01/01/2024\tCB\td\tc\t99999999999999999\t\t0\t");
         }, DocumentStatus::Damaged},
        {"monthly", [&](DocumentBuilder &b) { b.monthly << " \t05\tCB\tRent\tFood\t" + beyond + "\t0.00\t"; },
         DocumentStatus::Damaged},
        {"yearly", [&](DocumentBuilder &b) {
             b.yearly << " \t07 ..M.........\tCB\tTax\tFood\t0.00\t" + beyond + "\t0.00\t03\t";
         }, DocumentStatus::Damaged},
        {"initial balance", [&](DocumentBuilder &b) { b.initialBalance = farBeyond; }, DocumentStatus::Damaged},
        {"bank balance", [&](DocumentBuilder &b) { b.bankBalance = "-" + farBeyond; }, DocumentStatus::Damaged},
        // Balances are sums: the program writes them far past the largest
        // amount, and reads them back. Running balances are computed again.
        {"largest amounts and their sums", [&](DocumentBuilder &b) {
             // The running balance here has 28 digits, more than the initial or bank balance may
             // have, and the document still reads: that field is computed again and so is not held
             // to the limit.
             withOperation(b, "9000000000000000.00", "-9000000000000000.00", "9" + farBeyond);
             b.initialBalance = "27000000000000000000000.00";
             b.bankBalance = "-108000000000000000.00";
         }, DocumentStatus::Read},
        {"largest balances", [&](DocumentBuilder &b) {
             // 26 digits before the point are the most a balance may have. The third decimal of
             // the bank balance drops away, .994 becoming .99, and does not push the value over
             // the limit.
             b.initialBalance = "99999999999999999999999999.99";
             b.bankBalance = "-99999999999999999999999999.994";
         }, DocumentStatus::Read},
        // A budget line is a text, its amounts free text: one beyond the
        // largest amount counts 0, as a text that holds no amount.
        {"budget", [&](DocumentBuilder &b) { b.budget << "Food\t" + beyond + "\t-" + farBeyond; },
         DocumentStatus::Read},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DocumentBuilder builder;
        c.change(builder);
        Account fresh;
        EXPECT_EQ(DocumentReader::read(builder.bytes(), fresh, context()).status, c.status);
        if (c.name == std::string("largest amounts and their sums")) {
            EXPECT_EQ(fresh.soldeInit(), "27000000000000000000000.00");
            EXPECT_EQ(fresh.soldeBanque(), "-108,000,000,000,000,000.00");
            // CalcSolde replaces the balance read from the file. From
            // 27,000,000,000,000,000,000,000.00 it takes the debit of 9,000,000,000,000,000.00 and
            // adds a credit of the same size below zero, 18,000,000,000,000,000.00 less in all.
            // The result lies far outside 64-bit cents, so balances cannot be kept in the type
            // used for amounts.
            fresh.CalcSolde();
            EXPECT_EQ(fresh.ledger()->cell(0, LedgerColumn::Balance), "26,999,982,000,000,000,000,000.00");
        } else if (c.name == std::string("largest balances")) {
            EXPECT_EQ(fresh.soldeInit(), "99999999999999999999999999.99");
            EXPECT_EQ(fresh.soldeBanque(), "-99,999,999,999,999,999,999,999,999.99");
        } else if (c.name == std::string("budget")) {
            // Oversized budget amounts are ignored only when calculating. The text itself must
            // stay in the list and be written back unchanged, or saving would lose what the user's
            // file held.
            EXPECT_EQ(fresh.ListeBudget.value(0), "Food\t" + beyond + "\t-" + farBeyond);
            EXPECT_EQ(routines::centsOverSeconds(routines::budgetPerYear(beyond, "-" + farBeyond), 31536000), 0);
            EXPECT_TRUE(DocumentWriter::wholeDocument(fresh).contains(
                ("\nFood\t" + beyond + "\t-" + farBeyond + "\t// one line of budget\n").toUtf8()));
        }
    }
}

TEST_F(DocumentReader_, SplitsLinesOnCarriageReturnsLineFeedsAndBoth)
{
    const QByteArray lf = fixtures::readFile(QStringLiteral(TALLIVOR_TEST_DATA "/golden/v500-current/expected.tvr"));
    ASSERT_FALSE(lf.isEmpty());
    // CR LF must count as one line end. Taken as two, it would put a blank line after every line
    // and move each value out of its place.
    QByteArray crlf = lf;
    crlf.replace("\n", "\r\n");
    QByteArray cr = lf;
    cr.replace('\n', '\r');
    QByteArray noFinalEnd = lf;
    // A last line without a line end is still a line, and a UTF-8 byte order mark is passed over
    // before the version is read.
    noFinalEnd.chop(1);
    const QByteArray bom = "\xEF\xBB\xBF" + lf;
    for (const QByteArray &variant : {crlf, cr, noFinalEnd, bom}) {
        Account fresh;
        ASSERT_EQ(DocumentReader::read(variant, fresh, context()).status, DocumentStatus::Read);
        // Accounts are compared through what the writer makes of them, which covers every value a
        // document holds without listing them. The reference is read from the LF bytes, so only
        // the line ends, or the mark in front, differ between the two sides.
        EXPECT_EQ(DocumentWriter::wholeDocument(fresh), [&] {
            Account reference;
            DocumentReader::read(lf, reference, context());
            return DocumentWriter::wholeDocument(reference);
        }());
    }
}

TEST_F(DocumentReader_, TextsThatAreNotUtf8ReadAsMacRoman)
{
    DocumentBuilder builder;
    QByteArray bytes = builder.bytes();
    // Byte 8E followed by a TAB cannot be UTF-8, since it may only continue a character already
    // begun. In Mac Roman it is an e with an acute accent. The entry day is kept as text, so the
    // word comes through whole.
    bytes.replace("15\t// day", "Caf\x8E\t// day");
    ASSERT_EQ(read(bytes).status, DocumentStatus::Read);
    EXPECT_EQ(account.joursaisie, QStringLiteral(u"Caf\u00E9"));
}

TEST_F(DocumentReader_, BudgetLinesLoseOnlyTheirComment)
{
    DocumentBuilder builder;
    builder.budget << QStringLiteral("Food\t10.00\t120.00") << QStringLiteral("Car\t\t600.00");
    QByteArray bytes = builder.bytes();
    // Without the TAB and slashes that start a comment, the words after the amount belong to the
    // line and must be kept.
    bytes.replace("Car\t\t600.00\t// one line of budget", "Car\t\t600.00 no comment");
    ASSERT_EQ(read(bytes).status, DocumentStatus::Read);
    EXPECT_EQ(account.NbBudget, 2);
    // ListeBudget ends with one empty text beyond the lines it holds: two lines make three
    // entries, and no lines make one. Use NbBudget for the number of lines, never the size of the
    // list.
    EXPECT_EQ(account.ListeBudget, (QStringList{QStringLiteral("Food\t10.00\t120.00"),
                                                QStringLiteral("Car\t\t600.00 no comment"), QString()}));

    Account none;
    ASSERT_EQ(DocumentReader::read(DocumentBuilder().bytes(), none, context()).status, DocumentStatus::Read);
    EXPECT_EQ(none.NbBudget, 0);
    EXPECT_EQ(none.ListeBudget, QStringList(1));
}

// ---- Damaged documents --------------------------------------------------------

TEST_F(DocumentReader_, AnythingButANumberOnTheFirstLineIsNoDocument)
{
    // The whole version field must be a number: 12abc begins with digits and a lone minus sign
    // begins like one, yet neither passes. The status is Damaged because no version was found that
    // could be refused.
    for (const QByteArray &bytes : {QByteArray(), QByteArray("hello\n"), QByteArray("\n\n\n"),
                                    QByteArray("12abc\t// version\n"), QByteArray("\x89PNG\r\n\x1a\n", 8),
                                    QByteArray("-\n")}) {
        Account fresh;
        const ReadResult result = DocumentReader::read(bytes, fresh, context());
        EXPECT_EQ(result.status, DocumentStatus::Damaged) << bytes.toStdString();
        EXPECT_EQ(fresh.ledger()->rowCount(), 0);
    }
}

// A document cut short anywhere is damaged, and no line it lacks becomes a
// row: no operation dated 00/00/0000 ever appears.
TEST_F(DocumentReader_, ADocumentCutShortAnywhereIsDamagedWithoutPhantomRows)
{
    const QByteArray whole = fixtures::readFile(QStringLiteral(TALLIVOR_TEST_DATA "/golden/v500-current/expected.tvr"));
    const QList<QByteArray> lines = whole.split('\n');
    // Splitting after the final line end leaves one empty piece at the end, so a file of 60 lines
    // gives 61 pieces and the loop keeps 1 to 59 of them. The whole file is never among the cuts.
    for (qsizetype kept = 1; kept < lines.size() - 1; ++kept) {
        const QByteArray cut = lines.mid(0, kept).join('\n') + '\n';
        Account fresh;
        const ReadResult result = DocumentReader::read(cut, fresh, context());
        ASSERT_EQ(result.status, DocumentStatus::Damaged) << kept << " lines";
        for (int row = 0; row < fresh.ledger()->rowCount(); ++row)
            EXPECT_NE(fresh.ledger()->cell(row, 1), QStringLiteral("00/00/0000")) << kept << " lines";
        // Damaged does not mean an empty account: operations read before the cut may remain in it,
        // so callers must go by the status and not by the rows.
        EXPECT_LE(fresh.ledger()->rowCount(), 6);
    }
    // The same in the oldest layout, which has no budget lines.
    const QByteArray old = fixtures::readFile(QStringLiteral(TALLIVOR_TEST_DATA "/golden/unversioned-mac-roman/input.tvr"));
    const QList<QByteArray> oldLines = old.split('\r');
    // This file ends its lines with CR alone, and here the last line kept has no line end, so the
    // cut also falls right after a line's text.
    for (qsizetype kept = 1; kept < oldLines.size() - 1; ++kept) {
        Account fresh;
        EXPECT_EQ(DocumentReader::read(oldLines.mid(0, kept).join('\r'), fresh, context()).status,
                  DocumentStatus::Damaged) << kept << " lines";
    }
}

TEST_F(DocumentReader_, CountsLargerThanTheFileCreateNothingBeyondIt)
{
    // The first count fits 32 bits but not the file, the second fits no 64-bit integer, and the
    // last is too large by just one, which would turn the line after the operation into a second
    // operation.
    const char *counts[] = {"2000000000", "9999999999999999999999", "2"};
    for (const char *count : counts) {
        DocumentBuilder builder;
        builder.operations << operationLine(QStringLiteral(" "), QStringLiteral("01/01/2024"), QStringLiteral("a"));
        QByteArray bytes = builder.bytes();
        bytes.replace("1\t // count", QByteArray(count) + "\t // count");
        Account fresh;
        EXPECT_EQ(DocumentReader::read(bytes, fresh, context()).status, DocumentStatus::Damaged) << count;
        // Rows can never outnumber the lines of the file, whatever the count claims, so a short
        // file cannot make the program reserve memory for millions of rows.
        EXPECT_LE(fresh.ledger()->rowCount(), bytes.count('\n')) << count;
    }
    // Three thousand million is past the largest signed 32-bit number, so a count narrowed to an
    // int before it is checked could turn negative and pass for an empty list.
    for (const QByteArray &line : {QByteArray("3000000000\t// monthly"), QByteArray("3000000000\t// annual"),
                                   QByteArray("3000000000\t// budget")}) {
        QByteArray bytes = DocumentBuilder().bytes();
        // The builder's own line is rebuilt from the wanted one: what follows the TAB and slashes,
        // such as the word monthly, is put behind a count of 0, and that line is then replaced.
        bytes.replace(QByteArray("0\t//") + line.mid(line.indexOf("\t//") + 3), line);
        Account fresh;
        EXPECT_EQ(DocumentReader::read(bytes, fresh, context()).status, DocumentStatus::Damaged) << line.toStdString();
        // The extra one leaves room for the empty text that ends ListeBudget.
        EXPECT_LE(fresh.FieldOpAutoMois()->rowCount() + fresh.FieldOpAutoAnnee()->rowCount() + fresh.ListeBudget.size(),
                  bytes.count('\n') + 1);
    }
}

TEST_F(DocumentReader_, AFileOfMoreLinesThanAnyDocumentIsDamagedAndCostsNoRows)
{
    // A huge count followed by millions of empty lines: each would become a
    // row of nine empty texts, hundreds of bytes for one byte of the file.
    const qsizetype lines = DocumentLines::kMaximumLines + 1;
    QByteArray bytes = "-500\t // version\n1.00\t // sort\n2%\t // widths\n"
        + QByteArray::number(lines) + "\t // count\n";
    // With the four header lines this makes five lines more than the cap. Taking ten bytes off
    // further down leaves five fewer than the cap, so there the missing TABs are what keeps rows
    // from being made.
    bytes.append(QByteArray(lines, '\n'));
    Account fresh;
    EXPECT_EQ(DocumentReader::read(bytes, fresh, context()).status, DocumentStatus::Damaged);
    EXPECT_EQ(fresh.ledger()->rowCount(), 0);

    // Just under the bound, lines without the TABs between the fields of an
    // operation are no operations either; lines that hold them are read.
    QByteArray under = bytes.left(bytes.size() - 10);
    Account other;
    EXPECT_EQ(DocumentReader::read(under, other, context()).status, DocumentStatus::Damaged);
    EXPECT_EQ(other.ledger()->rowCount(), 0);
    const QByteArray withFields = "-500\t // version\n1.00\t // sort\n2%\t // widths\n1000\t // count\n"
        + QByteArray("\t\t\t\t\t\t\t\n").repeated(1000);
    Account fields;
    // Seven TABs are enough for a line to be an operation, even with every field empty. The
    // document is still damaged, since nothing follows the operations, but the 1000 rows already
    // read stay.
    EXPECT_EQ(DocumentReader::read(withFields, fields, context()).status, DocumentStatus::Damaged);
    EXPECT_EQ(fields.ledger()->rowCount(), 1000);
}

// A count that is not a number, or one smaller than the lines it stands
// for, leaves every later line in the wrong place: such a document must not
// pass for whole, or its next save would drop what was misread.
TEST_F(DocumentReader_, ACountThatIsNotANumberOrTooSmallMakesTheDocumentDamaged)
{
    const auto withOperations = [](int version) {
        DocumentBuilder builder;
        builder.version = version;
        for (const char *description : {"a", "b", "c"}) {
            QString line = operationLine(QStringLiteral(" "), QStringLiteral("01/01/2024"),
                                         QString::fromLatin1(description));
            if (version > -300)
                line = line.section(u'\t', 0, 7) + u'\t';
            builder.operations << line;
        }
        return builder.bytes();
    };
    // Counts are stricter than other header values: an empty or blank one is not taken as 0. A
    // count one too small leaves the third operation where the initial balance belongs, and a line
    // left over at the end shows that the count and the lines disagree.
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"operation count with a letter", withOperations(-500).replace("3\t // count", "3O\t // count")},
        {"empty monthly count", DocumentBuilder().bytes().replace("0\t// monthly", "\t// monthly")},
        {"yearly count in words", DocumentBuilder().bytes().replace("0\t// annual", "none\t// annual")},
        {"budget count blank", DocumentBuilder().bytes().replace("0\t// budget", " \t// budget")},
        {"one operation too few counted", withOperations(-500).replace("3\t // count", "2\t // count")},
        {"the same without budget lines", withOperations(-300).replace("3\t // count", "2\t // count")},
        {"text after the last line", DocumentBuilder().bytes() + "Food\t1.00\t12.00\t// one line of budget\n"},
    };
    for (const auto &c : cases) {
        Account fresh;
        EXPECT_EQ(DocumentReader::read(c.bytes, fresh, context()).status, DocumentStatus::Damaged) << c.name;
    }

    // Blank lines after the end are no text.
    Account blank;
    // Lines of only spaces or TABs are blank too, whichever line end they have.
    EXPECT_EQ(DocumentReader::read(withOperations(-500) + "\n \r\n\t\n", blank, context()).status,
              DocumentStatus::Read);
    EXPECT_EQ(blank.ledger()->rowCount(), 3);
}

// The statistics period belongs to every open account: a document that is
// not read whole leaves it as it was, whether its own period lines are
// missing or merely untrustworthy.
TEST_F(DocumentReader_, ADamagedDocumentLeavesTheSharedStatisticsPeriodAlone)
{
    DocumentBuilder builder;
    builder.statistics = {QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2020"),
                          QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("2020")};
    const QByteArray whole = builder.bytes();
    // The first cut falls inside the period's first line. The second comes after the whole period
    // has been read, so it passes only if the reader holds the six values back until the document
    // has proved whole; storing each as it is read would leave 2 in place of 9.
    const QByteArray cutBeforePeriod = whole.left(whole.indexOf("\t// statistics"));
    const QByteArray cutInGeometry = whole.left(whole.indexOf("1020\t// geometry"));
    for (const QByteArray &bytes : {cutBeforePeriod, cutInGeometry}) {
        for (QString *text : {&routines::StatJourDebut, &routines::StatMoisDebut, &routines::statAnneeDebut,
                              &routines::StatJourFin, &routines::statMoisFin, &routines::statAnneeFin})
            *text = QStringLiteral("9");
        Account fresh;
        ASSERT_EQ(DocumentReader::read(bytes, fresh, context()).status, DocumentStatus::Damaged);
        EXPECT_EQ(routines::StatJourDebut, QStringLiteral("9"));
        EXPECT_EQ(routines::statAnneeDebut, QStringLiteral("9"));
        EXPECT_EQ(routines::statAnneeFin, QStringLiteral("9"));
    }
    // The same document uncut does set the period, which shows that the markers above survived
    // because of the damage and not because the lines were never understood.
    Account fresh;
    ASSERT_EQ(DocumentReader::read(whole, fresh, context()).status, DocumentStatus::Read);
    EXPECT_EQ(routines::StatJourDebut, QStringLiteral("2"));
    EXPECT_EQ(routines::statAnneeFin, QStringLiteral("2020"));
}

TEST_F(DocumentReader_, NegativeCountsReadNothing)
{
    DocumentBuilder builder;
    QByteArray bytes = builder.bytes();
    // A negative count is a number, so it counts as none and the document still reads, unlike a
    // count that is no number at all.
    bytes.replace("0\t// monthly", "-7\t// monthly");
    ASSERT_EQ(read(bytes).status, DocumentStatus::Read);
    EXPECT_EQ(account.FieldOpAutoMois()->rowCount(), 0);
}

// ---- Header values, statistics period ---------------------------------------

TEST_F(DocumentReader_, HeaderNumbersReadTheSameInEveryLocale)
{
    LocaleGuard guard("fr_FR");
    DocumentBuilder builder;
    // French writes decimals with a comma, so a conversion that followed the locale could fail on
    // the point. The sign must survive as well, since -2 is a sort mode distinct from 2.
    builder.sortMode = QStringLiteral("-2.00");
    ASSERT_EQ(read(builder.bytes()).status, DocumentStatus::Read);
    EXPECT_EQ(account.TriListOperation(), -2);
}

TEST_F(DocumentReader_, TheStatisticsPeriodTakesItsDefaultsWhenAValueReadsAsZero)
{
    DocumentBuilder builder;
    // Empty, 00, -0, 0.0 and abc all read as zero and give way to a default that depends on the
    // place: the first month becomes 01 but the last becomes 12. A value that is not zero is kept
    // as its own text, so 7 is not padded to 07.
    builder.statistics = {QString(), QStringLiteral("00"), QStringLiteral("-0"), QStringLiteral("7"),
                          QStringLiteral("0.0"), QStringLiteral("abc")};
    ASSERT_EQ(read(builder.bytes()).status, DocumentStatus::Read);
    EXPECT_EQ(routines::StatJourDebut, QStringLiteral("01"));
    EXPECT_EQ(routines::StatMoisDebut, QStringLiteral("01"));
    EXPECT_EQ(routines::statAnneeDebut, QStringLiteral("2025"));
    EXPECT_EQ(routines::StatJourFin, QStringLiteral("7"));
    EXPECT_EQ(routines::statMoisFin, QStringLiteral("12"));
    EXPECT_EQ(routines::statAnneeFin, QStringLiteral("2025"));
}

TEST_F(DocumentReader_, ChequeNumbersHaveSevenDigits)
{
    const struct
    {
        const char *line;
        // Seven digits are a minimum: shorter numbers get zeros in front, 123 giving 0000123, but
        // eight digits are kept and not cut. Decimals drop without rounding, 42.9 giving 42, and
        // an empty line counts as 0.
        const char *expected;
    } cases[] = {{"123", "0000123"}, {"", "0000000"}, {"12345678", "12345678"}, {"42.9", "0000042"}};
    for (const auto &c : cases) {
        DocumentBuilder builder;
        builder.cheque = QString::fromLatin1(c.line);
        Account fresh;
        ASSERT_EQ(DocumentReader::read(builder.bytes(), fresh, context()).status, DocumentStatus::Read);
        EXPECT_EQ(fresh.numerocheque, QString::fromLatin1(c.expected)) << c.line;
    }
}

} // namespace
