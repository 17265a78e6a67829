/*
 * Pins down how amounts become text and are read back, in notations with different rules. File
 * notation keeps the point in the locales tried, display notation follows the locale's separators,
 * and free text is read leniently. CheckFloat judges typed text and rewrites it in place, ready
 * for the display reader. Most tests set up a LocaleGuard before converting anything, because the
 * expected texts hold for that locale. Round trips are compared through toCents, so they ask for
 * equal cents and not for identical doubles.
 */
#include "foundations/Amounts.h"
#include "support/LocaleGuard.h"

#include <gtest/gtest.h>

using namespace routines;

namespace {

// The thousands separators expected for fr_FR and sv_SE. They are built from their code points
// because in a literal they would look like an ordinary space.
const QString kNarrowNoBreak = QString(QChar(0x202F));
const QString kNoBreak = QString(QChar(0x00A0));

} // namespace

TEST(FileNotation, WritesTruncatedWholePartAndRoundedHundredthsInEveryLocale)
{
    struct Case { double value; const char *expected; };
    // Rounding carries into the whole part: 12.999 gives 13.00. 0.29 guards against plain
    // truncation, since 0.29 * 100 falls just below 29 in a double. A result of zero has no minus
    // sign (-0.001 gives 0.00), but -0.5 keeps its own although its whole part is 0.
    const Case cases[] = {
        {1234.5, "1234.50"}, {-12.34, "-12.34"}, {0, "0.00"}, {-0.0, "0.00"},
        {1000000, "1000000.00"}, {-0.5, "-0.50"}, {12.999, "13.00"}, {-12.999, "-13.00"},
        {0.29, "0.29"}, {123456.78, "123456.78"}, {-0.001, "0.00"}, {0.1 + 0.2 - 0.3, "0.00"},
    };
    for (const char *locale : {"en_US", "fr_FR", "sv_SE", "de_DE", "C"}) {
        LocaleGuard guard(locale);
        for (const Case &c : cases)
            EXPECT_EQ(Dble2File(c.value), QString::fromUtf8(c.expected)) << locale << " " << c.value;
    }
}

TEST(FileNotation, ReadsBackWhatItWrote)
{
    for (const char *locale : {"en_US", "fr_FR", "sv_SE"}) {
        LocaleGuard guard(locale);
        for (double value : {0.0, 0.01, -0.5, 12.34, -98765.43, 123456.78, 1000000.0})
            EXPECT_EQ(toCents(File2Dble(Dble2File(value))), toCents(value)) << locale << " " << value;
    }
}

TEST(DisplayNotation, GroupsByThreeWithTheLocaleSeparators)
{
    struct Case { const char *locale; double value; QString util; QString solde; QString plain; };
    // In the util column only an exact zero, -0.0 included, is left blank; 0.001 still shows 0.00,
    // so the test for zero comes before rounding. Groups are of three digits even for hi_IN, whose
    // own custom would give 12,34,567.50.
    const Case cases[] = {
        {"en_US", 1234.5, "1,234.50", "1,234.50", "1234.50"},
        {"en_US", -1234567.891, "-1,234,567.89", "-1,234,567.89", "-1234567.89"},
        {"en_US", 0, "", "0.00", "0.00"},
        {"en_US", -0.0, "", "0.00", "0.00"},
        {"en_US", 0.001, "0.00", "0.00", "0.00"},
        {"en_US", -0.001, "0.00", "0.00", "0.00"},
        {"en_US", 999.995, "1,000.00", "1,000.00", "1000.00"},
        {"C", 1234.5, "1,234.50", "1,234.50", "1234.50"},
        {"fr_FR", 1234.5, "1" + kNarrowNoBreak + "234,50", "1" + kNarrowNoBreak + "234,50", "1234,50"},
        {"fr_FR", 0, "", "0,00", "0,00"},
        {"sv_SE", -1234567.5, "-1" + kNoBreak + "234" + kNoBreak + "567,50",
         "-1" + kNoBreak + "234" + kNoBreak + "567,50", "-1234567,50"},
        {"de_DE", 1234.5, "1.234,50", "1.234,50", "1234,50"},
        {"hi_IN", 1234567.5, "1,234,567.50", "1,234,567.50", "1234567.50"},
    };
    for (const Case &c : cases) {
        LocaleGuard guard(c.locale);
        EXPECT_EQ(Dble2Util(c.value), c.util) << c.locale << " " << c.value;
        EXPECT_EQ(Dble2Util_solde(c.value), c.solde) << c.locale << " " << c.value;
        EXPECT_EQ(Dble2UtilSple(c.value), c.plain) << c.locale << " " << c.value;
    }
}

