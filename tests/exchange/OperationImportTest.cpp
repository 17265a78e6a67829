/*
 * Checks the way from a text file of operations to ledger rows. OperationImport::readFile turns a
 * path into text with a status, decode does the same for bytes already in memory, and read splits
 * the text into rows of cells in the ledger's display form. readOperations produces a batch
 * instead, which OperationEntry::enter puts into an account. Besides the conversion of fields, the
 * tests cover what is refused: amounts that are no number or too large, bytes that are no text,
 * and files with too many lines or bytes. Amounts are read by the current locale, so the tests on
 * separators set one first.
 */
#include "ExchangeFixtures.h"

#include "exchange/OperationEntry.h"
#include "exchange/OperationImport.h"
#include "ledger/Account.h"
#include "support/LocaleGuard.h"
#include "support/MemoryPeak.h"
#include "texts/Limits.h"

#include <QStringEncoder>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

using ExchangeFormats::Format;
using OperationImport::FileStatus;

// Joins the eight cells from the mark up to and including the balance, so that an empty cell stays
// visible between its separators.
QStringList rowsRead(const OperationImport::Result &result)
{
    QStringList texts;
    for (const LedgerCells &cells : result.rows) {
        QStringList shown;
        for (int column = 0; column <= LedgerColumn::Balance; ++column)
            shown << cells[size_t(column)];
        texts << shown.join(QStringLiteral(" | "));
    }
    return texts;
}

// The balance of a line is checked, but left for the ledger to compute.
TEST(OperationImport, EachLineGivesOneRowWithDatesWidenedAndAmountsInDisplayForm)
{
    // The input mixes the line ends LF, CRLF and CR. Day, month and year are separate fields and
    // become one date cell: 7, 3, 2024 gives 07/03/2024. An amount of 0 becomes an empty cell,
    // blanks around an amount and a plus sign are dropped, and fields past the tenth are ignored.
    const QByteArray text("X\t7\t3\t2024\tCB\tBakery\tFood\t1234.5\t\t0.00\t\n"
                                        " \t05\t13\t24\tCheque\tRent\tHouse\t 1,000 \t0\t-12.30\r\n"
                                        "\tab\t\t\tT\r"
              "x\t01\t02\t2025\tT\tD\tC\t+3\t\t\textra\tfields\n");
    const OperationImport::Result result = OperationImport::read(text, Format::Tab);
    EXPECT_EQ(result.refusedLine, 0);
    EXPECT_EQ(rowsRead(result), QStringList({
        "X | 07/03/2024 | CB | Bakery | Food | 1,234.50 |  | ",
        // Not validated: month 13 stays, a two-digit year is widened.
        "  | 05/13/0024 | Cheque | Rent | House | 1,000.00 |  | ",
        // Short line: missing fields are empty, a date part that is no
        // number reads 0.
        " | 00/00/0000 | T |  |  |  |  | ",
        "x | 01/02/2025 | T | D | C | 3.00 |  | ",
    }));
}

TEST(OperationImport, BlankLinesAndAnEmptyFileAddNothing)
{
    const QByteArray line("X\t05\t03\t2024\tCB\tShop\tFood\t1.00\t\t\t");
    // A line of blanks and tabs counts as blank too, although its tabs would make it a line of
    // empty fields.
    for (const QByteArray &text : {QByteArray(), QByteArray("\n"), QByteArray("\r\n\r\n  \t \n")})
        EXPECT_TRUE(OperationImport::read(text, Format::Tab).rows.empty());
    const QByteArray spaced = "\n" + line + "\n\n \r\n" + line + "\n\n";
    EXPECT_EQ(OperationImport::read(spaced, Format::Tab).rows.size(), 2u);
    // Read as comma-separated, the same line is one single field, and still gives one row: a line
    // counts as soon as it is not blank.
    EXPECT_EQ(OperationImport::read(spaced, Format::Comma).rows.size(), 2u);
}

