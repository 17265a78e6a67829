#include "ExchangeFixtures.h"

#include "exchange/ExchangeFormats.h"
#include "support/LocaleGuard.h"

#include <numeric>

namespace {

using ExchangeFormats::Format;

TEST(ExchangeFormats, TheEndingOfTheNameDecidesTheFormatIgnoringCase)
{
    struct Case { QString name; std::optional<Format> format; };
    const Case cases[] = {
        {"/a/Savings.txt", Format::Tab},     {"Savings.TXT", Format::Tab},
        {"Savings.Csv", Format::Comma},      {"Savings.tvr", Format::Document},
        {"Savings.TVR", Format::Document},   {"Savings.text", std::nullopt},
        {"Savings", std::nullopt},           {"statement.pdf", std::nullopt},
        {"Savings.txt.bak", std::nullopt},   {"", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExchangeFormats::formatOf(c.name), c.format) << c.name.toStdString();
}

QStringList fields(QByteArrayView line, Format format)
{
    ExchangeFormats::LineFields split;
    std::deque<QByteArray> storage;
    if (format == Format::Comma)
        ExchangeFormats::fieldsCSV(line, split, storage);
    else
        ExchangeFormats::fieldsTXT(line, split);
    QStringList texts;
    for (const QByteArrayView field : split)
        texts << QString::fromUtf8(field);
    return texts;
}

TEST(ExchangeFormats, CommaSeparatedFieldsAreQuotedOrRunToTheNextComma)
{
    struct Case { QByteArray line; QStringList fields; };
    const Case cases[] = {
        // As the export writes them, a comma inside quotes kept.
        {R"("X","05","03","2024","CB","Salary, March","Food","4.20","0.00","12.50",)",
         {"X", "05", "03", "2024", "CB", "Salary, March", "Food", "4.20", "0.00", "12.50"}},
        // A doubled quote inside a quoted field stands for one.
        {R"("","01","02","2024","CB","Rent ""March""","""","1.00","","",)",
         {"", "01", "02", "2024", "CB", "Rent \"March\"", "\"", "1.00", "", ""}},
        {R"("a""","b""")", {"a\"", "b\"", "", "", "", "", "", "", "", ""}},
        // Unquoted fields, a last field with no comma after it, blanks kept.
        {"X,5,3,2024, CB ,Shop,Food,4.20,,12.50", {"X", "5", "3", "2024", " CB ", "Shop", "Food", "4.20", "", "12.50"}},
        {R"("X","05","03","2024","CB","Shop","Food","4.20","0.00","12.50")",
         {"X", "05", "03", "2024", "CB", "Shop", "Food", "4.20", "0.00", "12.50"}},
        // Fields after the tenth are ignored.
        {"1,2,3,4,5,6,7,8,9,10,11,12", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        // A quote opens a field only as its first character.
        {R"(X,05,03,2024,CB,Joe's "best",Food,1,2,3)", {"X", "05", "03", "2024", "CB", "Joe's \"best\"", "Food", "1", "2", "3"}},
        // An unclosed quote runs to the end of the line; the fields after
        // it are empty.
        {R"("X","05","Shop)", {"X", "05", "Shop", "", "", "", "", "", "", ""}},
        {"", {"", "", "", "", "", "", "", "", "", ""}},
        {"A,B", {"A", "B", "", "", "", "", "", "", "", ""}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fields(c.line, Format::Comma), c.fields) << c.line.toStdString();

    qsizetype position = 0;
    EXPECT_EQ(ExchangeFormats::ExtraireChamp(R"("a""b",c)", position), "a\"b");
    EXPECT_EQ(position, 7);
    EXPECT_EQ(ExchangeFormats::ExtraireChamp(R"("a""b",c)", position), "c");
    EXPECT_EQ(ExchangeFormats::ExtraireChamp(R"("a""b",c)", position), "");
}

TEST(ExchangeFormats, TabSeparatedFieldsKeepEmptyOnes)
{
    EXPECT_EQ(fields("\t05\t\tx\t", Format::Tab), QStringList({"", "05", "", "x", "", "", "", "", "", ""}));
    EXPECT_EQ(fields("1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11", Format::Tab),
              QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
}

// Day, month and year are cut from the date cell by position, in
// characters, whatever the cell holds; texts are written in Mac Roman, the
// same text the same way on every row it appears on.
TEST(ExchangeFormats, ExportCutsTheDateByPositionAndWritesMacRoman)
{
    const LocaleGuard locale("en_US");
    struct Case { QString date; QByteArray line; };
    const Case cases[] = {
        {"05/03/2024", "05\t03\t2024\t"},
        {"5/1/2024", "5/\t/2\t2024\t"},
        {"2024", "20\t4\t2024\t"},
        {"1", "1\t\t1\t"},
        {"", "\t\t\t"},
        // Cut as characters, not as the bytes of their UTF-8.
        {QString::fromUtf8("é5/03/2024"), "\x8E" "5\t03\t2024\t"},
        {QString::fromUtf8("01/0é/20€4"), "01\t0\x8E\t20\xDB" "4\t"},
    };
    Account account;
    std::vector<LedgerCells> rows;
    for (const Case &c : cases)
        rows.push_back(fixtures::row(c.date, QStringLiteral("1.00"), QString(), QStringLiteral("x"),
                                     QString::fromUtf8("Café ♪")));
    account.ledger()->setRows(rows);
    QList<int> all(qsizetype(rows.size()));
    std::iota(all.begin(), all.end(), 0);
    const QList<QByteArray> lines = ExchangeFormats::ExporterTXT(*account.ledger(), all).split('\n');
    ASSERT_EQ(lines.size(), qsizetype(std::size(cases)) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(lines[qsizetype(i)], "X\t" + cases[i].line + "CB\tCaf\x8E ?\tFood\t1.00\t0.00\t0.00\t")
            << cases[i].date.toStdString();
    }
    EXPECT_EQ(lines.last(), "");

    const QByteArray csv = ExchangeFormats::ExporterCSV(*account.ledger(), {5, 0});
    EXPECT_EQ(csv, "\"X\",\"\x8E" "5\",\"03\",\"2024\",\"CB\",\"Caf\x8E ?\",\"Food\",\"1.00\",\"0.00\",\"0.00\",\n"
                   "\"X\",\"05\",\"03\",\"2024\",\"CB\",\"Caf\x8E ?\",\"Food\",\"1.00\",\"0.00\",\"0.00\",\n");
}

} // namespace
