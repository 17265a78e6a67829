#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <functional>
#include <vector>

class LedgerModel;

// The texts of a document as the ledger's table holds them, found by their
// bytes: each distinct text is decoded and entered in the table once, and
// every other row that holds the same bytes only looks its index up. The
// bytes must outlive this object.
class ReadTexts
{
public:
    explicit ReadTexts(LedgerModel &ledger) : m_ledger(ledger) {}

    quint32 index(QByteArrayView bytes);

private:
    struct Entry
    {
        const char *data = nullptr;
        quint64 hash = 0;
        quint32 size = 0;
        quint32 index = 0;
    };
    // Past this many distinct texts new ones are decoded without being kept.
    static constexpr size_t kMaximumEntries = size_t(1) << 21;

    void grow();

    LedgerModel &m_ledger;
    std::vector<Entry> m_entries = std::vector<Entry>(256);
    size_t m_used = 0;
};