TEST(OperationImport, AnAmountThatIsNoNumberStopsAtItsLineWithNoRowForIt)
{
    // The refused line is counted from 1, so 0 can mean that none was refused.
    struct Case { QString amounts; int refused; };
    // Debit, credit and balance of the third line.
    const Case cases[] = {
        {"12.x0,,", 3},
        {",1.2.3,", 3},        // a second decimal point
        {",,1-2", 3},          // a minus sign only in first place
        {"1,000.50,,-5", 0},
        {"22222222222222222222,,", 3}, // beyond the largest amount kept
        {",-9000000000000000.01,", 3},
        {"9000000000000000,-9000000000000000,", 0}, // the largest amounts
        {",,99999999999999999999.00", 0}, // a balance is a sum: larger ones pass
        {",,€12", 3},
    };
    for (const Case &c : cases) {
        // Every comma of the case becomes "," and the whole is put in quotes, so that 12.x0,,
        // reads "12.x0","","" in the third line: a debit followed by two empty fields.
        const QString text = QStringLiteral("X,01,03,2024,CB,One,Food,1,,\n"
                                            "X,02,03,2024,CB,Two,Food,2,,\n"
                                            "X,03,03,2024,CB,Three,Food,%1\n"
                                            "X,04,03,2024,CB,Four,Food,4,,\n")
                                 .arg(QString(c.amounts).replace(u',', QStringLiteral("\",\"")).prepend(u'"')
                                      + u'"');
        const OperationImport::Result result = OperationImport::read(text.toUtf8(), Format::Comma);
        EXPECT_EQ(result.refusedLine, c.refused) << c.amounts.toStdString();
        // Reading stops at the refused line: the two rows before it are kept, and the valid fourth
        // line is not reached.
        EXPECT_EQ(result.rows.size(), c.refused ? 2u : 4u) << c.amounts.toStdString();
    }
}

TEST(OperationImport, TheLargestAmountsKeepTheirCents)
{
    for (const char *locale : {"en_US", "de_DE"}) {
        const LocaleGuard guard(locale);
        const bool comma = QByteArray(locale) == "de_DE";
        // The same number in both locales, with the roles of point and comma exchanged.
        const QByteArray amount = comma ? "1.234.567.890.123.456,78" : "1,234,567,890,123,456.78";
        const OperationImport::Result result =
            OperationImport::read("X\t01\t03\t2024\tT\tD\tC\t" + amount + "\t-9000000000000000\t\t\n", Format::Tab);
        ASSERT_EQ(result.rows.size(), 1u) << locale;
        // centsOf reads the cell in its display form, so it has to run while the guard for that
        // locale is still in place. The expected value is beyond 2^53, so a double could not carry
        // it to the last cent.
        EXPECT_EQ(LedgerModel::centsOf(result.rows[0][LedgerColumn::Debit]), 123456789012345678LL) << locale;
        EXPECT_EQ(LedgerModel::centsOf(result.rows[0][LedgerColumn::Credit]), -routines::kMaxCents) << locale;
    }
}

TEST(OperationImport, AmountsFollowTheLocalesDecimalSeparator)
{
    const LocaleGuard german("de_DE");
    const OperationImport::Result result =
        OperationImport::read("X\t01\t03\t2024\tT\tD\tC\t7,50\t7.50\t-1,5\t\n"
                              "X\t01\t03\t2024\tT\tD\tC\t1.234,5\t\t\t\n",
                              Format::Tab);
    // The balance -1,5 is checked by the same locale although it reaches no cell; were it refused,
    // reading would end at the first line with no row at all.
    ASSERT_EQ(result.rows.size(), 2u);
    EXPECT_EQ(result.rows[0][LedgerColumn::Debit], "7,50");
    // Where the decimal separator is the comma, a point groups digits.
    EXPECT_EQ(result.rows[0][LedgerColumn::Credit], "750,00");
    EXPECT_EQ(result.rows[1][LedgerColumn::Debit], "1.234,50");
}

