#pragma once

#include "numbers/ExactDecimal.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// Amounts of money live as text in four notations:
// - file notation: optional "-", integer digits, ".", two decimals; the same
//   in every locale (documents, preferences file, presets);
// - display notation ("Util"): "-,####0.00" in the user's locale, zero as
//   empty text (debit and credit cells and fields);
// - balance display notation ("Util_solde"): the same with zero in full;
// - plain display notation ("UtilSple"): the file notation with the locale's
//   decimal separator.
// Numbers exist only while something is computed; sums are kept in integer
// cents so that 0.10 + 0.20 - 0.30 is exactly zero.
//
// An amount is read from its text straight into integer cents, never through
// a binary double, so that every digit the user typed is kept. Amounts are
// kept up to kMaxCents; sums of them are WideCents, which no ledger can make
// wrap.
namespace routines {

// Sums and balances of amounts: 128 bits hold 2^32 operations of the
// largest amount many times over.
using WideCents = __int128;

// The largest amount kept, 9,000,000,000,000,000.00: every document written
// so far holds no larger.
inline constexpr qint64 kMaxCents = 900000000000000000LL;
// The largest balance read and written (initial and bank balances, running
// balances): 26 digits before the decimal point. Balances are sums: the
// program itself writes an initial balance before a first row or a bank
// balance far beyond kMaxCents, and reads them back. An initial balance of
// kMaxTypedBalanceCents plus as many operations of kMaxCents as a document
// holds stays below 1.0027 x 10^25, inside this bound.
inline constexpr WideCents kMaxBalanceCents = WideCents(1000000000000000000LL) * 10000000000LL - 1;
// The largest initial balance that comes in (typed into its field): 25
// digits before the decimal point, so that the sums the program writes from
// it stay within kMaxBalanceCents.
inline constexpr WideCents kMaxTypedBalanceCents = WideCents(1000000000000000000LL) * 1000000000 - 1;

// Exact readers of each notation. A text that holds no amount reads as 0, as
// the double readers read it; std::nullopt means an amount beyond the
// largest kept (kMaxCents, or kMaxBalanceCents for a balance). Hundredths
// are rounded half away from zero ("12.345" is 12.35).
// - display notation, as Util2Dble reads it:
std::optional<qint64> utilCents(const QString &text);
std::optional<WideCents> utilBalanceCents(const QString &text);
// - display notation of an initial balance as typed (kMaxTypedBalanceCents):
std::optional<WideCents> typedBalanceCents(const QString &text);
// - any text, as Asc2Dble reads it; the file notation is read the same way:
std::optional<qint64> ascCents(const QString &text);
std::optional<WideCents> ascBalanceCents(const QString &text);
std::optional<qint64> fileCents(const QString &text);
// Any text as Asc2Dble reads it, with every digit it holds (no rounding to
// cents); std::nullopt where ascCents gives none. A text without a digit is
// zero.
std::optional<ExactDecimal> ascExact(const QString &text);
// What a budget line of those two amount texts comes to in a year
// (budgetPerYear), each read by ascExact; a text beyond the largest kept
// counts 0, as a blank does.
ExactDecimal budgetPerYear(const QString &monthly, const QString &yearly);

QString Dble2File(double value);
// Past the largest balance (kMaxBalanceCents) a text reads as 0.00.
QString Util2File(const QString &text);
// The file notation of an amount or a balance in display notation, for the
// writers: exactly what the text holds, and past the largest balance its
// digits as they stand, which no reader takes, rather than 0.00. So a
// save checked by the reader refuses it instead of writing another balance.
QString exactFileNotation(const QString &text);
double File2Dble(const QString &text);
double Util2Dble(const QString &text);
QString Dble2Util(double value);
QString File2Util(const QString &text);
QString Util2Util(const QString &text);
double Asc2Dble(const QString &text);
QString Asc2Util(const QString &text);
QString Asc2UtilSple(const QString &text);
QString Dble2UtilSple(double value);
QString File2UtilSple(const QString &text);
QString Dble2Util_solde(double value);
QString File2Util_solde(const QString &text);
double Frac(double value);
bool Chiffre(const QString &text);
// Also false for an amount beyond the largest kept (kMaxCents), as the
// display notation reads the rewritten text.
bool CheckFloat(QString &text);
// The same for a balance: false only beyond the largest balance
// (kMaxBalanceCents).
bool CheckFloatBalance(QString &text);

// Cents: the integer amount of hundredths that the notations above write for
// a number (integer part truncated toward zero, hundredths rounded, carried).
// Numbers only: an amount's text is read with the exact readers above.
qint64 toCents(double value);
// The nearest number, for charts: never written back as an amount.
double fromCents(WideCents cents);
// "-,####0.00" of an amount or a sum in cents; empty text for zero when
// zeroIsEmpty.
QString formatCents(WideCents cents, bool zeroIsEmpty);
// Text of the file notation for an amount or a sum in cents ("-0.50",
// "1000000.00").
QString centsToFile(WideCents cents);
// cents times a whole factor, exactly (the products the program makes of
// sums and counts stay far inside 128 bits).
WideCents multipliedCents(WideCents cents, qint64 factor);
// cents divided by a positive divisor, rounded half away from zero.
WideCents dividedCents(WideCents cents, qint64 divisor);
// The decimal digits of a magnitude, without sign or grouping.
QString wholeDigits(unsigned __int128 magnitude);

// The locale-independent leading-number reader: optional blanks, a sign,
// digits, an optional "." and digits. Text that does not begin with a number
// reads as 0; nothing after the number matters ("12abc" is 12).
double leadingNumber(const QString &text);
// The same, truncated toward zero and clamped to the range of int.
int leadingInteger(const QString &text);
// A number truncated toward zero and clamped to the range of int.
int truncatedToInt(double value);
// True when the text is exactly such a number, surrounding blanks aside.
bool isPlainNumber(const QString &text);

} // namespace routines
