/*
 * Checks the helpers that handle a date as day/month/year text, from padding one part to lowering
 * a day its month does not have. The larger sets of inputs sit in tables, and a failed row prints
 * its input.
 */
#include "numbers/Dates.h"

#include <gtest/gtest.h>

using namespace routines;

TEST(Dates, PadsDatePartsToTheirWidth)
{
    struct Case { const char *text; int width; const char *expected; };
    // The last digits are kept, so "12345" at width 2 gives "45". The sign is dropped, a fraction
    // is rounded ("7.6" gives "08"), and text without a number counts as zero.
    const Case cases[] = {
        {"7", 2, "07"}, {"2024", 4, "2024"}, {"99", 4, "0099"}, {"12345", 2, "45"},
        {"", 2, "00"}, {"abc", 2, "00"}, {"-5", 2, "05"}, {"7.6", 2, "08"}, {"05", 2, "05"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatagedate(c.text, c.width), QString::fromLatin1(c.expected)) << c.text;
}

TEST(Dates, NumbersDatesForOrdering)
{
    EXPECT_EQ(DateNum("25/12/2024"), 20241225);
    EXPECT_EQ(DateNum("01/01/2025"), 20250101);
    EXPECT_GT(DateNum("01/01/2025"), DateNum("25/12/2024"));
    EXPECT_EQ(DateNum("00/00/0000"), 0);
    EXPECT_EQ(DateNum(""), 0);
}

TEST(Dates, KnowsTheLengthOfEveryMonth)
{
    struct Case { int month, year, days; };
    // 1900 is no leap year but 2000 is. Months outside 1 to 12 give 31 days.
    const Case cases[] = {
        {2, 2024, 29}, {2, 1900, 28}, {2, 2000, 29}, {2, 2023, 28}, {4, 2023, 30},
        {13, 2023, 31}, {0, 2023, 31}, {1, 2023, 31}, {11, 2023, 30}, {12, 2023, 31},
    };
    for (const Case &c : cases)
        EXPECT_EQ(nbjoursMois(c.month, c.year), c.days) << c.month << "/" << c.year;
}

TEST(Dates, CorrectsImpossibleDays)
{
    struct Case { const char *text; const char *expected; };
    // Only a day past the month's end changes; day 00 stays.
    const Case cases[] = {
        {"31/04/2023", "30/04/2023"}, {"29/02/2023", "28/02/2023"}, {"29/02/2024", "29/02/2024"},
        {"00/05/2024", "00/05/2024"}, {"15/06/2024", "15/06/2024"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CorrectionDate(c.text), QString::fromLatin1(c.expected)) << c.text;
}

TEST(Dates, SplitsDateTextsAtFixedPositions)
{
    EXPECT_EQ(Date2jour("25/12/2024"), 25);
    EXPECT_EQ(Date2mois("25/12/2024"), 12);
    EXPECT_EQ(Date2annee("25/12/2024"), 2024);
    // A one-digit day shifts the month: the positions are fixed.
    EXPECT_EQ(Date2mois("5/12/2024"), 2);
}
