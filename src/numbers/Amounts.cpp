/*
 * Converts money between text, doubles and whole cents. Text is first reduced to plain ASCII by
 * one of two gatherers, a strict one for the locale's display notation and a lenient one for free
 * text, and then read either exactly into 128-bit cents or as a double. Readers that return an
 * optional refuse amounts past their limit, while several text conversions fall back to zero or an
 * empty text. Formatting goes from cents to digits, with the locale's separators or a plain point.
 * The remaining functions check typed input and read numbers at the start of a text.
 */
#include "numbers/Amounts.h"

#include "numbers/Locale.h"

#include <QVarLengthArray>

#include <algorithm>

#include <charconv>
#include <cmath>
#include <limits>

namespace routines {

namespace {

bool isBlank(QChar c)
{
    // Besides the plain space, the no-break and narrow no-break spaces, which some locales put
    // between groups of digits.
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

bool matchesAt(const QString &text, qsizetype pos, const QString &what)
{
    // An empty separator must not match: every text starts with the empty string, and the caller
    // would then advance by zero characters and loop for ever.
    return !what.isEmpty() && QStringView(text).mid(pos).startsWith(what);
}

// A number gathered as plain ASCII: an optional "-", digits and at most one
// ".", at least one digit. Read without any locale or allocation: lists add
// up thousands of amounts at a time.
using CleanNumber = QVarLengthArray<char, 64>;

// Gathers the display notation of the current locale: blanks and grouping
// separators anywhere, one decimal separator, a leading sign. Anything else
// means the text holds no number (false).
bool cleanDisplay(const QString &text, const Separators &separators, CleanNumber &clean)
{
    bool seenDecimal = false;
    bool seenDigit = false;
    bool seenSign = false;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        // isDigit() also accepts the digits of other scripts, which would not survive the
        // narrowing to char.
        if (c.isDigit() && c.unicode() < 128) {
            clean.append(char(c.unicode()));
            seenDigit = true;
            ++i;
        } else if (matchesAt(text, i, separators.decimal)) {
            // The decimal separator is tried before the grouping one, so if a locale used the same
            // text for both it would count as decimal, and a second one would reject the text.
            if (seenDecimal)
                return false;
            seenDecimal = true;
            clean.append('.');
            i += separators.decimal.size();
        } else if (matchesAt(text, i, separators.grouping)) {
            i += separators.grouping.size();
        } else if (isBlank(c)) {
            ++i;
        } else if ((c == u'-' || c == u'+') && !seenDigit && !seenDecimal && !seenSign) {
            // Blanks and grouping separators may stand before the sign, but no digit, decimal
            // separator or other sign. A "+" is accepted without being written, since
            // std::from_chars does not take one.
            seenSign = true;
            if (c == u'-')
                clean.append('-');
            ++i;
        } else {
            return false;
        }
    }
    // A sign or separator alone, or an empty text, is no number.
    return seenDigit;
}

// Gathers any text: read from the right, the rightmost "." or "," is the
// decimal point and every other one is dropped; a "-" counts only before the
// first digit; every other character is ignored. False without a digit.
bool cleanFreeText(const QString &text, CleanNumber &clean)
{
    // Digits are collected backwards because the decimal point is known only from the right:
    // "1.234,56" gives "65.4321" here and "1234.56" once turned round.
    CleanNumber reversed;
    bool minus = false;
    bool decimalPlaced = false;
    bool seenDigit = false;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const QChar c = text.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            reversed.append(char(c.unicode()));
            // A digit further left cancels a "-" already met, so "12-5" reads as 125 while "ref
            // -5" reads as -5.
            minus = false;
            seenDigit = true;
        } else if (c == u'.' || c == u',') {
            if (!decimalPlaced) {
                reversed.append('.');
                decimalPlaced = true;
            }
        } else if (c == u'-') {
            minus = true;
        }
    }
    if (!seenDigit)
        return false;
    if (minus)
        clean.append('-');
    for (qsizetype i = reversed.size() - 1; i >= 0; --i)
        clean.append(reversed.at(i));
    return true;
}

double cleanToDouble(const CleanNumber &clean)
{
    double value = 0;
    const char *end = clean.constData() + clean.size();
    const std::from_chars_result read = std::from_chars(clean.constData(), end, value);
    // The whole text must be consumed; a number too large or too small for a double reads as 0.
    return read.ec == std::errc() && read.ptr == end ? value : 0;
}

