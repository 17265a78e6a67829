#include "exchange/OperationImport.h"

#include "document/DocumentLines.h"
#include "document/FastText.h"
#include "foundations/Amounts.h"
#include "foundations/Dates.h"
#include "foundations/Locale.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <optional>

namespace OperationImport {

namespace {

bool isBlankLine(QByteArrayView line)
{
    for (const char c : line) {
        if (c != ' ' && c != '\t')
            return false;
    }
    return true;
}

bool allDigits(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// Lines ended by CR, LF or CR LF, the last one with or without its end.
qsizetype lineCount(QByteArrayView text)
{
    qsizetype lines = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == '\n' || (text.at(i) == '\r' && (i + 1 == text.size() || text.at(i + 1) != '\n')))
            ++lines;
    }
    return lines + (text.isEmpty() || text.endsWith('\n') || text.endsWith('\r') ? 0 : 1);
}

// Digits padded with zeros on the left to width, when the part is no more
// than that many digits (what formatagedate then gives).
bool pad(char16_t *out, QByteArrayView part, int width)
{
    if (part.size() > width || !allDigits(part))
        return false;
    const qsizetype zeros = width - part.size();
    for (qsizetype i = 0; i < zeros; ++i)
        out[i] = u'0';
    for (qsizetype i = 0; i < part.size(); ++i)
        out[zeros + i] = char16_t(part.at(i));
    return true;
}

// What the import makes of a field of a file: texts decoded once and
// shared, and the amounts and date parts that files written by the export
// hold read without a detour through text conversions. Anything else goes
// the long way, which gives the same result.
class FieldReader
{
public:
    FieldReader()
    {
        const QString decimal = routines::localeSeparators().decimal;
        if (decimal.size() == 1 && decimal.at(0).unicode() < 0x80)
            m_decimal = char(decimal.at(0).unicode());
    }

    QString text(QByteArrayView field) { return m_texts.text(field); }

    // "dd/mm/yyyy" from the day, month and year, each padded to its width.
    QString date(QByteArrayView day, QByteArrayView month, QByteArrayView year) const
    {
        char16_t text[10];
        if (!pad(text, day, 2) || !pad(text + 3, month, 2) || !pad(text + 6, year, 4)) {
            return routines::formatagedate(DocumentText::decode(day), 2) + u'/'
                + routines::formatagedate(DocumentText::decode(month), 2) + u'/'
                + routines::formatagedate(DocumentText::decode(year), 4);
        }
        text[2] = text[5] = u'/';
        return QString(reinterpret_cast<const QChar *>(text), 10);
    }

    // The display form of an amount, empty for zero; nothing when the field
    // is no amount.
    std::optional<QString> amount(QByteArrayView field)
    {
        if (const std::optional<qint64> cents = plainCents(field))
            return m_amounts.format(*cents, true);
        QString text = DocumentText::decode(field);
        if (!routines::CheckFloat(text))
            return std::nullopt;
        return routines::Asc2Util(text);
    }
    bool isAmount(QByteArrayView field)
    {
        if (plainCents(field))
            return true;
        QString text = DocumentText::decode(field);
        return routines::CheckFloat(text);
    }

private:
    // An optional minus, up to thirteen digits, and a decimal separator with
    // one or two decimals: the amounts the export writes.
    std::optional<qint64> plainCents(QByteArrayView field) const
    {
        if (field.isEmpty())
            return 0;
        if (m_decimal == 0)
            return std::nullopt;
        qsizetype i = field.startsWith('-') ? 1 : 0;
        const bool negative = i == 1;
        qint64 whole = 0;
        const qsizetype firstDigit = i;
        while (i < field.size() && field.at(i) >= '0' && field.at(i) <= '9') {
            // Longer amounts go the long way, which clamps them.
            if (i - firstDigit == 13)
                return std::nullopt;
            whole = whole * 10 + (field.at(i++) - '0');
        }
        if (i == firstDigit)
            return std::nullopt;
        qint64 hundredths = 0;
        if (i < field.size()) {
            if (field.at(i) != m_decimal)
                return std::nullopt;
            const QByteArrayView decimals = field.sliced(i + 1);
            if (decimals.isEmpty() || decimals.size() > 2 || !allDigits(decimals))
                return std::nullopt;
            hundredths = (decimals.at(0) - '0') * 10 + (decimals.size() == 2 ? decimals.at(1) - '0' : 0);
        }
        const qint64 cents = whole * 100 + hundredths;
        return negative ? -cents : cents;
    }

