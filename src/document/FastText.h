#pragma once

#include "account/LedgerAmounts.h"

#include <QByteArrayView>
#include <QString>

#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// Helpers for readers of many lines of text: texts that repeat are decoded
// once and shared, and amounts are formatted in one allocation
// (AmountFormatter).

// Decoded texts by their bytes. The bytes must outlive the table; past
// tens of thousands of distinct texts new ones are decoded without being kept.
class SharedTexts
{
public:
    QString text(QByteArrayView bytes);

private:
    static constexpr size_t kFewEntries = 16;
    static constexpr size_t kMaximumEntries = 65536;
    std::vector<std::pair<std::string_view, QString>> m_few;
    std::unordered_map<std::string_view, QString> m_many;
};
