/*
 * Pins down how amounts move between numbers and text in several notations: the file's, with a
 * point and no grouping, the display's, which follows the locale, and free text. The first tests
 * go through doubles, the later ones through whole cents and exact decimals, where every digit
 * counts. Most checks write a value and read it back, or compare two routes to the same text. A
 * LocaleGuard has to be in place before a conversion that depends on the locale, so loops over
 * locales create one in each pass.
 */
#include "ledger/LedgerAmounts.h"
#include "document/ByteBuffer.h"
#include "numbers/Amounts.h"
#include "support/LocaleGuard.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

using namespace routines;

namespace {

// French groups digits with U+202F and Swedish with U+00A0. Both look like a plain space on
// screen, so naming them keeps the expected texts unambiguous.
const QString kNarrowNoBreak = QString(QChar(0x202F));
const QString kNoBreak = QString(QChar(0x00A0));

} // namespace

TEST(FileNotation, WritesTruncatedWholePartAndRoundedHundredthsInEveryLocale)
{
    struct Case { double value; const char *expected; };
    // Rounding the hundredths can carry into the whole part: 12.999 gives 13.00. A value that
    // rounds to zero loses its sign, so -0.001 gives 0.00 and not -0.00, and the tiny remainder of
    // 0.1 + 0.2 - 0.3 vanishes too.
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
        // Both sides are compared in cents, because a double read back from text need not have the
        // same last bits as the one written.
        for (double value : {0.0, 0.01, -0.5, 12.34, -98765.43, 123456.78, 1000000.0})
            EXPECT_EQ(toCents(File2Dble(Dble2File(value))), toCents(value)) << locale << " " << value;
    }
}

TEST(DisplayNotation, GroupsByThreeWithTheLocaleSeparators)
{
    struct Case { const char *locale; double value; QString util; QString solde; QString plain; };
    // The util form leaves a zero blank, while the solde and plain forms write it. Blankness
    // depends on the value before rounding: 0 gives an empty text but 0.001 gives 0.00. Grouping
    // is by three even for hi_IN, whose own custom would give 12,34,567.50.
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
    // The text is taken whole or not at all: 12abc reads as 0, not 12. Surrounding spaces and a
    // leading plus are accepted, but a minus after the digits makes the text read as 0.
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
    // The text is read, rounded to cents and written again in the display notation. A zero comes
    // out blank, and so does a lone minus, which reads as 0.
    EXPECT_EQ(Util2Util("12.3456"), "12.35");
    EXPECT_EQ(Util2Util("1234"), "1,234.00");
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
    // The locale plays no part here. The last point or comma is the decimal one even when it
    // stands alone or repeats: 1,234 reads as 1.234, and 1.000.000 as 1000.000. A minus counts
    // only ahead of the digits, so 12-34 reads as 1234.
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
    // CheckFloat rewrites its argument only when it accepts it; a refused text comes back
    // untouched. Grouping and outer spaces go, but extra decimals stay, since rounding is left to
    // the conversion. A lone minus passes, as does an empty text, while a space ahead of a minus
    // is refused.
    const Case cases[] = {
        {"1,234.5", true, "1234.5"}, {"1.234.5", false, "1.234.5"}, {"12a", false, "12a"},
        {"  12 ", true, "12"}, {"1" + kNoBreak + "234", true, "1234"}, {"-12", true, "-12"},
        {"+12", true, "+12"}, {"1-2", false, "1-2"}, {"1+2", false, "1+2"}, {"", true, ""},
        {"-", true, "-"}, {"12.3456", true, "12.3456"}, {" -12", false, " -12"},
        {"12-", false, "12-"},
    };
    for (const Case &c : cases) {
        // A copy is checked because the call changes its argument, and the message still needs the
        // text as typed.
        QString text = c.text;
        EXPECT_EQ(CheckFloat(text), c.valid) << c.text.toStdString();
        EXPECT_EQ(text, c.rewritten) << c.text.toStdString();
    }
}

