#include "ExchangeFixtures.h"

#include "exchange/ExchangeFormats.h"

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

} // namespace