    SharedTexts m_texts;
    AmountFormatter m_amounts;
    char m_decimal = 0;
};

} // namespace

FileText readFile(const QString &path)
{
    FileText result;
    // Only a plain file: a device or a pipe could block or never end.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return result;
    if (info.size() > kMaximumFileSize) {
        result.status = FileStatus::Refused;
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    // One byte past the limit tells a file that grew meanwhile.
    const QByteArray bytes = file.read(kMaximumFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return result;
    return decode(bytes);
}

FileText decode(QByteArrayView bytes)
{
    FileText result;
    result.status = FileStatus::Refused;
    if (bytes.size() > kMaximumFileSize)
        return result;
    std::optional<QStringConverter::Encoding> utf16;
    if (bytes.startsWith("\xFF\xFE"))
        utf16 = QStringConverter::Utf16LE;
    else if (bytes.startsWith("\xFE\xFF"))
        utf16 = QStringConverter::Utf16BE;
    if (utf16) {
        QStringDecoder decoder(*utf16, QStringConverter::Flag::Stateless);
        result.text = QString(decoder.decode(bytes.sliced(2))).toUtf8();
    } else {
        result.text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3).toByteArray() : bytes.toByteArray();
    }
    if (result.text.contains('\0') || lineCount(result.text) > kMaximumLines)
        return FileText{FileStatus::Refused, QByteArray()};
    result.status = FileStatus::Read;
    return result;
}

Result read(QByteArrayView text, ExchangeFormats::Format format)
{
    Result result;
    FieldReader reader;
    ExchangeFormats::LineFields fields;
    std::deque<QByteArray> unescaped;
    result.rows.reserve(size_t(text.count('\n')) + 1);
    int lineNumber = 0;
    const char *next = text.data();
    const char *const end = next + text.size();
    while (next < end) {
        const char *lineEnd = next;
        while (lineEnd < end && *lineEnd != '\r' && *lineEnd != '\n')
            ++lineEnd;
        const QByteArrayView line(next, lineEnd - next);
        next = lineEnd + 1;
        if (lineEnd + 1 < end && lineEnd[0] == '\r' && lineEnd[1] == '\n')
            ++next;
        ++lineNumber;
        if (isBlankLine(line))
            continue;

        if (format == ExchangeFormats::Format::Comma)
            ExchangeFormats::fieldsCSV(line, fields, unescaped);
        else
            ExchangeFormats::fieldsTXT(line, fields);
        // All three amounts first: a line is taken whole or not at all.
        const std::optional<QString> debit = reader.amount(fields[7]);
        const std::optional<QString> credit = reader.amount(fields[8]);
        if (!debit || !credit || !reader.isAmount(fields[9])) {
            result.refusedLine = lineNumber;
            return result;
        }

        LedgerCells cells;
        cells[LedgerColumn::Mark] = reader.text(fields[0]);
        cells[LedgerColumn::Date] = reader.date(fields[1], fields[2], fields[3]);
        cells[LedgerColumn::Type] = reader.text(fields[4]);
        cells[LedgerColumn::Description] = reader.text(fields[5]);
        cells[LedgerColumn::Category] = reader.text(fields[6]);
        cells[LedgerColumn::Debit] = *debit;
        cells[LedgerColumn::Credit] = *credit;
        result.rows.push_back(std::move(cells));
    }
    return result;
}

} // namespace OperationImport