TEST(CheckFloat, DropsPointsWhereTheCommaIsTheDecimalSeparator)
{
    struct Case { const char *locale; QString text; bool valid; QString rewritten; };
    // A point counts as grouping in these locales and is dropped wherever it stands, so 1.5
    // becomes 15, ten times the amount a reader used to points would expect. The decimal comma is
    // kept, because the result is read again in the same locale.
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
        // The checked text is passed on in its rewritten form, the order that lets a displayed
        // amount be edited and shown again unchanged.
        QString text = Dble2Util(-1234567.89);
        ASSERT_TRUE(CheckFloat(text)) << locale;
        EXPECT_EQ(Util2Util(text), Dble2Util(-1234567.89)) << locale;
    }
}

TEST(Numbers, FracAndChiffre)
{
    // The fraction is measured up from the next lower whole number, so it is not negative: -1.25
    // lies 0.75 above -2.
    EXPECT_DOUBLE_EQ(Frac(-1.25), 0.75);
    EXPECT_DOUBLE_EQ(Frac(3), 0);
    EXPECT_DOUBLE_EQ(Frac(2.5), 0.5);
    for (char c = '0'; c <= '9'; ++c)
        EXPECT_TRUE(Chiffre(QString(QChar(c))));
    // The colon directly follows 9 in the character table, so it catches an upper bound that is
    // one too far.
    for (const char *text : {"a", "-", ".", " ", ":"})
        EXPECT_FALSE(Chiffre(QString::fromLatin1(text))) << text;
}

TEST(Numbers, LeadingNumberReaderIgnoresTheLocale)
{
    LocaleGuard guard("fr_FR");
    struct Case { const char *text; double expected; };
    // Unlike the display reader, this one keeps the number at the start and ignores the rest:
    // 12abc gives 12. In 0x10 it stops after the 0, and the words inf and nan are not numbers to
    // it.
    const Case cases[] = {
        {"1.00", 1}, {"  -500", -500}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"+7", 7},
        {".5", 0.5}, {"0x10", 0}, {"inf", 0}, {"nan", 0}, {"2147483647", 2147483647.0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromLatin1(c.text)), c.expected) << c.text;
    // A number too large for an int stops at the largest int instead of wrapping, and decimals are
    // cut towards zero, so -3.9 gives -3.
    EXPECT_EQ(leadingInteger("99999999999"), 2147483647);
    EXPECT_EQ(leadingInteger("-3.9"), -3);
    EXPECT_TRUE(isPlainNumber(" -500 "));
    EXPECT_TRUE(isPlainNumber("1.5"));
    EXPECT_FALSE(isPlainNumber("hello"));
    EXPECT_FALSE(isPlainNumber("12abc"));
    EXPECT_FALSE(isPlainNumber(""));
}

TEST(ExactAmounts, RoundTripsTextCentsTextNearTheLimitsInEveryLocale)
{
    // Many of these exceed what a double holds exactly, so a detour through one would lose cents.
    // The last divides before it multiplies, which keeps it within 64 bits and gives
    // 899999999999999991, nine cents under the largest amount.
    const qint64 amounts[] = {
        0, 1, -1, 99, -50, 123456789012345678LL, -123456789012345678LL, 100000000000000000LL,
        kMaxCents - 1, kMaxCents, -kMaxCents, 999999999999999999LL / 10 * 9,
    };
    for (const char *locale : {"C", "en_US", "fr_FR", "de_DE", "sv_SE"}) {
        LocaleGuard guard(locale);
        for (const qint64 cents : amounts) {
            SCOPED_TRACE(std::string(locale) + " " + std::to_string(cents));
            // The second argument asks for a blank zero. With false a zero is written as 0.00,
            // which is why this text matches File2Util_solde, and the one made with true matches
            // File2Util.
            const QString shown = formatCents(cents, false);
            const QString file = centsToFile(cents);
            EXPECT_EQ(utilCents(shown), cents);
            EXPECT_EQ(fileCents(file), cents);
            EXPECT_EQ(ascCents(shown), cents);
            EXPECT_EQ(utilCents(File2UtilSple(file)), cents);
            EXPECT_EQ(File2Util(file), formatCents(cents, true));
            EXPECT_EQ(File2Util_solde(file), shown);
            EXPECT_EQ(Util2File(shown), file);
            QString typed = shown;
            ASSERT_TRUE(CheckFloat(typed));
            EXPECT_EQ(Util2Util(typed), formatCents(cents, true));
        }
    }
}

