#pragma once

#include "account/LedgerAmounts.h"

#include <QByteArrayView>
#include <QString>

#include <vector>

// Helpers for readers of many lines of text: texts that repeat are decoded
// once and shared, and amounts are formatted in one allocation
// (AmountFormatter).

// Distinct texts by their bytes, each decoded once into a list of texts:
// the same bytes give the same place in the list. The bytes must outlive
// the table; past tens of thousands of distinct texts, new ones are added
// to the list each time they are met.
class SharedTexts
{
public:
    explicit SharedTexts(std::vector<QString> &texts) : m_texts(texts) {}

    quint32 index(QByteArrayView bytes);

private:
    struct Entry
    {
        const char *data = nullptr;
        quint64 hash = 0;
        qsizetype size = 0;
        quint32 index = 0;
    };
    static constexpr size_t kMaximumEntries = 65536;

    void grow();

    std::vector<QString> &m_texts;
    // Open addressing, at most half full: a look-up is a hash of the bytes
    // and, nearly always, one comparison.
    std::vector<Entry> m_entries = std::vector<Entry>(64);
    size_t m_used = 0;
};