// The cents of a clean number, exactly: the hundredths rounded half away
// from zero on the third decimal. Whole parts past any balance are not
// accumulated, only marked.
struct ExactReading
{
    // Without meaning once beyond is set, as digits have then been skipped; within() tests that
    // flag first.
    WideCents cents = 0;
    bool beyond = false;  // far past every limit
    bool nonZero = false; // some digit is not 0 ("0.001" is no zero)
};

ExactReading readClean(const CleanNumber &clean)
{
    // Ten times the whole units of the largest balance. The test comes before the multiplication,
    // so whole can pass this bound by one more digit at most, and then stops growing.
    constexpr unsigned __int128 kWholeLimit = (unsigned __int128)(kMaxBalanceCents) / 100 * 10;
    ExactReading reading;
    const char *p = clean.constData();
    const char *const end = p + clean.size();
    const bool negative = p != end && *p == '-';
    if (negative)
        ++p;
    unsigned __int128 whole = 0;
    for (; p != end && *p != '.'; ++p) {
        const int digit = *p - '0';
        // Tested on each digit, even those that are skipped or too small to change the cents, so
        // that "0.001" is told apart from "0.00".
        reading.nonZero = reading.nonZero || digit != 0;
        if (whole > kWholeLimit)
            reading.beyond = true;
        else
            whole = whole * 10 + unsigned(digit);
    }
    unsigned hundredths = 0;
    if (p != end) {
        ++p;
        // Only the first three decimals count for the cents; later ones can set nonZero but never
        // round. "0.5" gives 50 hundredths, and "2.3449" gives 34 because its third decimal is 4.
        for (int place = 0; p != end; ++p, ++place) {
            const unsigned digit = unsigned(*p - '0');
            reading.nonZero = reading.nonZero || digit != 0;
            if (place == 0)
                hundredths += digit * 10;
            else if (place == 1)
                hundredths += digit;
            else if (place == 2 && digit >= 5)
                hundredths += 1;
        }
    }
    // Rounding may have brought hundredths to 100, which carries here: "1.995" gives 1 * 100 + 100
    // = 200 cents.
    const unsigned __int128 magnitude = whole * 100 + hundredths;
    reading.cents = negative ? -WideCents(magnitude) : WideCents(magnitude);
    return reading;
}

// A text that holds no number yields the same reading as "0": zero cents and no flag set. Callers
// that need to tell the two apart must call cleanDisplay() themselves.
ExactReading readDisplayExact(const QString &text)
{
    CleanNumber clean;
    return cleanDisplay(text, localeSeparators(), clean) ? readClean(clean) : ExactReading();
}

ExactReading readFreeTextExact(const QString &text)
{
    CleanNumber clean;
    return cleanFreeText(text, clean) ? readClean(clean) : ExactReading();
}

// Empty only when the amount is past the limit on either side, not when the text held no number.
// The limit itself is still accepted.
std::optional<WideCents> within(const ExactReading &reading, WideCents limit)
{
    if (reading.beyond || reading.cents > limit || reading.cents < -limit)
        return std::nullopt;
    return reading.cents;
}

std::optional<qint64> withinAmount(const ExactReading &reading)
{
    // The limit is tested at full width, before the value is narrowed to 64 bits.
    const std::optional<WideCents> cents = within(reading, kMaxCents);
    return cents ? std::optional<qint64>(qint64(*cents)) : std::nullopt;
}

// Text conversions keep every amount and balance exactly; past the largest
// balance a text reads as one that holds no amount.
WideCents balanceOrZero(const ExactReading &reading)
{
    return within(reading, kMaxBalanceCents).value_or(0);
}

unsigned __int128 magnitudeOf(WideCents cents)
{
    // Negated as an unsigned value, which is defined even for the most negative number, where
    // -cents would overflow.
    return cents < 0 ? (unsigned __int128)0 - (unsigned __int128)cents : (unsigned __int128)cents;
}

QString groupedDigits(unsigned __int128 whole, const QString &grouping)
{
    const QString digits = wholeDigits(whole);
    if (grouping.isEmpty() || digits.size() <= 3)
        return digits;
    QString out;
    out.reserve(digits.size() + digits.size() / 3 * grouping.size());
    // Length of the incomplete group on the left. "1234567" has a head of 1, so separators go
    // before positions 1 and 4: 1, 234, 567. With a head of 0, the test i > 0 prevents a leading
    // separator.
    const qsizetype head = digits.size() % 3;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (i - head) % 3 == 0)
            out.append(grouping);
        out.append(digits.at(i));
    }
    return out;
}

QString twoDigits(quint64 value)
{
    return QString::number(value).rightJustified(2, u'0');
}

