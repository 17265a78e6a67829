#include "ledger/LedgerAmounts.h"

#include <algorithm>
#include <limits>

AmountFormatter::AmountFormatter() : m_separators(routines::localeSeparators())
{
    // No real locale has separators this long; the buffer must hold them.
    m_separators.decimal.truncate(4);
    m_separators.grouping.truncate(4);
}

namespace {

// The digits of a number, lowest first; returns their count.
int reversedDigits(quint64 value, char *digits)
{
    int count = 0;
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return count;
}

} // namespace

int AmountFormatter::write(routines::WideCents cents, char16_t (&buffer)[kBufferSize]) const
{
    const unsigned __int128 magnitude = cents < 0 ? (unsigned __int128)0 - (unsigned __int128)cents
                                                  : (unsigned __int128)cents;
    // Every amount and nearly every sum takes the 64-bit divisions; a
    // whole part past them is written as halves of nineteen digits.
    char digits[48];
    int count = 0;
    quint64 hundredths = 0;
    if (magnitude <= std::numeric_limits<quint64>::max()) {
        const quint64 small = quint64(magnitude);
        hundredths = small % 100;
        count = reversedDigits(small / 100, digits);
    } else {
        hundredths = quint64(magnitude % 100);
        const unsigned __int128 whole = magnitude / 100;
        constexpr quint64 kHalf = 10000000000000000000ULL; // 10^19
        if (whole <= std::numeric_limits<quint64>::max()) {
            count = reversedDigits(quint64(whole), digits);
        } else {
            count = reversedDigits(quint64(whole % kHalf), digits);
            while (count < 19)
                digits[count++] = '0';
            const unsigned __int128 rest = whole / kHalf;
            if (rest <= std::numeric_limits<quint64>::max()) {
                count += reversedDigits(quint64(rest), digits + count);
            } else {
                count += reversedDigits(quint64(rest % kHalf), digits + count);
                while (count < 38)
                    digits[count++] = '0';
                count += reversedDigits(quint64(rest / kHalf), digits + count);
            }
        }
    }

    const QString &grouping = m_separators.grouping;
    const QString &decimal = m_separators.decimal;
    int length = 0;
    if (cents < 0)
        buffer[length++] = u'-';
    for (int i = count - 1; i >= 0; --i) {
        buffer[length++] = char16_t(digits[i]);
        if (i > 0 && i % 3 == 0) {
            for (const QChar c : grouping)
                buffer[length++] = c.unicode();
        }
    }
    for (const QChar c : decimal)
        buffer[length++] = c.unicode();
    buffer[length++] = char16_t('0' + hundredths / 10);
    buffer[length++] = char16_t('0' + hundredths % 10);
    return length;
}

QString AmountFormatter::format(routines::WideCents cents, bool zeroIsEmpty) const
{
    if (cents == 0 && zeroIsEmpty)
        return QString();
    char16_t buffer[kBufferSize];
    const int length = write(cents, buffer);
    return QString(reinterpret_cast<const QChar *>(buffer), length);
}

std::optional<qint64> AmountFormatter::centsOf(QStringView text) const
{
    if (text.isEmpty())
        return 0;
    // The amount its digits make, then a check that the text is exactly the
    // one that amount is written as.
    qint64 magnitude = 0;
    int digits = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            continue;
        if (++digits > 15)
            return std::nullopt;
        magnitude = magnitude * 10 + (c.unicode() - u'0');
    }
    // Zero is written as empty text.
    if (magnitude == 0)
        return std::nullopt;
    const qint64 cents = text.startsWith(u'-') ? -magnitude : magnitude;
    char16_t buffer[kBufferSize];
    const int length = write(cents, buffer);
    if (QStringView(buffer, length) != text)
        return std::nullopt;
    return cents;
}
