#pragma once

#include <QByteArray>
#include <QChar>
#include <QIODevice>
#include <QStringList>

// The lines of a preferences file, split on CR, LF and CRLF, read from the
// device a chunk at a time as they are taken. Of each line only the value
// asked for is held; the rest, a comment of any length, is passed over.
// Every line taken is charged what it holds plus the shortest line the
// program writes (kShortestWrittenLine), which is never more than the
// program writes for it (but for a number padded with megabytes, held to
// be read): past the charge bound the reader stops, and the file is too
// large. It remembers whatever shows that the file was not one the
// program wrote whole: a line read past the end, a count out of range.
class LineReader
{
public:
    // A value TAB " // Nature1" LF: no line the program writes is shorter.
    static constexpr qint64 kShortestWrittenLine = 13;

    LineReader(QIODevice &device, qint64 chargeBound) : m_device(device), m_bound(chargeBound)
    {
        if (m_device.peek(3) == "\xEF\xBB\xBF")
            m_device.skip(3);
    }

    // Whether a line is left to take.
    bool more() { return m_at < m_chunk.size() || refill(); }

    // The text before the line's first TAB.
    QByteArray value() { return take(1, false); }
    // The text before the line's count-th separator: a TAB, or with commas
    // a comma too.
    QByteArray fields(int count, bool commas) { return take(count, commas); }
    void skip() { take(0, false); }

    // A list of count entries takes at most the lines left: a damaged count
    // must not run past the file or below 0.
    template <typename Take>
    QStringList list(qint64 count, Take takeEntry)
    {
        QStringList entries;
        if (count < 0)
            m_faulty = true;
        for (qint64 i = 0; i < count; ++i) {
            if (!more()) {
                m_faulty = true;
                break;
            }
            entries << takeEntry();
        }
        return entries;
    }

    // Read cleanly: every count in range, no line missing, and no line of
    // text left after the last one read.
    bool clean()
    {
        if (m_ranOut || m_faulty)
            return false;
        do {
            for (; m_at < m_chunk.size(); ++m_at) {
                if (!QChar::isSpace(uchar(m_chunk.at(m_at))))
                    return false;
            }
        } while (refill());
        return true;
    }

    bool tooLarge() const { return m_tooLarge; }
    bool failed() const { return m_failed; }

private:
    static constexpr qint64 kChunk = 64 * 1024;

    bool refill()
    {
        if (m_tooLarge || m_failed)
            return false;
        m_chunk.resize(kChunk);
        qint64 got = m_device.read(m_chunk.data(), kChunk);
        if (got < 0) {
            m_failed = true;
            got = 0;
        }
        m_chunk.resize(got);
        m_at = 0;
        return got > 0;
    }

    void charge(qint64 bytes)
    {
        m_charged += bytes;
        if (m_charged > m_bound) {
            m_tooLarge = true;
            m_chunk.clear();
            m_at = 0;
        }
    }

    // Takes the next line, holding what comes before its keptSeparators-th
    // separator (nothing for 0); past the end, an empty line.
    QByteArray take(int keptSeparators, bool commas)
    {
        if (!more()) {
            m_ranOut = true;
            return QByteArray();
        }
        QByteArray kept;
        bool keeping = keptSeparators > 0;
        int separators = 0;
        charge(kShortestWrittenLine);
        while (!m_tooLarge && (m_at < m_chunk.size() || refill())) {
            const char *const data = m_chunk.constData();
            const qsizetype size = m_chunk.size();
            const qsizetype start = m_at;
            qsizetype keptEnd = -1;
            qsizetype at = m_at;
            for (; at < size; ++at) {
                const char c = data[at];
                if (c == '\n' || c == '\r')
                    break;
                if (keeping && (c == '\t' || (commas && c == ',')) && ++separators == keptSeparators) {
                    keeping = false;
                    keptEnd = at;
                }
            }
            if (keptEnd < 0 && keeping)
                keptEnd = at;
            if (keptEnd > start) {
                kept.append(data + start, keptEnd - start);
                charge(keptEnd - start);
                if (m_tooLarge)
                    return QByteArray();
            }
            m_at = at;
            if (at == size)
                continue; // the line goes on in the next chunk
            const char end = data[at];
            ++m_at;
            if (end == '\r' && (m_at < m_chunk.size() || refill()) && m_chunk.at(m_at) == '\n')
                ++m_at;
            break;
        }
        return kept;
    }

    QIODevice &m_device;
    const qint64 m_bound;
    QByteArray m_chunk;
    qsizetype m_at = 0;
    qint64 m_charged = 0;
    bool m_ranOut = false;
    bool m_faulty = false;
    bool m_tooLarge = false;
    bool m_failed = false;
};
