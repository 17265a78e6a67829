/*
 * Turns cents into text with the locale's separators, taken once at construction: write fills a
 * caller's buffer without allocating, and format wraps it in a QString.
 */
#include "account/LedgerAmounts.h"

#include <algorithm>

AmountFormatter::AmountFormatter() : m_separators(routines::localeSeparators())
{
    // No real locale has separators this long; the buffer must hold them.
    m_separators.decimal.truncate(4);
    m_separators.grouping.truncate(4);
}

int AmountFormatter::write(qint64 cents, char16_t (&buffer)[kBufferSize]) const
{
    // Negating in unsigned arithmetic keeps the lowest qint64 exact, where -cents would overflow.
    const quint64 magnitude = cents < 0 ? quint64(0) - quint64(cents) : quint64(cents);
    char digits[24];
    int count = 0;
    quint64 whole = magnitude / 100;
    do {
        digits[count++] = char('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);

    const QString &grouping = m_separators.grouping;
    const QString &decimal = m_separators.decimal;
    int length = 0;
    if (cents < 0)
        buffer[length++] = u'-';
    for (int i = count - 1; i >= 0; --i) {
        buffer[length++] = char16_t(digits[i]);
        // i counts the digits still to come, so a separator falls before each full group of three:
        // 1234567 cents has whole part 12345 and, with "," and ".", becomes "12,345.67".
        if (i > 0 && i % 3 == 0) {
            for (const QChar c : grouping)
                buffer[length++] = c.unicode();
        }
    }
    for (const QChar c : decimal)
        buffer[length++] = c.unicode();
    const quint64 hundredths = magnitude % 100;
    buffer[length++] = char16_t('0' + hundredths / 10);
    buffer[length++] = char16_t('0' + hundredths % 10);
    return length;
}

QString AmountFormatter::format(qint64 cents, bool zeroIsEmpty) const
{
    if (cents == 0 && zeroIsEmpty)
        return QString();
    char16_t buffer[kBufferSize];
    const int length = write(cents, buffer);
    return QString(reinterpret_cast<const QChar *>(buffer), length);
}
