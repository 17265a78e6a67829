/*
 * Turns the raw bytes of a document into lines, and the fields of a line into texts, numbers and
 * dates. One pass records where each line starts and how long it is; a cursor then hands the lines
 * out in order and remembers a read past the end, so that its caller can check for damage once,
 * after reading everything. Lines and fields are views into the caller's bytes, and only the
 * decoding of a text copies them. The strict readings of amounts, dates and integers leave their
 * outputs untouched when they return false, so a caller can fall back to a general conversion.
 */
#include "document/DocumentLines.h"

#include "numbers/Amounts.h"
#include "texts/StoredTexts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

DocumentLines::DocumentLines(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    m_bytes = bytes;
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    // Room for every line the bytes may hold, up to the most a document
    // has: taken without being written to, so it costs nothing.
    m_lines.reserve(size_t(std::min<qsizetype>(size / 2 + 2, kMaximumLines + 1)));
    // One pass: each line end is found once, with memchr while the lines
    // end in LF alone (as this program writes them).
    qsizetype start = 0;
    while (start < size) {
        const void *found = std::memchr(data + start, '\n', size_t(size - start));
        qsizetype end = found ? static_cast<const char *>(found) - data : size;
        // A CR before the LF, or alone, ends a line too.
        const void *cr = std::memchr(data + start, '\r', size_t(end - start));
        qsizetype next = end + 1;
        // The search for a CR stops at the LF found above, so the earlier of the two ends the
        // line. In "a\r\nb" the CR at 1 ends the line and the next starts at 3; in "a\rb" it
        // starts at 2.
        if (cr) {
            end = static_cast<const char *>(cr) - data;
            next = end + 1 < size && data[end + 1] == '\n' ? end + 2 : end + 1;
        }
        // Tested before the line is added, so a document of exactly the maximum is still accepted.
        // Past it the index is emptied, and count() is then 0.
        if (qsizetype(m_lines.size()) >= kMaximumLines) {
            m_tooMany = true;
            m_lines.clear();
            m_lines.shrink_to_fit();
            return;
        }
        m_lines.emplace_back(start, end - start);
        start = next;
    }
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
    // The position stays at the end, so further reads keep giving empty text and remaining() never
    // goes negative.
    if (m_position >= m_lines.count()) {
        m_ranOut = true;
        return {};
    }
    return m_lines.line(m_position++);
}

bool LineCursor::textRemains() const
{
    for (qsizetype index = m_position; index < m_lines.count(); ++index) {
        if (!m_lines.line(index).trimmed().isEmpty())
            return true;
    }
    return false;
}

qsizetype LineCursor::boundedCount(qint64 count)
{
    if (count <= 0)
        return 0;
    // With 4 lines left, a count of 10 gives 4 and marks the document incomplete; zero or a
    // negative count gives 0 without marking it.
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
    // Callers reuse one array for many lines: without this, a short line would show the fields of
    // the line before it.
    for (int i = count; i < maxFields; ++i)
        fields[i] = QByteArrayView();
    return count;
}

QString decode(QByteArrayView bytes)
{
    // ASCII bytes read the same in UTF-8 and Mac Roman, so only a line with a higher byte pays for
    // the copy and the conversion.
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
    // Bounded before the cast, since converting a double outside the range of qint64 is undefined.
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

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool fileFormCents(QByteArrayView text, qint64 &cents)
{
    const qsizetype size = text.size();
    qsizetype at = 0;
    const bool negative = size > 0 && text[0] == '-';
    if (negative)
        ++at;
    // "-12.30" has 6 - 1 - 3 = 2 digits before its point and gives -1230. The test for fewer than
    // one digit must come first below: it keeps the indexes from the end inside a short text.
    const qsizetype digits = size - at - 3;
    // Up to sixteen digits before the point fit in 64 bits; the amounts
    // beyond the largest kept are left to the reading that refuses them.
    if (digits < 1 || digits > 16 || text[size - 3] != '.' || !isDigit(text[size - 2])
        || !isDigit(text[size - 1]))
        return false;
    qint64 value = 0;
    for (; at < size - 3; ++at) {
        if (!isDigit(text[at]))
            return false;
        value = value * 10 + (text[at] - '0');
    }
    value = value * 100 + (text[size - 2] - '0') * 10 + (text[size - 1] - '0');
    if (value > routines::kMaxCents)
        return false;
    cents = negative ? -value : value;
    return true;
}

bool plainDate(QByteArrayView text, int &day, int &month, int &year)
{
    if (text.size() != 10 || text[2] != '/' || text[5] != '/')
        return false;
    // Only the shape is checked, not the ranges: "45/13/2024" gives 45, 13 and 2024, and the
    // caller must bound them.
    for (const int at : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (!isDigit(text[at]))
            return false;
    }
    day = (text[0] - '0') * 10 + (text[1] - '0');
    month = (text[3] - '0') * 10 + (text[4] - '0');
    year = (text[6] - '0') * 1000 + (text[7] - '0') * 100 + (text[8] - '0') * 10 + (text[9] - '0');
    return true;
}

bool plainInteger(QByteArrayView text, int &value)
{
    // Nine digits reach 999999999 at most, which fits in an int, so the loop needs no overflow
    // check.
    if (text.isEmpty() || text.size() > 9)
        return false;
    int result = 0;
    for (const char c : text) {
        if (!isDigit(c))
            return false;
        result = result * 10 + (c - '0');
    }
    value = result;
    return true;
}

} // namespace DocumentText