QString centsWithDecimal(WideCents cents, const QString &decimal)
{
    // The sign is written apart from the digits, because the whole part of -5 cents is 0 and could
    // not carry it: the result is "-0.05".
    const unsigned __int128 magnitude = magnitudeOf(cents);
    QString text = cents < 0 ? QStringLiteral("-") : QString();
    text += wholeDigits(magnitude / 100) + decimal + twoDigits(quint64(magnitude % 100));
    return text;
}

// Display notation of a text's reading: empty text only for a number that
// is exactly zero ("0.001" shows as 0.00, as its number does).
QString displayOf(const ExactReading &reading)
{
    // A number past the largest balance also shows as an empty text, as does a text without any
    // number.
    const std::optional<WideCents> cents = within(reading, kMaxBalanceCents);
    if (!reading.nonZero || !cents)
        return QString();
    return formatCents(*cents, false);
}

} // namespace

qint64 toCents(double value)
{
    // NaN and both infinities give 0; only finite values are clamped to the limits below.
    if (!std::isfinite(value))
        return 0;
    // The whole part is split off so that only the fraction is multiplied and rounded: 0.29 * 100
    // falls just under 29 in binary and must round to 29, not be cut to 28.
    const double whole = std::trunc(value);
    // Clamping comes before the conversion to qint64, which is undefined for a double out of its
    // range.
    if (whole >= double(kMaxCents / 100))
        return kMaxCents;
    if (whole <= -double(kMaxCents / 100))
        return -kMaxCents;
    // Same sign as the value, so a hundredths of 100 carries into the whole part.
    const double hundredths = std::round((value - whole) * 100.0);
    return qint64(whole) * 100 + qint64(hundredths);
}

double fromCents(WideCents cents)
{
    return double(cents) / 100.0;
}

// Signed 128-bit products would need a run-time helper of the checked
// builds that the usual runtime lacks: magnitudes are multiplied instead.
WideCents multipliedCents(WideCents cents, qint64 factor)
{
    // The factor is widened before it is negated, so the smallest qint64 has a magnitude too.
    const unsigned __int128 factorMagnitude = factor < 0 ? (unsigned __int128)0 - (unsigned __int128)WideCents(factor)
                                                         : (unsigned __int128)factor;
    const unsigned __int128 product = magnitudeOf(cents) * factorMagnitude;
    return (cents < 0) != (factor < 0) ? -WideCents(product) : WideCents(product);
}

WideCents dividedCents(WideCents cents, qint64 divisor)
{
    // Zero and negative divisors give 0 instead of a division.
    if (divisor <= 0)
        return 0;
    const unsigned __int128 magnitude = magnitudeOf(cents);
    // Adding half the divisor rounds to the nearest cent, halves away from zero as the magnitude
    // is divided: 5 / 2 becomes (5 + 1) / 2 = 3, and -5 / 2 becomes -3.
    const unsigned __int128 quotient = (magnitude + (unsigned __int128)divisor / 2) / (unsigned __int128)divisor;
    return cents < 0 ? -WideCents(quotient) : WideCents(quotient);
}

QString wholeDigits(unsigned __int128 magnitude)
{
    if (magnitude <= std::numeric_limits<quint64>::max())
        return QString::number(quint64(magnitude));
    constexpr quint64 kChunk = 10000000000000000000ULL; // 10^19
    // The lower part is padded to 19 digits, or its leading zeros would vanish: 10^19 + 5 is "1"
    // followed by eighteen zeros and "5". The upper part may itself exceed 64 bits, hence the
    // recursion.
    return wholeDigits(magnitude / kChunk) + QString::number(quint64(magnitude % kChunk)).rightJustified(19, u'0');
}

QString formatCents(WideCents cents, bool zeroIsEmpty)
{
    // Looks at the cents, so an amount already rounded to zero counts as zero here. Callers that
    // must show "0.00" for such an amount pass false.
    if (cents == 0 && zeroIsEmpty)
        return QString();
    const Separators separators = localeSeparators();
    const unsigned __int128 magnitude = magnitudeOf(cents);
    // 64-bit divisions for every amount and nearly every sum.
    const bool small = magnitude <= std::numeric_limits<quint64>::max();
    QString text = cents < 0 ? QStringLiteral("-") : QString();
    text += groupedDigits(small ? quint64(magnitude) / 100 : magnitude / 100, separators.grouping);
    text += separators.decimal;
    text += twoDigits(small ? quint64(magnitude) % 100 : quint64(magnitude % 100));
    return text;
}

QString centsToFile(WideCents cents)
{
    return centsWithDecimal(cents, QStringLiteral("."));
}

