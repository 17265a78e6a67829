#include "exchange/ClipboardLine.h"

#include "texts/Limits.h"

#include <gtest/gtest.h>

namespace {

const QString kMonthlyLine = QStringLiteral(" \t05\tCard\tRent\tHouse\t500.00\t\t \tautomois\r");

QString line(const QString &mark, const QString &date, const QString &tag, const QString &extra = " ")
{
    return ClipboardLine::write({mark, date, "Card", "Shop", "Food", "12.50", ""}, extra, tag);
}

} // namespace

TEST(ClipboardLine, WritesNineFieldsEndedByACarriageReturn)
{
    EXPECT_EQ(ClipboardLine::write({" ", "05", "Card", "Rent", "House", "500.00", "", ""}, " ", "automois"),
              kMonthlyLine);
    // An empty mark starts the line with a TAB; cells past the seventh are
    // never written.
    EXPECT_EQ(ClipboardLine::write({"", "05/03/2024", "T", "D", "C", "", "3.00", "99.00", "7"}, " ", "general"),
              "\t05/03/2024\tT\tD\tC\t\t3.00\t \tgeneral\r");
}

TEST(ClipboardLine, WriterKeepsTheFieldsWhateverTheCellsHold)
{
    const QString written =
        ClipboardLine::write({" ", "05", "Card", "two\tparts\nand\rmore", "House", "1.00", ""}, " ", "automois");
    EXPECT_EQ(written.count(u'\t'), 8);
    EXPECT_EQ(written.count(u'\r'), 1);
    ASSERT_EQ(ClipboardLine::read(written).size(), 1);
    EXPECT_EQ(ClipboardLine::read(written).first().field(4), "two parts and more");
}

TEST(ClipboardLine, RecognisesOnlyTaggedLines)
{
    struct Case { QString text; bool recognised; };
    const Case cases[] = {
        {kMonthlyLine, true},
        {line("X", "17/03/2024", "GENERAL"), true},                 // the tag's letter case does not matter
        {line(" ", "05 J....J......", "autoannee", "0106"), true},
        // A line that lost its carriage return or gained fields after its
        // tag on the way through another program, or ends as that
        // program's lines do.
        {kMonthlyLine.chopped(1), true},
        {" \t05\tCard\tRent\tHouse\t500.00\t\t \tautomois\textra\r", true},
        {kMonthlyLine.chopped(1) + "\n", true},
        {kMonthlyLine.chopped(1) + "\r\n", true},
        {"Just a sentence\r", false},
        {"Just a sentence", false},
        {"Just a sentence\n", false},
        {"a\tb\tc\r", false},                                        // too few fields
        {"a\tb\tc\td\te\tf\tg\th\r\ti\tgeneral\r", false},            // the tag on no first line
        {"a\tb\tc\td\te\tf\tg\th\n\ti\tgeneral\n", false},
        {" \t05\tCard\tRent\tHouse\t500.00\t\t \tmonthly\r", false}, // unknown tag
        {QString(), false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ClipboardLine::isRecognised(c.text), c.recognised) << c.text.toStdString();
        EXPECT_EQ(ClipboardLine::read(c.text).isEmpty(), !c.recognised) << c.text.toStdString();
    }
}

// Lines ended by CR (as copied here), LF (as other programs of this system
// write them) or CR LF read alike, up to an empty line or an unknown tag.
TEST(ClipboardLine, ReadingStopsAtAnEmptyLineOrAnUnknownTagWhateverTheLineEnds)
{
    const QString good = line(" ", "01/02/2024", "general");
    const QString unknown = " \t02/02/2024\tT\tD\tC\t1.00\t\t \tsomething\r";
    const QString other = line("X", "03/02/2024", "automois");
    struct Case { QString text; QStringList marks; };
    const Case cases[] = {
        {good + other + good, {" ", "X", " "}},
        {good + unknown + good, {" "}},
        {good + "\r" + good, {" "}},
        {good + other + good.chopped(1), {" ", "X", " "}},   // the last line without its end
    };
    for (const QString &end : {QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("\r\n")}) {
        for (const Case &c : cases) {
            QString text = c.text;
            text.replace("\r", end);
            SCOPED_TRACE(text.toStdString());
            QStringList marks;
            for (const ClipboardLine &read : ClipboardLine::read(text)) {
                marks << read.field(1);
                EXPECT_EQ(read.field(3), "Card");
                EXPECT_EQ(read.field(6), "12.50");
            }
            EXPECT_EQ(marks, c.marks);
        }
    }
}

TEST(ClipboardLine, ShortLinesReadMissingFieldsAsEmpty)
{
    const QList<ClipboardLine> lines = ClipboardLine::read(kMonthlyLine);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first().kind(), ClipboardLine::Kind::Monthly);
    EXPECT_EQ(lines.first().field(6), "500.00");
    EXPECT_EQ(lines.first().field(7), "");
    EXPECT_EQ(lines.first().field(10), "");
    EXPECT_EQ(lines.first().field(0), "");
}

