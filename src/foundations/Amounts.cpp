/*
 * Converts money between text, double and integer cents. Locale text is read by readDisplay;
 * looser text goes through Asc2Dble, which rewrites it with the locale's decimal separator and
 * then hands it to readDisplay too. Amount writers round and clamp in toCents, then lay out whole
 * part and hundredths from integers. The conversions from one notation to another chain a reader
 * and a writer. Nothing is kept between calls, and the number readers at the end ignore the
 * locale.
 */
#include "foundations/Amounts.h"

#include "foundations/Locale.h"

#include <QVarLengthArray>

#include <charconv>
#include <cmath>
#include <limits>

namespace routines {

namespace {

// Ten amounts at this bound add up to 9.0e18, still under qint64's limit of about 9.22e18.
constexpr qint64 kMaxCents = 900000000000000000LL; // keeps every sum inside qint64

bool isBlank(QChar c)
{
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

bool matchesAt(const QString &text, qsizetype pos, const QString &what)
{
    // An empty separator must never match: the caller advances by its length and would loop for
    // ever on zero.
    return !what.isEmpty() && QStringView(text).mid(pos).startsWith(what);
}

// Reads the display notation of the current locale: blanks and grouping
// separators anywhere, one decimal separator, a leading sign. Anything else
// means the text holds no number, which reads as 0.
double readDisplay(const QString &text, const Separators &separators)
{
    // The number is gathered as plain ASCII and read without any locale or
    // allocation: lists add up thousands of amounts at a time.
    QVarLengthArray<char, 64> clean;
    bool seenDecimal = false;
    bool seenDigit = false;
    bool seenSign = false;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            clean.append(char(c.unicode()));
            seenDigit = true;
            ++i;
        } else if (matchesAt(text, i, separators.decimal)) {
            // Tested before the grouping separator, so a text that is both counts as the decimal
            // one. A second one voids the whole text.
            if (seenDecimal)
                return 0;
            seenDecimal = true;
            clean.append('.');
            i += separators.decimal.size();
        } else if (matchesAt(text, i, separators.grouping)) {
            i += separators.grouping.size();
        } else if (isBlank(c)) {
            ++i;
        } else if ((c == u'-' || c == u'+') && !seenDigit && !seenDecimal && !seenSign) {
            // A "+" is accepted but not copied, because std::from_chars refuses a leading plus.
            seenSign = true;
            if (c == u'-')
                clean.append('-');
            ++i;
        } else {
            return 0;
        }
    }
    if (!seenDigit)
        return 0;
    // With "," as decimal and a blank as grouping, "-1 234,56" arrives here as "-1234.56"; a value
    // out of double's range reads as 0.
    double value = 0;
    const char *end = clean.constData() + clean.size();
    const std::from_chars_result read = std::from_chars(clean.constData(), end, value);
    return read.ec == std::errc() && read.ptr == end ? value : 0;
}

QString groupedDigits(quint64 whole, const QString &grouping)
{
    const QString digits = QString::number(whole);
    if (grouping.isEmpty() || digits.size() <= 3)
        return digits;
    QString out;
    out.reserve(digits.size() + digits.size() / 3 * grouping.size());
    // Digits before the first full group: 1234567 has 7, so head is 1 and separators go in before
    // indexes 1 and 4.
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

QString centsWithDecimal(qint64 cents, const QString &decimal)
{
    // The sign is written apart since -50 / 100 is 0 and would lose it: -50 cents gives "-0.50".
    const quint64 magnitude = cents < 0 ? quint64(-cents) : quint64(cents);
    QString text = cents < 0 ? QStringLiteral("-") : QString();
    text += QString::number(magnitude / 100) + decimal + twoDigits(magnitude % 100);
    return text;
}

} // namespace

qint64 toCents(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Clamping on the whole part comes before the cast below, as converting a double beyond
    // qint64's range is undefined.
    const double whole = std::trunc(value);
    if (whole >= double(kMaxCents / 100))
        return kMaxCents;
    if (whole <= -double(kMaxCents / 100))
        return -kMaxCents;
    // Same sign as the value, so a hundredths of 100 carries into the whole part.
    const double hundredths = std::round((value - whole) * 100.0);
    // 1.999 gives 1 and round(99.9) = 100, so 100 + 100 = 200 cents; -1.25 gives -100 - 25 = -125.
    return qint64(whole) * 100 + qint64(hundredths);
}

double fromCents(qint64 cents)
{
    return double(cents) / 100.0;
}

QString formatCents(qint64 cents, bool zeroIsEmpty)
{
    if (cents == 0 && zeroIsEmpty)
        return QString();
    const Separators separators = localeSeparators();
    const quint64 magnitude = cents < 0 ? quint64(-cents) : quint64(cents);
    QString text = cents < 0 ? QStringLiteral("-") : QString();
    text += groupedDigits(magnitude / 100, separators.grouping);
    text += separators.decimal;
    text += twoDigits(magnitude % 100);
    return text;
}

QString centsToFile(qint64 cents)
{
    return centsWithDecimal(cents, QStringLiteral("."));
}

QString Dble2File(double value)
{
    return centsToFile(toCents(value));
}

QString Util2File(const QString &text)
{
    return Dble2File(Util2Dble(text));
}

double File2Dble(const QString &text)
{
    // Reads with the lenient reader, so either "." or "," serves as the decimal point whatever the
    // locale.
    return Asc2Dble(text);
}

double Util2Dble(const QString &text)
{
    return readDisplay(text, localeSeparators());
}

QString Dble2Util(double value)
{
    // Only an exact zero is empty: 0.001 passes this test and comes out as zero in full, which is
    // why formatCents is told false.
    if (value == 0)
        return QString();
    return formatCents(toCents(value), false);
}

QString File2Util(const QString &text)
{
    return Dble2Util(File2Dble(text));
}

QString Util2Util(const QString &text)
{
    return Dble2Util(Util2Dble(text));
}

double Asc2Dble(const QString &text)
{
    const Separators separators = localeSeparators();
    // Read from the right: the rightmost "." or "," is the decimal point,
    // every other one is dropped; a "-" counts only before the first digit.
    QString clean;
    bool minus = false;
    bool decimalPlaced = false;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const QChar c = text.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            clean.prepend(c);
            // A digit further left cancels a "-" already met, so "12-5" reads as 125 while
            // "-1.234,56" reads as -1234.56.
            minus = false;
        } else if (c == u'.' || c == u',') {
            if (!decimalPlaced) {
                clean.prepend(separators.decimal);
                decimalPlaced = true;
            }
        } else if (c == u'-') {
            minus = true;
        }
    }
    if (minus)
        clean.prepend(u'-');
    return readDisplay(clean, separators);
}

