#include "document/FastText.h"

#include "document/DocumentLines.h"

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