TEST(ExactAmounts, KeepsEveryDigitOfTheLargestAmounts)
{
    struct Case { const char *locale; QString shown; };
    const Case cases[] = {
        {"en_US", "1,234,567,890,123,456.78"},
        {"C", "1,234,567,890,123,456.78"},
        {"fr_FR", "1\u202F234\u202F567\u202F890\u202F123\u202F456,78"},
        {"de_DE", "1.234.567.890.123.456,78"},
        {"sv_SE", "1\u00A0234\u00A0567\u00A0890\u00A0123\u00A0456,78"},
    };
    for (const Case &c : cases) {
        LocaleGuard guard(c.locale);
        EXPECT_EQ(formatCents(123456789012345678LL, false), c.shown) << c.locale;
        EXPECT_EQ(Util2Util(c.shown), c.shown) << c.locale;
        EXPECT_EQ(File2Util("1234567890123456.78"), c.shown) << c.locale;
        EXPECT_EQ(Util2File(c.shown), "1234567890123456.78") << c.locale;
    }
}

TEST(ExactAmounts, RefusesAmountsBeyondTheLargestKept)
{
    LocaleGuard guard("en_US");
    // Refusal is an empty optional, so it cannot be confused with an amount of 0. The limit
    // applies after rounding: 9000000000000000.005 is half a cent over, rounds away from zero and
    // is refused.
    for (const char *text : {"9,000,000,000,000,000.01", "99999999999999999", "-9000000000000000.01",
                             "9000000000000000.005", "100000000000000000000000000000000000000000000000"}) {
        SCOPED_TRACE(text);
        const QString amount = QString::fromLatin1(text);
        EXPECT_EQ(utilCents(amount), std::nullopt);
        EXPECT_EQ(ascCents(amount), std::nullopt);
        QString typed = amount;
        EXPECT_FALSE(CheckFloat(typed));
        EXPECT_EQ(typed, amount);
    }
    // The largest, and what rounds down to it, are kept.
    EXPECT_EQ(utilCents("9,000,000,000,000,000.00"), kMaxCents);
    EXPECT_EQ(utilCents("-9000000000000000.004"), -kMaxCents);
    // A text that holds no amount reads as 0, as it always has.
    EXPECT_EQ(utilCents("12abc"), 0);
    EXPECT_EQ(ascCents("abc"), 0);
    // Balances are sums: they go further. What is read and written stops at
    // 26 digits; an initial balance typed stops at 25, so that every sum
    // made from it stays within what is read.
    EXPECT_EQ(utilBalanceCents("99999999999999999"), WideCents(99999999999999999LL) * 100);
    // One cent past the typed limit: 10^27 cents, an amount of 10^25, the first with 26 digits
    // before the point.
    const WideCents e27 = kMaxTypedBalanceCents + 1;
    struct Bound
    {
        const char *text;
        std::optional<WideCents> read;
        std::optional<WideCents> typed;
    };
    // Between the two limits a balance can be read but not typed. At the outer one rounding
    // decides again: 26 nines followed by .995 would round up to a 27th digit, so nothing is read.
    const Bound bounds[] = {
        {"9,999,999,999,999,999,999,999,999.99", kMaxTypedBalanceCents, kMaxTypedBalanceCents},
        {"-9999999999999999999999999.994", -kMaxTypedBalanceCents, -kMaxTypedBalanceCents},
        {"10,000,000,000,000,000,000,000,000.00", e27, std::nullopt},
        {"-99999999999999999999999999.99", -kMaxBalanceCents, std::nullopt},
        {"99999999999999999999999999.995", std::nullopt, std::nullopt},
        {"100000000000000000000000000", std::nullopt, std::nullopt},
    };
    for (const Bound &b : bounds) {
        SCOPED_TRACE(b.text);
        const QString text = QString::fromLatin1(b.text);
        EXPECT_EQ(utilBalanceCents(text), b.read);
        EXPECT_EQ(ascBalanceCents(text), b.read);
        EXPECT_EQ(typedBalanceCents(text), b.typed);
        QString typed = text;
        // The check follows the reading limit, not the typing one: 10^25 passes here although
        // typedBalanceCents refuses it. Code that takes a typed balance therefore needs
        // typedBalanceCents as well.
        EXPECT_EQ(CheckFloatBalance(typed), b.read.has_value());
    }
    QString balance = QStringLiteral("99,999,999,999,999,999.00");
    EXPECT_TRUE(CheckFloatBalance(balance));
    EXPECT_EQ(balance, "99999999999999999.00");
}