std::optional<qint64> utilCents(const QString &text)
{
    // A text that holds no number gives 0 cents; nullopt means only that the amount is out of
    // range.
    return withinAmount(readDisplayExact(text));
}

std::optional<WideCents> utilBalanceCents(const QString &text)
{
    return within(readDisplayExact(text), kMaxBalanceCents);
}

std::optional<WideCents> typedBalanceCents(const QString &text)
{
    return within(readDisplayExact(text), kMaxTypedBalanceCents);
}

std::optional<qint64> ascCents(const QString &text)
{
    return withinAmount(readFreeTextExact(text));
}

std::optional<WideCents> ascBalanceCents(const QString &text)
{
    return within(readFreeTextExact(text), kMaxBalanceCents);
}

std::optional<qint64> fileCents(const QString &text)
{
    return ascCents(text);
}

std::optional<ExactDecimal> ascExact(const QString &text)
{
    CleanNumber clean;
    // No digit at all gives a default ExactDecimal, while an amount past the limit gives nullopt.
    // The limit is tested on the rounded cents, but the digits kept below are not rounded.
    if (!cleanFreeText(text, clean))
        return ExactDecimal();
    if (!withinAmount(readClean(clean)))
        return std::nullopt;
    ExactDecimal exact;
    const char *p = clean.constData();
    const char *const end = p + clean.size();
    // Reading the first character needs no length check: cleanFreeText() succeeded, so there is at
    // least one digit.
    if (*p == '-') {
        exact.negative = true;
        ++p;
    }
    // The point is removed and its place kept as a count of decimals: "12.345" becomes the digits
    // 12345 with 3 decimals.
    for (; p != end; ++p) {
        if (*p == '.')
            exact.decimals = end - p - 1;
        else
            exact.digits.append(*p);
    }
    // "-0.00" is no negative number.
    if (!std::any_of(exact.digits.cbegin(), exact.digits.cend(), [](char digit) { return digit != '0'; }))
        exact.negative = false;
    return exact;
}

ExactDecimal budgetPerYear(const QString &monthly, const QString &yearly)
{
    // An amount past the limit is treated like a text without digits: both become a default
    // ExactDecimal.
    return budgetPerYear(ascExact(monthly).value_or(ExactDecimal()), ascExact(yearly).value_or(ExactDecimal()));
}

QString Dble2File(double value)
{
    return centsToFile(toCents(value));
}

QString Util2File(const QString &text)
{
    return centsToFile(balanceOrZero(readDisplayExact(text)));
}

QString exactFileNotation(const QString &text)
{
    CleanNumber clean;
    if (!cleanDisplay(text, localeSeparators(), clean))
        return centsToFile(0);
    // Up to the largest balance the result is rounded to two decimals, so a gathered "12.345" is
    // written as "12.35". Past it, the gathered digits are returned unrounded, rather than the
    // zero that Util2File() writes.
    if (const std::optional<WideCents> cents = within(readClean(clean), kMaxBalanceCents))
        return centsToFile(*cents);
    return QString::fromLatin1(clean.constData(), clean.size());
}

double File2Dble(const QString &text)
{
    return Asc2Dble(text);
}

double Util2Dble(const QString &text)
{
    CleanNumber clean;
    return cleanDisplay(text, localeSeparators(), clean) ? cleanToDouble(clean) : 0;
}

QString Dble2Util(double value)
{
    // Only an exact zero is left empty; 0.001 goes on and shows as zero with two decimals.
    if (value == 0)
        return QString();
    return formatCents(toCents(value), false);
}

QString File2Util(const QString &text)
{
    return displayOf(readFreeTextExact(text));
}

QString Util2Util(const QString &text)
{
    return displayOf(readDisplayExact(text));
}

double Asc2Dble(const QString &text)
{
    CleanNumber clean;
    return cleanFreeText(text, clean) ? cleanToDouble(clean) : 0;
}

QString Asc2Util(const QString &text)
{
    return displayOf(readFreeTextExact(text));
}

QString Asc2UtilSple(const QString &text)
{
    // Differs from Asc2Util() in having no grouping separators, and in writing zero with its
    // decimals instead of an empty text.
    return centsWithDecimal(balanceOrZero(readFreeTextExact(text)), localeSeparators().decimal);
}

QString Dble2UtilSple(double value)
{
    return centsWithDecimal(toCents(value), localeSeparators().decimal);
}

QString File2UtilSple(const QString &text)
{
    return Asc2UtilSple(text);
}

