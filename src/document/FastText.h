#pragma once

#include "foundations/Locale.h"

#include <QByteArrayView>
#include <QString>

#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// Helpers that let the reader build a hundred thousand rows quickly: texts
// that repeat (marks, types, categories) are decoded once and shared, and
// amounts are formatted in one allocation.

// The display form of an amount in cents, the same text as
// routines::formatCents, with the locale's separators read once.
class AmountFormatter
{
public:
    AmountFormatter();
    QString format(qint64 cents, bool zeroIsEmpty) const;

private:
    routines::Separators m_separators;
};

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
