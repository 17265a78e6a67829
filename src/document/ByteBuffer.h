#pragma once

#include "ledger/LargeVector.h"
#include "numbers/Amounts.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>

#include <algorithm>
#include <cstring>
#include <limits>

// The bytes of a file as writers of every row make them (the document, the
// exports), line after line: one buffer of the expected size, grown by
// doubling, no text of the whole file held beside it.
class ByteBuffer
{
public:
    explicit ByteBuffer(qsizetype expected)
    {
        m_bytes.resize(std::max<qsizetype>(expected, 256));
        adviseLargePages(m_bytes.constData(), size_t(m_bytes.size()));
    }

    void append(QByteArrayView bytes)
    {
        if (!bytes.isEmpty()) // an empty view may have no data at all
            std::memcpy(room(bytes.size()), bytes.data(), size_t(bytes.size()));
    }
    void append(char c) { *room(1) = c; }
    void append(QLatin1StringView text) { append(QByteArrayView(text.data(), text.size())); }
    // Room for size bytes at the end, to be written by the caller.
    char *room(qsizetype size)
    {
        if (m_used + size > m_bytes.size()) {
            m_bytes.resize(std::max(m_bytes.size() * 2, m_used + size));
            adviseLargePages(m_bytes.constData(), size_t(m_bytes.size()));
        }
        char *at = m_bytes.data() + m_used;
        m_used += size;
        return at;
    }
    // "-####0.00": the sign only below zero, no grouping, two decimals
    // after the separator given. Balances may pass 64 bits.
    void appendCents(routines::WideCents cents, char decimal = '.')
    {
        char buffer[48];
        char *const end = buffer + sizeof buffer;
        char *p = end;
        unsigned __int128 wide = cents < 0 ? (unsigned __int128)0 - (unsigned __int128)cents
                                           : (unsigned __int128)cents;
        // The 64-bit divisions for every amount; the wide ones only past them.
        const bool small = wide <= std::numeric_limits<quint64>::max();
        const unsigned hundredths = small ? unsigned(quint64(wide) % 100) : unsigned(wide % 100);
        wide = small ? quint64(wide) / 100 : wide / 100;
        *--p = char('0' + hundredths % 10);
        *--p = char('0' + hundredths / 10);
        *--p = decimal;
        while (wide > std::numeric_limits<quint64>::max()) {
            *--p = char('0' + unsigned(wide % 10));
            wide /= 10;
        }
        quint64 magnitude = quint64(wide);
        do {
            *--p = char('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (cents < 0)
            *--p = '-';
        append(QByteArrayView(p, end - p));
    }
    QByteArray take()
    {
        m_bytes.resize(m_used);
        return std::move(m_bytes);
    }

private:
    QByteArray m_bytes;
    qsizetype m_used = 0;
};