QString Dble2Util_solde(double value)
{
    // Unlike Dble2Util(), a zero is written out here.
    return formatCents(toCents(value), false);
}

QString File2Util_solde(const QString &text)
{
    return formatCents(balanceOrZero(readFreeTextExact(text)), false);
}

double Frac(double value)
{
    // Rounds down, not toward zero, so the result is not negative: -1.25 gives -1.25 + 2 = 0.75.
    return value - std::floor(value);
}

bool Chiffre(const QString &text)
{
    return QString::compare(text, QStringLiteral("0")) >= 0
        && QString::compare(text, QStringLiteral("9")) <= 0;
}

namespace {

bool checkTyped(QString &text, WideCents limit)
{
    const Separators separators = localeSeparators();
    QString rewritten;
    bool decimalSeen = false;
    // Reads from the right and prepends, which keeps the order of the characters. The caller's
    // text is replaced only when every check has passed.
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const QChar c = text.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            rewritten.prepend(c);
        } else if (c == u' ' || c == QChar(0x00A0)) {
            // dropped
        } else if (separators.decimal.size() == 1 && c == separators.decimal.at(0)) {
            if (decimalSeen)
                return false;
            // Kept in the locale's own form, because readDisplayExact() reads the rewritten text
            // below. This branch precedes the one that drops ".", so a locale whose decimal
            // separator is "." keeps it.
            decimalSeen = true;
            rewritten.prepend(c);
        } else if (separators.grouping.size() == 1 && c == separators.grouping.at(0)) {
            // dropped
        } else if (c == u'.') {
            // a "." that is not the decimal separator is dropped
        } else if (c == u'-' || c == u'+') {
            // The sign must be the very first character: "-5" passes, but " -5" is refused
            // although blanks are otherwise dropped.
            if (i != 0)
                return false;
            rewritten.prepend(c);
        } else {
            return false;
        }
    }
    // Only the range can fail here. A text left without digits, such as an empty one or a lone
    // "-", reads as zero and is accepted.
    if (!within(readDisplayExact(rewritten), limit))
        return false;
    text = rewritten;
    return true;
}

} // namespace

bool CheckFloat(QString &text)
{
    return checkTyped(text, kMaxCents);
}

bool CheckFloatBalance(QString &text)
{
    return checkTyped(text, kMaxBalanceCents);
}

double leadingNumber(const QString &text)
{
    // Reads as far as the text looks like a number and ignores the rest, with "." as the decimal
    // point whatever the locale: "12.5 km" gives 12.5 and "1,5" gives 1.
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == u' ' || text.at(i) == u'\t'))
        ++i;
    QString clean;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        if (text.at(i) == u'-')
            clean.append(u'-');
        ++i;
    }
    bool digits = false;
    while (i < text.size() && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9') {
        clean.append(text.at(i++));
        digits = true;
    }
    if (i < text.size() && text.at(i) == u'.') {
        clean.append(u'.');
        ++i;
        while (i < text.size() && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9') {
            clean.append(text.at(i++));
            digits = true;
        }
    }
    if (!digits)
        return 0;
    bool ok = false;
    const double value = clean.toDouble(&ok);
    return ok ? value : 0;
}

int truncatedToInt(double value)
{
    const double whole = std::trunc(value);
    // Written as a negation so that NaN, for which each comparison is false, also enters this
    // branch and gives 0. The bounds are settled before the cast, which is undefined for values an
    // int cannot hold.
    if (!(whole < double(std::numeric_limits<int>::max())))
        return std::isnan(whole) ? 0 : std::numeric_limits<int>::max();
    if (whole <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(whole);
}

int leadingInteger(const QString &text)
{
    // Decimals are dropped toward zero, so "-3.9" gives -3.
    return truncatedToInt(leadingNumber(text));
}

bool isPlainNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype i = 0;
    if (i < trimmed.size() && (trimmed.at(i) == u'-' || trimmed.at(i) == u'+'))
        ++i;
    bool digits = false;
    while (i < trimmed.size() && trimmed.at(i).unicode() >= '0' && trimmed.at(i).unicode() <= '9') {
        ++i;
        digits = true;
    }
    if (i < trimmed.size() && trimmed.at(i) == u'.') {
        ++i;
        while (i < trimmed.size() && trimmed.at(i).unicode() >= '0' && trimmed.at(i).unicode() <= '9') {
            ++i;
            digits = true;
        }
    }
    // The whole trimmed text must be used up, with a digit on at least one side of the point: ".5"
    // and "5." pass, while ".", "1 000" and "1e3" do not.
    return digits && i == trimmed.size();
}

} // namespace routines
