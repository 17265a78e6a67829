#include "exchange/ExchangeFormats.h"

#include "account/LedgerModel.h"
#include "foundations/FileTypes.h"
#include "foundations/Locale.h"
#include "foundations/MacRoman.h"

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
void appendPlainAmount(QString &out, qint64 cents, const QString &decimal)
{
    char digits[24];
    char *end = digits + sizeof digits;
    char *p = end;
    quint64 magnitude = cents < 0 ? quint64(0) - quint64(cents) : quint64(cents);
    const quint64 hundredths = magnitude % 100;
    magnitude /= 100;
    do {
        *--p = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (cents < 0)
        out += u'-';
    out += QLatin1StringView(p, end - p);
    out += decimal;
    out += QChar(u'0' + int(hundredths / 10));
    out += QChar(u'0' + int(hundredths % 10));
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
    static void amount(QString &out, qint64 cents, const QString &decimal)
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
        for (const QChar c : text) {
            if (c == kQuote)
                out += kQuote;
            out += (c == u'\r' || c == u'\n') ? QChar(u' ') : c;
        }
        out += kQuote;
        out += kComma;
    }
    static void amount(QString &out, qint64 cents, const QString &decimal)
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
    const QString decimal = routines::localeSeparators().decimal;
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

QStringList fieldsTXT(QStringView line)
{
    QStringList fields;
    for (const QStringView piece : line.split(kTab))
        fields.append(piece.toString());
    return fields;
}

QStringList fieldsCSV(QStringView line)
{
    QStringList fields;
    qsizetype position = 0;
    for (int field = 0; field < 10; ++field)
        fields.append(ExtraireChamp(line, position));
    return fields;
}

QString ExtraireChamp(QStringView line, qsizetype &position)
{
    const qsizetype length = line.size();
    if (position < 0 || position >= length) {
        position = length + 1;
        return QString();
    }
    if (line.at(position) != kQuote) {
        const qsizetype comma = line.indexOf(kComma, position);
        const qsizetype end = comma < 0 ? length : comma;
        const QString field = line.mid(position, end - position).toString();
        position = end + 1;
        return field;
    }
    QString field;
    qsizetype i = position + 1;
    while (i < length) {
        const qsizetype quote = line.indexOf(kQuote, i);
        if (quote < 0) {
            // No closing quote: the field runs to the end of the line.
            field += line.mid(i);
            i = length;
            break;
        }
        field += line.mid(i, quote - i);
        if (quote + 1 < length && line.at(quote + 1) == kQuote) {
            field += kQuote;
            i = quote + 2;
            continue;
        }
        // Past the closing quote and the separator after it.
        i = quote + 2;
        break;
    }
    position = i;
    return field;
}

} // namespace ExchangeFormats