TEST(OperationImport, ReadsUtf8MacRomanAndUtf16AndRefusesWhatIsNoText)
{
    struct Case { QByteArray bytes; FileStatus status; QString description; };
    // These encoders write no byte order mark by default, so the cases below put it in front
    // themselves.
    QStringEncoder littleEndian(QStringConverter::Utf16LE);
    QStringEncoder bigEndian(QStringConverter::Utf16BE);
    // Five tabs put the text into the description, the sixth field. The Mac Roman bytes are not
    // valid UTF-8, which is what sets that case apart from the first. In UTF-16 each of these
    // plain letters brings a zero byte, so a NUL has to be looked for among the decoded characters
    // there, not among the bytes. The length of 3 is given because the string would otherwise end
    // at its NUL.
    const Case cases[] = {
        {"\t\t\t\t\tCaf\xC3\xA9", FileStatus::Read, QStringLiteral("Caf\u00E9")},
        {"\xEF\xBB\xBF\t\t\t\t\tCaf\xC3\xA9", FileStatus::Read, QStringLiteral("Caf\u00E9")},
        // What the export writes: Mac Roman.
        {"\t\t\t\t\tCaf\x8E 5\xDB", FileStatus::Read, QStringLiteral("Caf\u00E9 5\u20AC")},
        {QByteArray("\xFF\xFE") + QByteArray(littleEndian.encode(u"\t\t\t\t\tCaf\u00E9")), FileStatus::Read,
         QStringLiteral("Caf\u00E9")},
        {QByteArray("\xFE\xFF") + QByteArray(bigEndian.encode(u"\t\t\t\t\tCaf\u00E9")), FileStatus::Read,
         QStringLiteral("Caf\u00E9")},
        {QByteArray("a\0b", 3), FileStatus::NotText, QString()},
        {QByteArray("\xFF\xFE") + QByteArray(littleEndian.encode(QStringView(u"a\0b", 3))), FileStatus::NotText,
         QString()},
    };
    for (const Case &c : cases) {
        const OperationImport::FileText decoded = OperationImport::decode(c.bytes);
        EXPECT_EQ(decoded.status, c.status) << c.bytes.toHex().toStdString();
        if (decoded.status != FileStatus::Read)
            continue;
        const OperationImport::Result read = OperationImport::read(decoded.text, Format::Tab);
        ASSERT_EQ(read.rows.size(), 1u);
        EXPECT_EQ(read.rows[0][LedgerColumn::Description], c.description);
    }
    // An empty file is no error; it reads as text without rows.
    EXPECT_EQ(OperationImport::decode(QByteArray()).status, FileStatus::Read);

    // More lines than any list of operations, however short.
    QByteArray many = QByteArray("1\r\n").repeated(OperationImport::kMaximumLines);
    // CRLF counts as one line end, and the end of the last line opens no further line, so this is
    // exactly the limit.
    EXPECT_EQ(OperationImport::decode(many).status, FileStatus::Read);
    EXPECT_EQ(OperationImport::decode(many + "1").status, FileStatus::TooManyLines);
    // A blank line counts towards the limit even though it would give no row. The CR stands after
    // a complete CRLF, so it is a line of its own.
    EXPECT_EQ(OperationImport::decode(many + "\r").status, FileStatus::TooManyLines);
    // NUL bytes are told before the lines are counted.
    EXPECT_EQ(OperationImport::decode(many + "\r" + QByteArray(1, '\0')).status, FileStatus::NotText);
}

