/*
 * Computes on decimal digits held least significant first, so that carries run towards the end of
 * the vector. ExactDecimal keeps its digits the other way round: scaled() reverses them on the way
 * in, fromDigits() on the way out. budgetPerYear brings both amounts to one scale before combining
 * their magnitudes, and centsOverSeconds multiplies first, then divides and rounds once.
 */
#include "numbers/ExactDecimal.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

namespace routines {

namespace {

// A magnitude as decimal digits (0 to 9), the least significant first.
using Digits = std::vector<unsigned char>;

constexpr qint64 kSecondsPerYear = 365LL * 24 * 60 * 60;

// Leaves zero as an empty vector and any other number with a non-zero last digit, which compare()
// needs to judge by length.
void trim(Digits &digits)
{
    while (!digits.empty() && digits.back() == 0)
        digits.pop_back();
}

// The digits of a value scaled to `decimals` places (as many or more than
// its own).
Digits scaled(const ExactDecimal &value, qsizetype decimals)
{
    // Zeros at the low end multiply by ten each: 1.5 at two decimals becomes 0, 5, 1. With fewer
    // decimals than the value has, the unsigned size would wrap.
    Digits digits(size_t(decimals - value.decimals), 0);
    digits.reserve(digits.size() + size_t(value.digits.size()));
    for (qsizetype i = value.digits.size() - 1; i >= 0; --i)
        digits.push_back(static_cast<unsigned char>(value.digits.at(i) - '0'));
    trim(digits);
    return digits;
}

Digits times(const Digits &digits, unsigned __int128 factor)
{
    Digits product;
    product.reserve(digits.size() + 40);
    unsigned __int128 carry = 0;
    for (const unsigned char digit : digits) {
        // The carry stays below the factor, so ten times the factor must fit in 128 bits. For 7 *
        // 12 this writes 4 and carries 8, which the loop below writes.
        carry += digit * factor;
        product.push_back(static_cast<unsigned char>(carry % 10));
        carry /= 10;
    }
    for (; carry != 0; carry /= 10)
        product.push_back(static_cast<unsigned char>(carry % 10));
    trim(product);
    return product;
}

Digits plus(const Digits &a, const Digits &b)
{
    Digits sum;
    sum.reserve(std::max(a.size(), b.size()) + 1);
    unsigned carry = 0;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        carry += (i < a.size() ? a[i] : 0u) + (i < b.size() ? b[i] : 0u);
        sum.push_back(static_cast<unsigned char>(carry % 10));
        carry /= 10;
    }
    if (carry != 0)
        sum.push_back(static_cast<unsigned char>(carry));
    return sum;
}

// Both trimmed.
int compare(const Digits &a, const Digits &b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // Equal lengths are settled by the most significant digit that differs, hence from the end
    // down.
    for (size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

// larger - smaller, both trimmed.
Digits minus(const Digits &larger, const Digits &smaller)
{
    Digits difference;
    difference.reserve(larger.size());
    int borrow = 0;
    for (size_t i = 0; i < larger.size(); ++i) {
        // Never below 0 - 1 - 9 = -10, so one borrow of 10 is enough. A smaller first operand
        // would lose its last borrow.
        int digit = int(larger[i]) - borrow - (i < smaller.size() ? int(smaller[i]) : 0);
        borrow = digit < 0 ? 1 : 0;
        difference.push_back(static_cast<unsigned char>(digit + 10 * borrow));
    }
    trim(difference);
    return difference;
}

// Long division by a divisor that fits in 32 bits: the quotient, and the
// remainder through `remainder`.
Digits dividedBy(const Digits &digits, quint64 divisor, quint64 &remainder)
{
    Digits quotient(digits.size(), 0);
    remainder = 0;
    for (size_t i = digits.size(); i-- > 0;) {
        // The remainder is below the divisor before this step, so with 32-bit divisors ten times
        // it plus a digit fits in 64 bits.
        remainder = remainder * 10 + digits[i];
        quotient[i] = static_cast<unsigned char>(remainder / divisor);
        remainder %= divisor;
    }
    trim(quotient);
    return quotient;
}

ExactDecimal fromDigits(bool negative, const Digits &digits, qsizetype decimals)
{
    ExactDecimal value;
    // Zero never carries a minus sign, whatever the caller passes.
    value.negative = negative && !digits.empty();
    value.decimals = decimals;
    value.digits.reserve(qsizetype(digits.size()));
    for (size_t i = digits.size(); i-- > 0;)
        value.digits.append(char('0' + digits[i]));
    return value;
}

} // namespace

ExactDecimal budgetPerYear(const ExactDecimal &monthly, const ExactDecimal &yearly)
{
    const qsizetype decimals = std::max(monthly.decimals, yearly.decimals);
    const Digits twelveMonths = times(scaled(monthly, decimals), 12);
    const Digits year = scaled(yearly, decimals);
    if (monthly.negative == yearly.negative)
        return fromDigits(monthly.negative, plus(twelveMonths, year), decimals);
    // Opposite signs: the smaller magnitude comes off the larger, whose sign wins. Monthly -10 and
    // yearly 150 compare 120 with 150 and give +30.
    if (compare(twelveMonths, year) >= 0)
        return fromDigits(monthly.negative, minus(twelveMonths, year), decimals);
    return fromDigits(yearly.negative, minus(year, twelveMonths), decimals);
}

std::optional<__int128> centsOverSeconds(const ExactDecimal &perYear, qint64 seconds)
{
    // Negated as unsigned 128 bits, since the lowest qint64 has no positive counterpart in its own
    // type.
    const unsigned __int128 secondsMagnitude =
        seconds < 0 ? (unsigned __int128)0 - (unsigned __int128)(__int128)seconds : (unsigned __int128)seconds;
    // In hundredths of the value, divided by the year: the decimals of the
    // text are still in the scale, so the quotient's last `decimals` digits
    // are the fraction of a cent.
    quint64 remainder = 0;
    // For 365.00 over one day, 36500 * 8640000 / 31536000 is 10000; dropping its two fraction
    // digits leaves 100 cents.
    const Digits quotient =
        dividedBy(times(scaled(perYear, perYear.decimals), secondsMagnitude * 100), kSecondsPerYear, remainder);
    const size_t fraction = size_t(perYear.decimals);
    bool up = false;
    if (fraction == 0) {
        up = 2 * remainder >= quint64(kSecondsPerYear);
    } else {
        // What follows the first digit of the fraction is below one unit of
        // it, the remainder included: the first digit alone decides.
        up = fraction - 1 < quotient.size() && quotient[fraction - 1] >= 5;
    }
    constexpr unsigned __int128 kLargest = (unsigned __int128)std::numeric_limits<__int128>::max();
    unsigned __int128 cents = 0;
    for (size_t i = quotient.size(); i-- > fraction;) {
        // Tested before the multiplication, because afterwards the value could already be past the
        // largest signed result.
        if (cents > (kLargest - quotient[i]) / 10)
            return std::nullopt;
        cents = cents * 10 + quotient[i];
    }
    if (up) {
        if (cents == kLargest)
            return std::nullopt;
        ++cents;
    }
    // The sign is applied after the magnitude is rounded, which sends halves away from zero on
    // both sides.
    const bool negative = perYear.negative != (seconds < 0);
    return negative ? -__int128(cents) : __int128(cents);
}

double toDouble(const ExactDecimal &value)
{
    if (value.digits.isEmpty())
        return 0;
    QByteArray text = value.negative ? QByteArrayLiteral("-") : QByteArray();
    // Fewer digits than decimals need zeros after the point: "5" with 2 decimals becomes "0.05".
    if (value.decimals >= value.digits.size()) {
        text += "0." + QByteArray(value.decimals - value.digits.size(), '0') + value.digits;
    } else {
        const qsizetype whole = value.digits.size() - value.decimals;
        text += value.digits.left(whole);
        if (value.decimals > 0)
            text += '.' + value.digits.mid(whole);
    }
    double number = 0;
    // from_chars expects "." in every locale; a number outside the range of double comes back as
    // 0.
    const std::from_chars_result read = std::from_chars(text.constData(), text.constData() + text.size(), number);
    return read.ec == std::errc() ? number : 0;
}

} // namespace routines
