#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// Decimal numbers with every digit of their text, for figures that are
// products of typed amounts (a budget over a period): rounding each amount
// to cents before it is multiplied would move the product by whole cents,
// and a binary double would turn 1.005 into 1.00499999.... Sums of amounts
// need none of this: they are exact in integer cents.
//
// No precision limit: the digits are kept as decimal digits, however many
// the text holds, and the arithmetic works on them digit by digit.
namespace routines {

// (negative ? -1 : 1) * digits / 10^decimals, the digits ASCII '0' to '9',
// the integer ones then the decimal ones. No digit at all is zero; the
// digits may be fewer than the decimals (".05": "5", 2 decimals).
struct ExactDecimal
{
    bool negative = false;
    QByteArray digits;
    qsizetype decimals = 0;
};

// monthly * 12 + yearly, exactly: what a budget comes to in a year.
ExactDecimal budgetPerYear(const ExactDecimal &monthly, const ExactDecimal &yearly);

// perYear * seconds / 31,536,000 (the seconds of a year of 365 days) in
// cents, rounded once, half away from zero. std::nullopt when the cents do
// not fit in 128 bits.
std::optional<__int128> centsOverSeconds(const ExactDecimal &perYear, qint64 seconds);

// The nearest double, for charts only: never written back as an amount.
double toDouble(const ExactDecimal &value);

} // namespace routines
