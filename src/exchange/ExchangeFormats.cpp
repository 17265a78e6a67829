#include "exchange/ExchangeFormats.h"

#include "document/ByteBuffer.h"
#include "files/FileTypes.h"
#include "ledger/LedgerModel.h"
#include "numbers/Locale.h"
#include "texts/MacRoman.h"

#include <QHash>

#include <algorithm>
#include <cstring>

namespace ExchangeFormats {

namespace {

// Tab-separated: nothing is quoted, so a TAB or a line break inside a text
// would shift the fields or lines after it for every reader.
struct TabVariant
{
    static void text(ByteBuffer &out, QByteArrayView text)
    {
        char *at = out.room(text.size() + 1);
        for (const char c : text)
            *at++ = c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
        *at = '\t';
    }
    static void amount(ByteBuffer &out, routines::WideCents cents, char decimal)
    {
        out.appendCents(cents, decimal);
        out.append('\t');
    }
};

// Comma-separated: quoted, a quote inside doubled, so that any text reads
// back as it was; line breaks still become blanks, since lines are read one
// by one. Amounts are quoted too: the decimal separator may be a comma.
struct CommaVariant
{
    static void text(ByteBuffer &out, QByteArrayView text)
    {
        // A quote inside a text is rare: the text is gone through once more
        // only when it holds one.
        const bool quoted = !text.isEmpty() && std::memchr(text.data(), '"', size_t(text.size())) != nullptr;
        char *at = out.room(text.size() + (quoted ? text.count('"') : 0) + 3);
        *at++ = '"';
        for (const char c : text) {
            if (quoted && c == '"')
                *at++ = '"';
            *at++ = c == '\r' || c == '\n' ? ' ' : c;
        }
        *at++ = '"';
        *at = ',';
    }
    static void amount(ByteBuffer &out, routines::WideCents cents, char decimal)
    {
        out.append('"');
        out.appendCents(cents, decimal);
        out.append(QByteArrayView("\",", 2));
    }
};

bool isAscii(QByteArrayView bytes)
{
    // Eight bytes at a time: nearly every text is.
    const char *at = bytes.data();
    const char *const end = at + bytes.size();
    for (; end - at >= 8; at += 8) {
        quint64 word;
        std::memcpy(&word, at, sizeof word);
        if (word & 0x8080808080808080ull)
            return false;
    }
    for (; at < end; ++at) {
        if (static_cast<unsigned char>(*at) >= 0x80)
            return false;
    }
    return true;
}

// What QStringView's left, mid and right give, on bytes.
QByteArrayView left(QByteArrayView text, qsizetype n)
{
    return text.first(std::min(n, text.size()));
}
QByteArrayView mid(QByteArrayView text, qsizetype position, qsizetype n)
{
    if (position >= text.size())
        return {};
    return text.sliced(position, std::min(n, text.size() - position));
}
QByteArrayView right(QByteArrayView text, qsizetype n)
{
    return text.last(std::min(n, text.size()));
}

// The cells of the rows in Mac Roman. The ledger hands its texts over in
// UTF-8, from its table of texts: ASCII, nearly all of them, is the same
// bytes in both; any other text is converted once and kept by where it
// stands in the table.
class MacRomanCells
{
public:
    explicit MacRomanCells(const LedgerModel &ledger) : m_ledger(ledger) {}

