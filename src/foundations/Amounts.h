#pragma once

#include <QString>
#include <QtGlobal>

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
namespace routines {

QString Dble2File(double value);
QString Util2File(const QString &text);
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
bool CheckFloat(QString &text);

// Cents: the integer amount of hundredths that the notations above write for
// a number (integer part truncated toward zero, hundredths rounded, carried).
qint64 toCents(double value);
double fromCents(qint64 cents);
// "-,####0.00" of an amount in cents; empty text for zero when zeroIsEmpty.
QString formatCents(qint64 cents, bool zeroIsEmpty);
// Text of the file notation for an amount in cents ("-0.50", "1000000.00").
QString centsToFile(qint64 cents);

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