QString Asc2Util(const QString &text)
{
    return Dble2Util(Asc2Dble(text));
}

QString Asc2UtilSple(const QString &text)
{
    return Dble2UtilSple(Asc2Dble(text));
}

QString Dble2UtilSple(double value)
{
    return centsWithDecimal(toCents(value), localeSeparators().decimal);
}

QString File2UtilSple(const QString &text)
{
    return Dble2UtilSple(File2Dble(text));
}

QString Dble2Util_solde(double value)
{
    return formatCents(toCents(value), false);
}

QString File2Util_solde(const QString &text)
{
    return Dble2Util_solde(File2Dble(text));
}

double Frac(double value)
{
    // Rounds down, not toward zero: -1.25 gives 0.75.
    return value - std::floor(value);
}

bool Chiffre(const QString &text)
{
    return QString::compare(text, QStringLiteral("0")) >= 0
        && QString::compare(text, QStringLiteral("9")) <= 0;
}

// Strips blanks, grouping and stray points, keeping the locale's decimal separator. On false the
// caller's text is left as it was; empty text passes, so true does not promise a digit.
bool CheckFloat(QString &text)
{
    const Separators separators = localeSeparators();
    QString rewritten;
    bool decimalSeen = false;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const QChar c = text.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            rewritten.prepend(c);
        } else if (c == u' ' || c == QChar(0x00A0)) {
            // dropped
        } else if (separators.decimal.size() == 1 && c == separators.decimal.at(0)) {
            // This branch stands before the "." one so that a locale whose decimal is "." keeps
            // it.
            if (decimalSeen)
                return false;
            decimalSeen = true;
            rewritten.prepend(c);
        } else if (separators.grouping.size() == 1 && c == separators.grouping.at(0)) {
            // dropped
        } else if (c == u'.') {
            // a "." that is not the decimal separator is dropped
        } else if (c == u'-' || c == u'+') {
            if (i != 0)
                return false;
            rewritten.prepend(c);
        } else {
            return false;
        }
    }
    text = rewritten;
    return true;
}

double leadingNumber(const QString &text)
{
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
    // Written as a negated "<" so that NaN, for which the comparison is false, also lands here and
    // gives 0. Both clamps precede the cast, which is undefined outside int's range.
    if (!(whole < double(std::numeric_limits<int>::max())))
        return std::isnan(whole) ? 0 : std::numeric_limits<int>::max();
    if (whole <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(whole);
}

int leadingInteger(const QString &text)
{
    return truncatedToInt(leadingNumber(text));
}

// Walks the same digits and point as leadingNumber but must reach the end: ".5" and "5." pass,
// "12abc" and "." do not.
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
    return digits && i == trimmed.size();
}

} // namespace routines