    // Valid until the next call.
    QByteArrayView cell(int row, int column)
    {
        const QByteArrayView utf8 = m_ledger.cellUtf8(row, column, m_scratch);
        if (isAscii(utf8))
            return utf8;
        const bool inTable = utf8.data() < m_scratch.data() || utf8.data() >= m_scratch.data() + m_scratch.size();
        if (!inTable) {
            m_own = MacRoman::encode(QString::fromUtf8(utf8));
            return m_own;
        }
        auto found = m_converted.constFind(utf8.data());
        if (found == m_converted.cend())
            found = m_converted.insert(utf8.data(), MacRoman::encode(QString::fromUtf8(utf8)));
        return found.value();
    }

private:
    const LedgerModel &m_ledger;
    LedgerModel::CellBuffer m_scratch;
    QHash<const char *, QByteArray> m_converted;
    QByteArray m_own;
};

template<typename Variant>
QByteArray exportLines(const LedgerModel &ledger, const QList<int> &rows)
{
    // The separator is one character in every locale the program knows.
    const QString separator = routines::localeSeparators().decimal;
    const QByteArray decimal = MacRoman::encode(separator.isEmpty() ? QStringLiteral(".") : separator.left(1));
    MacRomanCells cells(ledger);
    ByteBuffer out(qsizetype(rows.size()) * 96);
    for (const int row : rows) {
        if (row < 0 || row >= ledger.rowCount())
            continue;
        const QByteArrayView mark = cells.cell(row, LedgerColumn::Mark);
        Variant::text(out, mark == "x" ? QByteArrayView("X") : mark);
        // The day, month and year are cut from the date by position, in
        // characters: a date that is not ASCII is cut as text.
        const QByteArrayView date = cells.cell(row, LedgerColumn::Date);
        if (isAscii(date)) {
            Variant::text(out, left(date, 2));
            Variant::text(out, mid(date, 3, 2));
            Variant::text(out, right(date, 4));
        } else {
            const QString text = ledger.cell(row, LedgerColumn::Date);
            for (const QStringView part : {QStringView(text).left(2), QStringView(text).mid(3, 2),
                                           QStringView(text).right(4)})
                Variant::text(out, MacRoman::encode(part));
        }
        Variant::text(out, cells.cell(row, LedgerColumn::Type));
        Variant::text(out, cells.cell(row, LedgerColumn::Description));
        Variant::text(out, cells.cell(row, LedgerColumn::Category));
        const LedgerNumbers &numbers = ledger.numbers(row);
        Variant::amount(out, numbers.debitCents, decimal.at(0));
        Variant::amount(out, numbers.creditCents, decimal.at(0));
        Variant::amount(out, numbers.balanceCents(), decimal.at(0));
        out.append('\n');
    }
    return out.take();
}

} // namespace

std::optional<Format> formatOf(const QString &fileName)
{
    FileTypes::_Initialize();
    if (FileTypes::TextTab()->matches(fileName))
        return Format::Tab;
    if (FileTypes::TextCsv()->matches(fileName))
        return Format::Comma;
    if (FileTypes::DocTvr()->matches(fileName))
        return Format::Document;
    return std::nullopt;
}

QByteArray ExporterTXT(const LedgerModel &ledger, const QList<int> &rows)
{
    return exportLines<TabVariant>(ledger, rows);
}

QByteArray ExporterCSV(const LedgerModel &ledger, const QList<int> &rows)
{
    return exportLines<CommaVariant>(ledger, rows);
}

namespace {

// Where the next c stands in line from from on, -1 when none does. Fields
// are a few characters long: a plain loop finds their end sooner than a
// call to a search made for long texts.
qsizetype indexOfByte(QByteArrayView line, char c, qsizetype from)
{
    for (qsizetype at = from; at < line.size(); ++at) {
        if (line.data()[at] == c)
            return at;
    }
    return -1;
}

} // namespace

void fieldsTXT(QByteArrayView line, LineFields &fields)
{
    fields.fill(QByteArrayView());
    qsizetype start = 0;
    for (int field = 0; field < kFieldCount && start <= line.size(); ++field) {
        qsizetype end = indexOfByte(line, '\t', start);
        if (end < 0)
            end = line.size();
        fields[size_t(field)] = line.sliced(start, end - start);
        start = end + 1;
    }
}

namespace {

// The field at position, and the position of the next one; a quoted field
// with doubled quotes is read into storage.
QByteArrayView nextCommaField(QByteArrayView line, qsizetype &position, std::deque<QByteArray> &storage)
{
    const qsizetype length = line.size();
    if (position < 0 || position >= length) {
        position = length + 1;
        return QByteArrayView();
    }
    if (line.at(position) != '"') {
        const qsizetype comma = indexOfByte(line, ',', position);
        const qsizetype end = comma < 0 ? length : comma;
        const QByteArrayView field = line.sliced(position, end - position);
        position = end + 1;
        return field;
    }
    const qsizetype start = position + 1;
    qsizetype quote = indexOfByte(line, '"', start);
    if (quote < 0) {
        // No closing quote: the field runs to the end of the line.
        position = length;
        return line.sliced(start);
    }
    if (quote + 1 >= length || line.at(quote + 1) != '"') {
        position = quote + 2;
        return line.sliced(start, quote - start);
    }
    // Doubled quotes: each pair stands for one quote.
    QByteArray field;
    qsizetype i = start;
    for (;;) {
        field += line.sliced(i, quote - i);
        if (quote + 1 < length && line.at(quote + 1) == '"') {
            field += '"';
            i = quote + 2;
            quote = line.indexOf('"', i);
            if (quote < 0) {
                field += line.sliced(i);
                i = length;
                break;
            }
            continue;
        }
        // Past the closing quote and the separator after it.
        i = quote + 2;
        break;
    }
    position = i;
    storage.push_back(field);
    return storage.back();
}

} // namespace

void fieldsCSV(QByteArrayView line, LineFields &fields, std::deque<QByteArray> &storage)
{
    qsizetype position = 0;
    for (QByteArrayView &field : fields)
        field = nextCommaField(line, position, storage);
}

QByteArray ExtraireChamp(QByteArrayView line, qsizetype &position)
{
    std::deque<QByteArray> storage;
    return nextCommaField(line, position, storage).toByteArray();
}

} // namespace ExchangeFormats
