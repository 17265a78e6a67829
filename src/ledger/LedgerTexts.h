#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <vector>

// The texts of one ledger, each stored once: rows refer to them by index.
// Descriptions, types, categories and marks repeat from row to row, so a
// ledger of a million operations holds a few thousand texts at most. Beside
// each text the table keeps its case-folded form (for sorting and search)
// and its UTF-8 bytes (for saving), each made on first use.
//
// A text never leaves the table while it lives: indexes stay valid, and a
// text that no row uses any more costs only its own bytes.
class LedgerTexts
{
public:
    static constexpr quint32 kEmpty = 0; // the empty text

    LedgerTexts();

    // The index of that text, added when the table does not hold it yet.
    quint32 intern(const QString &text);
    quint32 size() const { return quint32(m_texts.size()); }
    const QString &text(quint32 index) const { return m_texts[index]; }
    // The text with letter case folded: ordered and searched exactly, these
    // order and match as the program's text comparison does.
    const QString &folded(quint32 index) const;
    QByteArrayView utf8(quint32 index) const;
    // Forgets every text but the empty one.
    void clear();

private:
    std::vector<QString> m_texts;
    QHash<QString, quint32> m_indexes;
    mutable std::vector<QString> m_folded;
    mutable std::vector<QByteArray> m_utf8;
    mutable std::vector<bool> m_hasFolded;
    mutable std::vector<bool> m_hasUtf8;
};
