#pragma once

#include "numbers/Amounts.h"
#include "numbers/Locale.h"

#include <QString>
#include <QStringView>

#include <optional>

// The display form of an amount in cents ("-,####0.00" with the locale's
// separators), the same text as routines::formatCents, made without looking
// the locale up again: the ledger makes the texts of its amounts only when
// they are shown, written or searched, so this runs for every row a search
// reads.
class AmountFormatter
{
public:
    // Enough room for any amount, separators of several units included.
    static constexpr int kBufferSize = 96;

    // The separators of the locale in force now.
    AmountFormatter();

    QString format(routines::WideCents cents, bool zeroIsEmpty) const;
    // Writes the text (a zero as "0.00") into buffer and returns its length.
    int write(routines::WideCents cents, char16_t (&buffer)[kBufferSize]) const;
    // The cents whose text (format(cents, true)) this is, for amounts of up
    // to thirteen digits before the decimal separator; nothing for any
    // other text. In the locale of the formatter, such a text reads back as
    // exactly these cents.
    std::optional<qint64> centsOf(QStringView text) const;

    // Whether both make the same texts.
    bool operator==(const AmountFormatter &other) const
    {
        return m_separators.decimal == other.m_separators.decimal
            && m_separators.grouping == other.m_separators.grouping;
    }
    const routines::Separators &separators() const { return m_separators; }

private:
    routines::Separators m_separators;
};