// The writers' notation: exact up to the largest balance, and past it the
// digits as they stand, which the reader refuses, never 0.00.
TEST(ExactAmounts, TheWritersNotationKeepsABalanceBeyondTheLargestAsItStands)
{
    struct Case
    {
        const char *locale;
        QString shown;
        const char *file;
    };
    // Within the limit the result is rounded to two decimals, so -1.234,567 gives -1234.57. Past
    // it only the grouping and the decimal sign change: the last case keeps its single decimal,
    // neither padded nor rounded.
    const Case cases[] = {
        {"en_US", "1,234.5", "1234.50"},
        {"de_DE", "-1.234,567", "-1234.57"},
        {"en_US", "", "0.00"},
        {"en_US", "abc", "0.00"},
        {"en_US", "10,000,000,000,000,000,000,001,486.70", "10000000000000000000001486.70"},
        {"fr_FR", "99\u202F999\u202F999\u202F999\u202F999\u202F999\u202F999\u202F999\u202F999,99",
         "99999999999999999999999999.99"},
        {"en_US", "100,000,000,000,000,000,000,000,000.00", "100000000000000000000000000.00"},
        {"en_US", "-12345678901234567890123456789012345678901.5", "-12345678901234567890123456789012345678901.5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        LocaleGuard guard(c.locale);
        const QString file = exactFileNotation(c.shown);
        EXPECT_EQ(file, QString::fromLatin1(c.file));
        const std::optional<WideCents> read = utilBalanceCents(c.shown);
        // The written text must mean the same as the shown one, including when both are refused,
        // so that an oversized balance is still recognised as such after a round trip.
        EXPECT_EQ(ascBalanceCents(file), read);
        if (read) {
            EXPECT_EQ(file, centsToFile(*read));
        }
    }
}

TEST(ExactAmounts, RoundsTheTypedDigitsHalfAwayFromZero)
{
    LocaleGuard guard("en_US");
    struct Case { const char *text; qint64 cents; const char *shown; };
    // Rounding works on the digits as typed. As a double 1.005 lies slightly below its written
    // value and could round to 1.00; from the digits it gives 101 cents. A typed 0.001 shows 0.00,
    // but 0.000 is a true zero and shows blank.
    const Case cases[] = {
        {"12.345", 1235, "12.35"}, {"-12.345", -1235, "-12.35"}, {"1.005", 101, "1.01"},
        {"12.3449999", 1234, "12.34"}, {"999.995", 100000, "1,000.00"}, {"0.001", 0, "0.00"},
        {"0.000", 0, ""}, {"-.5", -50, "-0.50"}, {"7.", 700, "7.00"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(utilCents(QString::fromLatin1(c.text)), c.cents) << c.text;
        EXPECT_EQ(Util2Util(QString::fromLatin1(c.text)), QString::fromLatin1(c.shown)) << c.text;
    }
}

TEST(ExactDecimals, ReadAnyTextWithEveryDigitAndMultiplyBeforeRounding)
{
    // The budget of a year (seconds of 365 days) is the amount per year
    // itself: 12 x monthly + yearly, rounded once.
    constexpr qint64 kYear = 31536000;
    struct Case
    {
        const char *monthly;
        const char *yearly;
        qint64 seconds;
        std::optional<WideCents> cents;
    };
    // Rounding must come last. In the fourth case 12 x 0.0004 + 1.0002 makes 1.005 and so 101
    // cents, whereas rounding the monthly amount first would leave 100. Texts without digits count
    // as an exact 0, not as a failure.
    const Case cases[] = {
        {"", "abc", kYear, 0},
        {"1 234,5", "", kYear, 1481400},       // the rightmost separator is the decimal point
        {"12.34-", "-0.08", kYear, 14800},     // a "-" after the digits counts for nothing
        {"0.0004", "1.0002", kYear, 101},      // 1.005: half a cent, away from zero
        {"-0.0004", "-1.0002", kYear, -101},
        {"0.0004", "1.0002", -kYear, -101},    // a period the wrong way round
        {"0.0004", "1.0002", 0, 0},
        {"1", "", 1314000, 50},                // 12 x 1 over 1/24 of a year: exactly 0.50
        {"", "0.01", kYear / 2, 1},            // exactly half a cent
        {"", "0.01", kYear / 2 - 1, 0},        // a second less: just under it
        {"", "99999999999999999", kYear, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.monthly) + " | " + c.yearly + " | " + std::to_string(c.seconds));
        const std::optional<ExactDecimal> monthly = ascExact(QString::fromLatin1(c.monthly));
        const std::optional<ExactDecimal> yearly = ascExact(QString::fromLatin1(c.yearly));
        ASSERT_TRUE(monthly);
        // An empty expected value means that the yearly text itself is refused, so there is no
        // decimal to compute with and the case ends here.
        if (!c.cents) {
            // Beyond the largest amount kept, as ascCents reads it.
            EXPECT_FALSE(yearly);
            continue;
        }
        ASSERT_TRUE(yearly);
        EXPECT_EQ(centsOverSeconds(budgetPerYear(*monthly, *yearly), c.seconds), c.cents);
    }
    EXPECT_DOUBLE_EQ(
        toDouble(budgetPerYear(*ascExact(QStringLiteral("12.995")), *ascExact(QStringLiteral("2.675")))), 158.615);
    EXPECT_DOUBLE_EQ(toDouble(*ascExact(QStringLiteral("-.05"))), -0.05);
    // Cents beyond 128 bits are none.
    ExactDecimal huge;
    // The digits are set directly because ascExact refuses amounts this large. Forty nines are
    // near 10^40, while a signed 128-bit number ends near 1.7 x 10^38, so the division must report
    // no result rather than wrap.
    huge.digits = QByteArray(40, '9');
    EXPECT_EQ(centsOverSeconds(huge, kYear), std::nullopt);
}

TEST(ExactAmounts, WritesSumsPastSixtyFourBitsWhole)
{
    struct Case { WideCents cents; const char *shown; const char *file; };
    // The first product, 1.08 x 10^19 cents, is already past a signed 64-bit number, and the third
    // value is the first to need more than 64 bits unsigned. The smallest 128-bit value has no
    // positive counterpart, so a writer cannot simply negate it to get its digits.
    const Case cases[] = {
        {multipliedCents(kMaxCents, 12), "108,000,000,000,000,000.00", "108000000000000000.00"},
        {multipliedCents(kMaxCents, -3000001), "-27,000,009,000,000,000,000,000.00",
         "-27000009000000000000000.00"},
        {WideCents(std::numeric_limits<quint64>::max()) + 1, "184,467,440,737,095,516.16", "184467440737095516.16"},
        {-kMaxBalanceCents, "-99,999,999,999,999,999,999,999,999.99", "-99999999999999999999999999.99"},
        {std::numeric_limits<WideCents>::min(), "-1,701,411,834,604,692,317,316,873,037,158,841,057.28",
         "-1701411834604692317316873037158841057.28"},
    };
    LocaleGuard guard("en_US");
    const AmountFormatter formatter;
    for (const Case &c : cases) {
        EXPECT_EQ(formatCents(c.cents, true), c.shown);
        EXPECT_EQ(formatter.format(c.cents, true), c.shown);
        EXPECT_EQ(centsToFile(c.cents), c.file);
        // The byte writer has to give the same characters as centsToFile, so both are held to one
        // expected text.
        ByteBuffer bytes(0);
        bytes.appendCents(c.cents);
        EXPECT_EQ(bytes.take(), QByteArray(c.file));
    }
    // -5 over 10 is -0.5 and goes to -1, where plain integer division would give 0; 1.4 goes down
    // to 1.
    EXPECT_EQ(dividedCents(WideCents(-5), 10), -1); // half away from zero
    EXPECT_EQ(dividedCents(WideCents(14), 10), 1);
}