TEST(OperationImport, FilesThatCannotBeReadOrAreTooLargeAreTold)
{
    QTemporaryDir folder;
    const QString large = folder.filePath(QStringLiteral("large.txt"));
    {
        // Sparse: the size is all that is looked at.
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte past the limit. The file is closed at the end of this block, before it is read.
        ASSERT_TRUE(file.resize(OperationImport::kMaximumFileSize + 1));
    }
    const QString fitting = folder.filePath(QStringLiteral("fitting.txt"));
    ASSERT_TRUE(exchange::writeFile(fitting, "X\t01\n"));
    EXPECT_EQ(OperationImport::readFile(large).status, FileStatus::TooLarge);
    EXPECT_EQ(OperationImport::readFile(folder.filePath(QStringLiteral("missing.txt"))).status,
              FileStatus::Unreadable);
    // A folder and an empty path are told like a missing file.
    EXPECT_EQ(OperationImport::readFile(folder.path()).status, FileStatus::Unreadable);
    EXPECT_EQ(OperationImport::readFile(QString()).status, FileStatus::Unreadable);
    // A FIFO with no writer would hold the reading up for ever.
    const QString pipe = folder.filePath(QStringLiteral("pipe.txt"));
    // Opening a FIFO for reading normally waits for a writer, so if readFile did not turn it away
    // the test would hang here instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(OperationImport::readFile(pipe).status, FileStatus::Unreadable);
    // The file within the limits shows that the refusals above are not simply the answer to any
    // path.
    const OperationImport::FileText read = OperationImport::readFile(fitting);
    EXPECT_EQ(read.status, FileStatus::Read);
    EXPECT_EQ(read.text, QByteArray("X\t01\n"));
}

} // namespace

namespace {

// A line whose every text is one long run, of a few megabytes in all.
QByteArray longLine(Format format, qsizetype bytes)
{
    // Each of the three long texts takes a quarter of the size asked for: 2,097,152 characters for
    // 8 MiB, so the line comes to about 6 MiB. Their different letters would show up a text that
    // landed in the wrong column.
    const QList<QByteArray> fields = {"X",  "05", "03", "2024", QByteArray(bytes / 4, 't'), QByteArray(bytes / 4, 'd'),
                                      QByteArray(bytes / 4, 'c'), "1.00", "", ""};
    return fields.join(format == Format::Tab ? '\t' : ',') + '\n';
}

} // namespace

// A text is cut as it is read: no line, however long, becomes a text of its
// size, and importing it costs less memory than the file it comes from.
TEST(OperationImport, LongTextsAreCutAsTheyAreReadAtASmallCostInMemory)
{
    constexpr qsizetype kBytes = 8 * 1024 * 1024;
    for (const Format format : {Format::Tab, Format::Comma}) {
        const QByteArray file = longLine(format, kBytes);
        Account account;
        // Measuring starts after the file's bytes and the account exist, so the growth is that of
        // reading and entering alone.
        const MemoryPeak peak;
        ASSERT_TRUE(peak.valid());
        const OperationImport::Operations read = OperationImport::readOperations(file, format);
        OperationEntry::enter(account, read.batch);
        // Where the measure says nothing, the bound is left out, but the cutting is still checked.
        if (MemoryPeak::kMeaningful) {
            EXPECT_LT(peak.growth(), kBytes);
        }
        // The batch itself carries the news that texts were cut, so a caller can tell the user.
        EXPECT_TRUE(read.batch.shortened);
        ASSERT_EQ(account.ledger()->rowCount(), 1);
        // What is kept is the beginning of the text, at exactly the greatest length allowed for
        // input.
        EXPECT_EQ(account.ledger()->cell(0, LedgerColumn::Type), QString(Limits::kMaximumInputLength, u't'));
        EXPECT_EQ(account.ledger()->cell(0, LedgerColumn::Description), QString(Limits::kMaximumInputLength, u'd'));
        EXPECT_EQ(account.ledger()->cell(0, LedgerColumn::Category), QString(Limits::kMaximumInputLength, u'c'));
    }
    // Texts within the limit are not reported.
    EXPECT_FALSE(OperationImport::readOperations("X\t05\t03\t2024\tCB\tShop\tFood\t1.00\t\t\n", Format::Tab)
                     .batch.shortened);
}
