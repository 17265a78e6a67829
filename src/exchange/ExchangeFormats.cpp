#include "exchange/ExchangeFormats.h"

#include "account/LedgerModel.h"
#include "foundations/FileTypes.h"
#include "foundations/Locale.h"
#include "foundations/MacRoman.h"

#include <iterator>

namespace ExchangeFormats {

namespace {

constexpr QChar kTab = u'\t';
constexpr QChar kQuote = u'"';
constexpr QChar kComma = u',';

bool isLineBreakOrTab(QChar c)
{
    return c == u'\t' || c == u'\r' || c == u'\n';
}

// "-####0.00": the sign only for a negative amount, the whole part without
// grouping, the locale's decimal separator, two decimals.
void appendPlainAmount(QString &out, qint64 cents, QChar decimal)
{
    char16_t text[32];
    char16_t *end = text + std::size(text);
    char16_t *p = end;
    quint64 magnitude = cents < 0 ? quint64(0) - quint64(cents) : quint64(cents);
    *--p = char16_t(u'0' + magnitude % 10);
    magnitude /= 10;
    *--p = char16_t(u'0' + magnitude % 10);
    magnitude /= 10;
    *--p = decimal.unicode();
    do {
        *--p = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (cents < 0)
        *--p = u'-';
    out.append(reinterpret_cast<const QChar *>(p), end - p);
}

// Tab-separated: nothing is quoted, so a TAB or a line break inside a text
// would shift the fields or lines after it for every reader.
struct TabVariant
{
    static void text(QString &out, QStringView text)
    {
        const qsizetype start = out.size();
        out += text;
        for (qsizetype i = start; i < out.size(); ++i) {
            if (isLineBreakOrTab(out.at(i)))
                out[i] = u' ';
        }
        out += kTab;
    }
    static void amount(QString &out, qint64 cents, QChar decimal)
    {
        appendPlainAmount(out, cents, decimal);
        out += kTab;
    }
};

// Comma-separated: quoted, a quote inside doubled, so that any text reads
// back as it was; line breaks still become blanks, since lines are read one
// by one. Amounts are quoted too: the decimal separator may be a comma.
struct CommaVariant
{
    static void text(QString &out, QStringView text)
    {
        out += kQuote;
        const qsizetype start = out.size();
        out += text;
        for (qsizetype i = start; i < out.size(); ++i) {
            const QChar c = out.at(i);
            if (c == u'\r' || c == u'\n') {
                out[i] = u' ';
            } else if (c == kQuote) {
                out.insert(i, kQuote);
                ++i;
            }
        }
        out += kQuote;
        out += kComma;
    }
    static void amount(QString &out, qint64 cents, QChar decimal)
    {
        out += kQuote;
        appendPlainAmount(out, cents, decimal);
        out += kQuote;
        out += kComma;
    }
};

template<typename Variant>
QByteArray exportLines(const LedgerModel &ledger, const QList<int> &rows)
{
    // The separator is one character in every locale the program knows.
    const QString separator = routines::localeSeparators().decimal;
    const QChar decimal = separator.isEmpty() ? QChar(u'.') : separator.at(0);
    QString out;
    out.reserve(qsizetype(rows.size()) * 96);
    for (const int row : rows) {
        if (row < 0 || row >= ledger.rowCount())
            continue;
        const QString mark = ledger.cell(row, LedgerColumn::Mark);
        Variant::text(out, mark == QLatin1String("x") ? QStringLiteral("X") : mark);
        const QString date = ledger.cell(row, LedgerColumn::Date);
        Variant::text(out, QStringView(date).left(2));
        Variant::text(out, QStringView(date).mid(3, 2));
        Variant::text(out, QStringView(date).right(4));
        Variant::text(out, ledger.cell(row, LedgerColumn::Type));
        Variant::text(out, ledger.cell(row, LedgerColumn::Description));
        Variant::text(out, ledger.cell(row, LedgerColumn::Category));
        const LedgerNumbers &numbers = ledger.numbers(row);
        Variant::amount(out, numbers.debitCents, decimal);
        Variant::amount(out, numbers.creditCents, decimal);
        Variant::amount(out, numbers.balanceCents, decimal);
        out += u'\n';
    }
    return MacRoman::encode(out);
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

void fieldsTXT(QByteArrayView line, LineFields &fields)
{
    fields.fill(QByteArrayView());
    qsizetype start = 0;
    for (int field = 0; field < kFieldCount && start <= line.size(); ++field) {
        qsizetype end = line.indexOf('\t', start);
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
        const qsizetype comma = line.indexOf(',', position);
        const qsizetype end = comma < 0 ? length : comma;
        const QByteArrayView field = line.sliced(position, end - position);
        position = end + 1;
        return field;
    }
    const qsizetype start = position + 1;
    qsizetype quote = line.indexOf('"', start);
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
