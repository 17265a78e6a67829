// The budget lines of an account against the rows of the budget window: one
// row per category, the lines OK writes back, and an amount as validated.
#include "support/LocaleGuard.h"

#include "budget/BudgetLines.h"

#include <gtest/gtest.h>

#include <ostream>

using BudgetLines::Row;

void PrintTo(const Row &row, std::ostream *out)
{
    *out << '{' << row.category.toStdString() << '|' << row.monthly.toStdString() << '|'
         << row.yearly.toStdString() << '}';
}

namespace {

TEST(BudgetLines, EveryCategoryRowTakesTheLastLineOfItsName)
{
    const QStringList categories{QStringLiteral("Food"), QStringLiteral("Rent"), QStringLiteral("FOOD"),
                                 QStringLiteral("Car"), QStringLiteral("Unused")};
    const QStringList lines{QStringLiteral("food\t10\t100"), QStringLiteral("Rent\t5"),
                            QStringLiteral("Gone\t1\t2"), QStringLiteral("Food\t20\t200\textra"),
                            QStringLiteral("Car\t9\t9")};
    // Four categories of the settings, four lines of the account in use.
    const std::vector<Row> rows = BudgetLines::rowsFor(categories, 4, lines, 4);
    EXPECT_EQ(rows, (std::vector<Row>{
                        {QStringLiteral("Food"), QStringLiteral("20"), QStringLiteral("200")},
                        {QStringLiteral("Rent"), QStringLiteral("5"), QString()},
                        {QStringLiteral("FOOD"), QStringLiteral("20"), QStringLiteral("200")},
                        {QStringLiteral("Car"), QString(), QString()},
                    }));
    // Counts beyond the lists read nothing more.
    EXPECT_EQ(BudgetLines::rowsFor(categories, 9, lines, 9).size(), 5u);
}

TEST(BudgetLines, OKWritesTheRowsThatHoldAnAmountThenKeepsTheLinesOfCategoriesNotShown)
{
    const std::vector<Row> rows{
        {QStringLiteral("Food"), QStringLiteral("20"), QString()},
        {QStringLiteral("Rent"), QString(), QString()},
        {QStringLiteral("Car"), QStringLiteral(" "), QStringLiteral(" ")},
        {QStringLiteral("Food"), QString(), QStringLiteral("12,5")},
    };
    struct Case
    {
        const char *name;
        QStringList lines;
        int lineCount;
        QStringList written;
    };
    // A zero amount (a single blank) keeps its category among the lines.
    const QStringList ofRows{QStringLiteral("Food\t20\t"), QStringLiteral("Car\t \t "),
                             QStringLiteral("Food\t\t12,5")};
    const Case cases[] = {
        {"no line in the account", {}, 0, ofRows},
        // A shown category, whatever its case, and a row without amounts,
        // are written as the rows say; the others follow as they were, in
        // their order, two lines of one category and odd fields included.
        {"lines of categories shown and not",
         {QStringLiteral("food\t10\t100"), QStringLiteral("Gone\t1,5\t2\textra"), QStringLiteral("RENT\t5\t5"),
          QStringLiteral("Old"), QStringLiteral("gone\t3\t4"), QStringLiteral("Food \t7\t7")},
         6,
         ofRows
             + QStringList{QStringLiteral("Gone\t1,5\t2\textra"), QStringLiteral("Old"), QStringLiteral("gone\t3\t4"),
                           QStringLiteral("Food \t7\t7")}},
        // Entries past the account's count are none of its lines.
        {"the count bounds the lines", {QStringLiteral("Gone\t1\t2"), QStringLiteral("Spare\t1\t2")}, 1,
         ofRows + QStringList{QStringLiteral("Gone\t1\t2")}},
        {"a count past the entries", {QStringLiteral("Gone\t1\t2")}, 9,
         ofRows + QStringList{QStringLiteral("Gone\t1\t2")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BudgetLines::linesFrom(rows, c.lines, c.lineCount), c.written);
    }
    // Without rows every line of the account is kept.
    EXPECT_EQ(BudgetLines::linesFrom({}, {QStringLiteral("Food\t1\t2")}, 1), QStringList{QStringLiteral("Food\t1\t2")});
}

TEST(BudgetLines, AValidatedAmountIsCleanedZeroIsABlankAndNoTextBreaksTheLine)
{
    struct Case
    {
        const char *locale;
        const char *typed;
        const char *stored;
        bool accepted;
    };
    const Case cases[] = {
        {"en_US", "", " ", true},
        {"en_US", "0", " ", true},
        {"en_US", "-0.00", " ", true},
        {"en_US", "1,234", "1234", true},
        {"en_US", "12,5", "125", true},
        {"en_US", " 1 200.50", "1200.50", true},
        {"en_US", "-12.5", "-12.5", true},
        {"en_US", "abc", " ", false},
        // Refused, so kept as typed, but a TAB or a line break would split
        // the budget line in the document: each becomes a blank.
        {"en_US", "12.50\t", "12.50 ", false},
        {"en_US", "\r\n7", "  7", false},
        {"fr_FR", "1 234,50", "1234,50", true},
        {"de_DE", "1.234,5", "1234,5", true},
    };
    for (const Case &c : cases) {
        const LocaleGuard locale(c.locale);
        bool accepted = !c.accepted;
        EXPECT_EQ(BudgetLines::validated(QString::fromUtf8(c.typed), &accepted), QString::fromUtf8(c.stored))
            << c.locale << " [" << c.typed << "]";
        EXPECT_EQ(accepted, c.accepted) << c.locale << " [" << c.typed << "]";
    }
}

} // namespace
