#include "document/FastText.h"

#include "document/DocumentLines.h"

#include <cstring>

namespace {

quint64 hashOf(QByteArrayView bytes)
{
    // FNV-1a: the texts of a line are short.
    quint64 hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= quint8(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

quint32 SharedTexts::index(QByteArrayView bytes)
{
    const quint64 hash = hashOf(bytes);
    size_t mask = m_entries.size() - 1;
    size_t at = size_t(hash) & mask;
    for (; m_entries[at].data != nullptr; at = (at + 1) & mask) {
        const Entry &entry = m_entries[at];
        if (entry.hash == hash && entry.size == bytes.size()
            && (bytes.isEmpty() || std::memcmp(entry.data, bytes.data(), size_t(bytes.size())) == 0))
            return entry.index;
    }
    const quint32 index = quint32(m_texts.size());
    m_texts.push_back(DocumentText::decode(bytes));
    // An empty view may have no data: it is kept as any other, at a place
    // of its own.
    static const char nothing = 0;
    const char *data = bytes.data() ? bytes.data() : &nothing;
    if (m_used >= kMaximumEntries)
        return index;
    if ((m_used + 1) * 2 > m_entries.size()) {
        grow();
        mask = m_entries.size() - 1;
        for (at = size_t(hash) & mask; m_entries[at].data != nullptr; at = (at + 1) & mask) {
        }
    }
    m_entries[at] = {data, hash, bytes.size(), index};
    ++m_used;
    return index;
}

void SharedTexts::grow()
{
    std::vector<Entry> old(m_entries.size() * 2);
    old.swap(m_entries);
    const size_t mask = m_entries.size() - 1;
    for (const Entry &entry : old) {
        if (entry.data == nullptr)
            continue;
        size_t at = size_t(entry.hash) & mask;
        while (m_entries[at].data != nullptr)
            at = (at + 1) & mask;
        m_entries[at] = entry;
    }
}
