#include "document/FastText.h"

#include "document/DocumentLines.h"

AmountFormatter::AmountFormatter() : m_separators(routines::localeSeparators()) {}

QString AmountFormatter::format(qint64 cents, bool zeroIsEmpty) const
{
    if (cents == 0 && zeroIsEmpty)
        return QString();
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
    QString text;
    text.reserve(1 + count + (count / 3) * grouping.size() + decimal.size() + 2);
    if (cents < 0)
        text += u'-';
    for (int i = count - 1; i >= 0; --i) {
        text += QLatin1Char(digits[i]);
        if (i > 0 && i % 3 == 0)
            text += grouping;
    }
    text += decimal;
    const quint64 hundredths = magnitude % 100;
    text += QLatin1Char(char('0' + hundredths / 10));
    text += QLatin1Char(char('0' + hundredths % 10));
    return text;
}

QString SharedTexts::text(QByteArrayView bytes)
{
    const std::string_view key(bytes.data(), size_t(bytes.size()));
    // A few texts (marks, types, categories) are found by a short scan; the
    // many (descriptions) by hashing.
    for (const auto &[known, text] : m_few) {
        if (known == key)
            return text;
    }
    QString decoded;
    const auto found = m_many.find(key);
    if (found != m_many.end()) {
        decoded = found->second;
    } else {
        decoded = DocumentText::decode(bytes);
        if (m_few.size() < kFewEntries)
            m_few.emplace_back(key, decoded);
        else if (m_many.size() < kMaximumEntries)
            m_many.emplace(key, decoded);
    }
    return decoded;
}
