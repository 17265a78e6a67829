#include "document/DocumentLines.h"

#include "foundations/Amounts.h"
#include "foundations/Dates.h"

#include <algorithm>
#include <cmath>
#include <limits>

DocumentLines::DocumentLines(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    m_bytes = bytes;
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    m_lines.reserve(size_t(std::count(data, data + size, '\n')) + 1);
    qsizetype start = 0;
    qsizetype at = 0;
    while (at < size) {
        const char c = data[at];
        if (c == '\n' || c == '\r') {
            m_lines.emplace_back(start, at - start);
            at += (c == '\r' && at + 1 < size && data[at + 1] == '\n') ? 2 : 1;
            start = at;
        } else {
            ++at;
        }
    }
    if (start < size)
        m_lines.emplace_back(start, size - start);
}

QByteArrayView DocumentLines::line(qsizetype index) const
{
    if (index < 0 || index >= count())
        return {};
    const auto &[start, length] = m_lines[size_t(index)];
    return m_bytes.sliced(start, length);
}

QByteArrayView LineCursor::next()
{
    if (m_position >= m_lines.count()) {
        m_ranOut = true;
        return {};
    }
    return m_lines.line(m_position++);
}

qsizetype LineCursor::boundedCount(qint64 count)
{
    if (count <= 0)
        return 0;
    if (count > remaining()) {
        m_ranOut = true;
        return remaining();
    }
    return qsizetype(count);
}

namespace DocumentText {

QByteArrayView field(QByteArrayView line, int n)
{
    qsizetype start = 0;
    for (int current = 1; current < n; ++current) {
        const qsizetype tab = line.indexOf('\t', start);
        if (tab < 0)
            return {};
        start = tab + 1;
    }
    const qsizetype tab = line.indexOf('\t', start);
    return tab < 0 ? line.sliced(start) : line.sliced(start, tab - start);
}

int splitFields(QByteArrayView line, QByteArrayView *fields, int maxFields)
{
    int count = 0;
    qsizetype start = 0;
    while (count < maxFields) {
        const qsizetype tab = line.indexOf('\t', start);
        if (tab < 0) {
            fields[count++] = line.sliced(start);
            break;
        }
        fields[count++] = line.sliced(start, tab - start);
        start = tab + 1;
    }
    for (int i = count; i < maxFields; ++i)
        fields[i] = QByteArrayView();
    return count;
}

QString decode(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (uchar(c) >= 0x80)
            return routines::CorrigeTexte(bytes.toByteArray());
    }
    return QString::fromLatin1(bytes);
}

double number(QByteArrayView value)
{
    return std::trunc(routines::leadingNumber(QString::fromLatin1(value)));
}

qint64 integer(QByteArrayView value)
{
    const double n = number(value);
    if (n >= 9.0e18)
        return qint64(9000000000000000000LL);
    if (n <= -9.0e18)
        return -qint64(9000000000000000000LL);
    return qint64(n);
}

int smallInteger(QByteArrayView value)
{
    return int(std::clamp<qint64>(integer(value), std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

} // namespace DocumentText
