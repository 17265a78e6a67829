/*
 * Checks the entry rules through plain calls with literal texts: cheque numbering, month keys, and
 * the lookup of presets in TAB-separated records.
 */
#include "entry/EntryRules.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the global
// namespace beside QString for failures to show readable text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

TEST(EntryRules, ChequeNumbersHaveAtLeastSevenDigits)
{
    struct Case { const char *typed; double step; const char *number; };
    const Case cases[] = {
        {"0000041", 1, "0000042"}, {"41", 1, "0000042"}, {"500", 0, "0000500"}, {"", 1, "0000001"},
        {"abc", 1, "0000001"}, {"12345678", 1, "12345679"}, {"41.6", 0, "0000042"}, {"-5", 0, "-0000005"},
        {" 12x", 0, "0000012"}, // Beyond what a number holds exactly: no overflow, no sign flip.
        {"99999999999999999999", 0, "100000000000000000000"},
    };
    for (const Case &c : cases) {
        const QString typed = QString::fromLatin1(c.typed);
        // The step is added to the parsed double before formatting: "abc" counts as 0, so a step
        // of 1 gives "0000001", while "41.6" with step 0 rounds to 42. A minus sign comes on top
        // of the seven digits.
        EXPECT_EQ(EntryRules::chequeNumber(EntryRules::chequeValue(typed) + c.step), QString::fromLatin1(c.number))
            << c.typed;
    }
}

TEST(EntryRules, MonthKeyReadsTheFieldsByTheirValue)
{
    EXPECT_EQ(EntryRules::monthKey("5", "2024"), 202405);
    EXPECT_EQ(EntryRules::monthKey("05", "2024"), 202405);
    // The month is not held to 12: 2024 * 100 + 13.
    EXPECT_EQ(EntryRules::monthKey("13", "2024"), 202413);
    EXPECT_EQ(EntryRules::monthKey("", "2024"), 202400);
    EXPECT_EQ(EntryRules::monthKey("4", "ab"), 4);
}

TEST(EntryRules, APresetIsFoundByItsRowWhileItStillBearsTheRowsDescription)
{
    // Fields run description, category, type, debit, credit; a single space stands for no amount.
    const QStringList records = {"Rent\tHouse\tTransfer\t500\t ", "Cash\tCash\tCard\t60.5\t ",
                                 "Pay\tWork\tTransfer\t \t2000", "Spare\tX\tY\t1\t1"};
    const auto rent = EntryRules::presetForRow(0, "Rent", records, 3);
    ASSERT_TRUE(rent);
    EXPECT_EQ(rent->category, "House");
    EXPECT_EQ(rent->type, "Transfer");
    EXPECT_EQ(rent->debit, "500.00");
    EXPECT_EQ(rent->credit, "");
    // Moved by the preferences: found by its description.
    const auto pay = EntryRules::presetForRow(0, "Pay", records, 3);
    ASSERT_TRUE(pay);
    EXPECT_EQ(pay->credit, "2,000.00");
    // Entries beyond those in use, and rows past the list, are never read.
    EXPECT_FALSE(EntryRules::presetForRow(3, "Spare", records, 3));
    EXPECT_FALSE(EntryRules::presetForRow(7, "Gone", records, 3));
    EXPECT_TRUE(EntryRules::presetForRow(0, "Rent", records, 99)) << "a count beyond the list is held to it";
    // A negative row finds nothing, even though "Rent" is among the records.
    EXPECT_FALSE(EntryRules::presetForRow(-1, "Rent", records, 3));
    // A record with missing fields reads them as empty.
    const auto bare = EntryRules::presetForRow(0, "Bare", {"Bare"}, 1);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->category, "");
    EXPECT_EQ(bare->debit, "");
}
