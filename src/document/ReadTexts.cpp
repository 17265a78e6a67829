/*
 * Looks bytes up in an open-addressed hash table, probing slot by slot. Bytes not found are
 * decoded and handed to m_enter, and the index it returns is kept beside a pointer to them. At
 * least half of the slots stay free, which is what ends each probe.
 */
#include "document/ReadTexts.h"

#include "document/DocumentLines.h"
#include "ledger/LedgerModel.h"
#include "texts/Limits.h"

#include <cstring>

namespace {

quint64 hashOf(QByteArrayView bytes)
{
    // FNV-1a: texts of a ledger are short.
    quint64 hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= quint8(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

ReadTexts::ReadTexts(LedgerModel &ledger) : ReadTexts([&ledger](const QString &text) { return ledger.internText(text); })
{
}

quint32 ReadTexts::index(QByteArrayView bytes)
{
    // Kept apart from the table, where a null data pointer marks a free slot.
    if (bytes.isEmpty()) {
        if (!m_empty)
            m_empty = m_enter(QString());
        return *m_empty;
    }
    const quint64 hash = hashOf(bytes);
    // The size starts at 256 and only doubles, so it stays a power of two and the mask can replace
    // a modulo.
    const size_t mask = m_entries.size() - 1;
    for (size_t at = size_t(hash) & mask;; at = (at + 1) & mask) {
        Entry &entry = m_entries[at];
        if (entry.data == nullptr)
            break;
        if (entry.hash == hash && entry.size == quint32(bytes.size())
            && std::memcmp(entry.data, bytes.data(), size_t(bytes.size())) == 0)
            return entry.index;
    }
    const quint32 index =
        m_enter(m_cutLong ? Limits::decodedCut(bytes, &m_shortened) : DocumentText::decode(bytes));
    if (m_used >= kMaximumEntries || bytes.size() > qsizetype(0xFFFFFFFF) || bytes.data() == nullptr)
        return index;
    if ((m_used + 1) * 2 > m_entries.size())
        grow();
    const size_t newMask = m_entries.size() - 1;
    // Searched afresh, since growing changes the mask and moves the entries.
    size_t at = size_t(hash) & newMask;
    while (m_entries[at].data != nullptr)
        at = (at + 1) & newMask;
    m_entries[at] = {bytes.data(), hash, quint32(bytes.size()), index};
    ++m_used;
    return index;
}

void ReadTexts::grow()
{
    std::vector<Entry> old(m_entries.size() * 2);
    // After the swap, old holds the filled entries and m_entries the empty, doubled table.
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