TEST(ClipboardLine, MonthlyRecordTakesTheDayFromEachKindOfLine)
{
    struct Case { QString text; bool pasted; QString day; };
    const Case cases[] = {
        {line("X", "17/03/2024", "general"), true, "17"},
        {line(" ", "05/03/2024", "general"), true, "5"},
        {line(" ", "05", "automois"), true, "5"},
        {line("\u266A", "28 J....J......", "autoannee", "0106"), true, "28"},
        {line(" ", "45", "automois"), true, "31"},          // no month has more days
        {line(" ", "00", "automois"), false, ""},           // no monthly operation on day 0
        {line(" ", "ab/03/2024", "general"), false, ""},
        {line(" ", "", "autoannee", "01"), false, ""},
    };
    for (const Case &c : cases) {
        const QList<ClipboardLine> lines = ClipboardLine::read(c.text);
        ASSERT_EQ(lines.size(), 1) << c.text.toStdString();
        const std::optional<oLigne> ligne = lines.first().toMonthlyRecord();
        ASSERT_EQ(ligne.has_value(), c.pasted) << c.text.toStdString();
        if (!ligne)
            continue;
        EXPECT_EQ(ligne->jour, c.day);
        // A pasted operation never carries the mark it was copied with.
        EXPECT_EQ(ligne->pointage, " ");
        EXPECT_EQ(ligne->nature, "Card");
        EXPECT_EQ(ligne->description, "Shop");
        EXPECT_EQ(ligne->code, "Food");
        EXPECT_EQ(ligne->debit, "12.50");
        EXPECT_EQ(ligne->credit, "");
        EXPECT_TRUE(ligne->mois.isEmpty());
        EXPECT_TRUE(ligne->annee.isEmpty());
    }
}

TEST(ClipboardLine, LedgerRecordKeepsDatesAndFitsAutomaticDaysToTheMonth)
{
    const QDate april2025(2025, 4, 10);
    struct Case { QString text; QString jour, mois, annee, mark; };
    const Case cases[] = {
        {line("X", "05/03/2024", "general"), "5", "3", "2024", "X"},
        // A ledger line keeps whatever date it reads: the row copied comes
        // back as it was.
        {line(" ", "00/00/0000", "general"), "0", "0", "0", " "},
        {line(" ", "12/13/2024", "general"), "12", "13", "2024", " "},
        {line(" ", "31/04/2024", "general"), "31", "4", "2024", " "},
        {line(" ", "31", "automois"), "30", "4", "2025", " "},   // no 31 April
        {line(" ", "05", "automois"), "5", "4", "2025", " "},
        {line(" ", "0", "automois"), "1", "4", "2025", " "},     // no day 0 either
        {line(" ", "", "autoannee", "04"), "1", "4", "2025", " "},
        {line("\u266A", "31 J....J......", "autoannee", "0106"), "30", "4", "2025", "\u266A"},
    };
    for (const Case &c : cases) {
        const QList<ClipboardLine> lines = ClipboardLine::read(c.text);
        ASSERT_EQ(lines.size(), 1);
        const oLigne ligne = lines.first().toLedgerRecord(april2025);
        EXPECT_EQ(ligne.jour, c.jour) << c.text.toStdString();
        EXPECT_EQ(ligne.mois, c.mois) << c.text.toStdString();
        EXPECT_EQ(ligne.annee, c.annee) << c.text.toStdString();
        EXPECT_EQ(ligne.pointage, c.mark);
        EXPECT_EQ(ligne.solde, "0");
    }
}

TEST(ClipboardLine, FieldsLongerThanKeptAreCutWithoutSplittingACharacter)
{
    const qsizetype limit = Limits::kMaximumInputLength;
    // A description of ten times the limit, and a category whose cut falls
    // between the two halves of a surrogate pair.
    const QString longText(10 * limit, u'd');
    const QString pairs = QString(limit - 1, u'c') + QStringLiteral(u"\U0001F600\U0001F600");
    for (const QString &end : {QStringLiteral("\r"), QStringLiteral("\n")}) {
        QString text = ClipboardLine::write({"X", "05/03/2024", "Card", longText, pairs, "1.00", ""}, " ", "general")
            + line(" ", "06/03/2024", "general");
        text.replace(u'\r', end);
        const QList<ClipboardLine> lines = ClipboardLine::read(text);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(lines.at(0).shortened());
        EXPECT_EQ(lines.at(0).field(4), longText.left(limit));
        EXPECT_EQ(lines.at(0).field(5), pairs.left(limit - 1));
        EXPECT_EQ(lines.at(0).field(6), "1.00");
        EXPECT_EQ(lines.at(0).field(9), "general");
        EXPECT_FALSE(lines.at(1).shortened());
        EXPECT_EQ(lines.at(1).field(4), "Shop");
    }
}

// What a list would show of an amount but not count: an amount beyond the
// largest kept, in the debit or the credit. Anything else is kept, also a
// text that is no amount.
TEST(ClipboardLine, TellsAnAmountBeyondTheLargestKept)
{
    struct Case
    {
        const char *amount;
        bool kept;
    };
    const Case cases[] = {
        {"", true},
        {"not an amount", true},
        {"999,999,999,999,999.99", true},
        {"9,000,000,000,000,000.00", true},
        {"-9000000000000000", true},
        {"9000000000000000.004", true}, // rounds to the largest
        {"0.000000000000000000001", true},
        {"9,000,000,000,000,000.01", false},
        {"-9000000000000000.01", false},
        {"10000000000000000", false},
        {"1000000000000000000000000000000", false},
    };
    for (const Case &c : cases) {
        for (const int field : {6, 7}) {
            QStringList cells = {" ", "05/03/2024", "Card", "Shop", "Food", "", ""};
            cells[field - 1] = QString::fromLatin1(c.amount);
            const QList<ClipboardLine> lines = ClipboardLine::read(ClipboardLine::write(cells, " ", "general"));
            ASSERT_EQ(lines.size(), 1);
            EXPECT_EQ(lines.at(0).amountsKept(), c.kept) << c.amount << " in field " << field;
        }
    }
}
