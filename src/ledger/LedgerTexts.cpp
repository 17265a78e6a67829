/*
 * Gives each distinct text an index and fills its folded and UTF-8 forms on first request. Five
 * parallel vectors share that index, so intern() must grow them all together.
 */
#include "ledger/LedgerTexts.h"

LedgerTexts::LedgerTexts()
{
    clear();
}

quint32 LedgerTexts::intern(const QString &text)
{
    // The hash never holds the empty text; clear() puts it at index 0 instead, with both forms
    // already marked as made.
    if (text.isEmpty())
        return kEmpty;
    const auto found = m_indexes.constFind(text);
    if (found != m_indexes.cend())
        return found.value();
    const quint32 index = quint32(m_texts.size());
    m_texts.push_back(text);
    m_folded.emplace_back();
    m_utf8.emplace_back();
    m_hasFolded.push_back(false);
    m_hasUtf8.push_back(false);
    m_indexes.insert(text, index);
    return index;
}

// The reference points into a vector that intern() may reallocate: do not hold it while adding
// texts.
const QString &LedgerTexts::folded(quint32 index) const
{
    if (!m_hasFolded[index]) {
        m_folded[index] = m_texts[index].toCaseFolded();
        m_hasFolded[index] = true;
    }
    return m_folded[index];
}

QByteArrayView LedgerTexts::utf8(quint32 index) const
{
    if (!m_hasUtf8[index]) {
        m_utf8[index] = m_texts[index].toUtf8();
        m_hasUtf8[index] = true;
    }
    return m_utf8[index];
}

void LedgerTexts::clear()
{
    m_texts.assign(1, QString());
    m_folded.assign(1, QString());
    m_utf8.assign(1, QByteArray());
    m_hasFolded.assign(1, true);
    m_hasUtf8.assign(1, true);
    m_indexes.clear();
}