TEST(DisplayNotation, ReadsItsOwnOutputInEveryLocale)
{
    // de_CH has no expected text in the table above; here it only has to survive the round trip.
    for (const char *locale : {"C", "en_US", "fr_FR", "de_DE", "sv_SE", "de_CH"}) {
        LocaleGuard guard(locale);
        for (double value : {0.0, 0.5, -0.5, 12.34, -1234.5, 1234567.89, -98765432.1}) {
            EXPECT_EQ(toCents(Util2Dble(Dble2Util_solde(value))), toCents(value)) << locale << " " << value;
            EXPECT_EQ(toCents(Util2Dble(Dble2UtilSple(value))), toCents(value)) << locale << " " << value;
        }
    }
}

TEST(DisplayNotation, ReadsNothingUsefulAsZero)
{
    LocaleGuard guard("en_US");
    struct Case { const char *text; double expected; };
    // The whole text must be a number: 12abc gives 0 and not 12, unlike leadingNumber below. Outer
    // spaces and group separators are accepted.
    const Case cases[] = {
        {"", 0}, {"abc", 0}, {"12abc", 0}, {"-", 0}, {"1.2.3", 0}, {"+12", 12},
        {" 1,234.5 ", 1234.5}, {"-0.50", -0.5}, {"12-", 0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(Util2Dble(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(DisplayNotation, ReformatsTypedAmounts)
{
    LocaleGuard guard("en_US");
    EXPECT_EQ(Util2Util("12.3456"), "12.35");
    EXPECT_EQ(Util2Util("1234"), "1,234.00");
    // Zero comes out blank, and a lone minus reads as zero, so it does too. Only the _solde and
    // Sple forms write 0.00.
    EXPECT_EQ(Util2Util("0"), "");
    EXPECT_EQ(Util2Util("-"), "");
    EXPECT_EQ(Util2File("1,234.5"), "1234.50");
    EXPECT_EQ(File2Util("60"), "60.00");
    EXPECT_EQ(File2Util("0.00"), "");
    EXPECT_EQ(File2Util_solde("0.00"), "0.00");
    EXPECT_EQ(File2UtilSple("-12.5"), "-12.50");
    EXPECT_EQ(Asc2UtilSple("123456.78"), "123456.78");
}

TEST(FreeText, ReadsTheRightmostSeparatorAsTheDecimalPoint)
{
    struct Case { const char *text; double expected; };
    // Earlier separators are dropped: 1.000.000 is read as 1000.000, and 1,234 as 1.234 even in
    // en_US. A minus counts only ahead of the digits, so 12.34- is positive and 12-34 is 1234.
    const Case cases[] = {
        {"1 234,56 \xE2\x82\xAC", 1234.56}, {"1,234.56", 1234.56}, {"1,234", 1.234},
        {"-12.34", -12.34}, {"- 12", -12}, {"12.34-", 12.34}, {"12-34", 1234},
        {"abc", 0}, {"", 0}, {"$-1.5", -1.5}, {"1.000.000", 1000.0}, {"-", 0},
    };
    for (const char *locale : {"en_US", "fr_FR", "sv_SE"}) {
        LocaleGuard guard(locale);
        for (const Case &c : cases)
            EXPECT_DOUBLE_EQ(Asc2Dble(QString::fromUtf8(c.text)), c.expected) << locale << " " << c.text;
    }
}

TEST(FreeText, FormatsThroughTheDisplayNotation)
{
    LocaleGuard guard("fr_FR");
    EXPECT_EQ(Asc2Util("1234.5"), "1" + kNarrowNoBreak + "234,50");
    EXPECT_EQ(Asc2UtilSple("123456.78"), "123456,78");
}

TEST(CheckFloat, ValidatesAndRewritesWithPointAsDecimalSeparator)
{
    LocaleGuard guard("en_US");
    struct Case { QString text; bool valid; QString rewritten; };
    // Refused text comes back untouched, as " -12" does with its space. Valid does not mean that
    // there is a digit: empty text and a lone minus pass.
    const Case cases[] = {
        {"1,234.5", true, "1234.5"}, {"1.234.5", false, "1.234.5"}, {"12a", false, "12a"},
        {"  12 ", true, "12"}, {"1" + kNoBreak + "234", true, "1234"}, {"-12", true, "-12"},
        {"+12", true, "+12"}, {"1-2", false, "1-2"}, {"1+2", false, "1+2"}, {"", true, ""},
        {"-", true, "-"}, {"12.3456", true, "12.3456"}, {" -12", false, " -12"},
        {"12-", false, "12-"},
    };
    for (const Case &c : cases) {
        // CheckFloat changes its argument, so it gets a copy and the case keeps the original for
        // the messages.
        QString text = c.text;
        EXPECT_EQ(CheckFloat(text), c.valid) << c.text.toStdString();
        EXPECT_EQ(text, c.rewritten) << c.text.toStdString();
    }
}

TEST(CheckFloat, DropsPointsWhereTheCommaIsTheDecimalSeparator)
{
    struct Case { const char *locale; QString text; bool valid; QString rewritten; };
    // The comma stays as the decimal separator and points go as grouping: 1.234,5 becomes 1234,5,
    // and 1.5 becomes 15. A second comma makes the text invalid.
    const Case cases[] = {
        {"fr_FR", "1.234,5", true, "1234,5"},
        {"fr_FR", "1.5", true, "15"},
        {"fr_FR", "1,2,3", false, "1,2,3"},
        {"fr_FR", "1" + kNarrowNoBreak + "234,50", true, "1234,50"},
        {"de_DE", "1.234,56", true, "1234,56"},
        {"sv_SE", "1" + kNoBreak + "234,50", true, "1234,50"},
    };
    for (const Case &c : cases) {
        LocaleGuard guard(c.locale);
        QString text = c.text;
        EXPECT_EQ(CheckFloat(text), c.valid) << c.locale << " " << c.text.toStdString();
        EXPECT_EQ(text, c.rewritten) << c.locale;
    }
}

TEST(CheckFloat, AcceptsWhatTheDisplayNotationWrites)
{
    for (const char *locale : {"C", "en_US", "fr_FR", "de_DE", "sv_SE"}) {
        LocaleGuard guard(locale);
        QString text = Dble2Util(-1234567.89);
        ASSERT_TRUE(CheckFloat(text)) << locale;
        // The text is by now the rewritten one, without grouping; formatting it again must restore
        // the display form.
        EXPECT_EQ(Util2Util(text), Dble2Util(-1234567.89)) << locale;
    }
}

TEST(Numbers, FracAndChiffre)
{
    // The fraction is counted up from the next lower whole number: -1.25 - (-2) = 0.75.
    EXPECT_DOUBLE_EQ(Frac(-1.25), 0.75);
    EXPECT_DOUBLE_EQ(Frac(3), 0);
    EXPECT_DOUBLE_EQ(Frac(2.5), 0.5);
    for (char c = '0'; c <= '9'; ++c)
        EXPECT_TRUE(Chiffre(QString(QChar(c))));
    // The colon is the character right after 9 in ASCII, so it catches a range check that goes one
    // too far.
    for (const char *text : {"a", "-", ".", " ", ":"})
        EXPECT_FALSE(Chiffre(QString::fromLatin1(text))) << text;
}

TEST(Numbers, LeadingNumberReaderIgnoresTheLocale)
{
    LocaleGuard guard("fr_FR");
    struct Case { const char *text; double expected; };
    // Reading stops at the first character that cannot continue a decimal number, so 0x10 gives 0.
    // The words inf and nan, which strtod would accept, give 0 as well.
    const Case cases[] = {
        {"1.00", 1}, {"  -500", -500}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"+7", 7},
        {".5", 0.5}, {"0x10", 0}, {"inf", 0}, {"nan", 0}, {"2147483647", 2147483647.0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromLatin1(c.text)), c.expected) << c.text;
    // Too large a value is held at the largest 32-bit int, and a fraction is cut toward zero.
    EXPECT_EQ(leadingInteger("99999999999"), 2147483647);
    EXPECT_EQ(leadingInteger("-3.9"), -3);
    EXPECT_TRUE(isPlainNumber(" -500 "));
    EXPECT_TRUE(isPlainNumber("1.5"));
    EXPECT_FALSE(isPlainNumber("hello"));
    EXPECT_FALSE(isPlainNumber("12abc"));
    EXPECT_FALSE(isPlainNumber(""));
}
