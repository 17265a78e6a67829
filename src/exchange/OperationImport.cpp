#include "exchange/OperationImport.h"

#include "document/DocumentLines.h"
#include "document/ReadTexts.h"
#include "document/WholeFile.h"
#include "files/SystemCalls.h"
#include "numbers/Amounts.h"
#include "numbers/Dates.h"
#include "numbers/Locale.h"
#include "texts/Limits.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>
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

// Where the next c stands from at on, or end when none does. An empty
// text may have no bytes at all (a null pointer), which memchr must never
// be given, even for no length.
const char *nextOf(const char *at, const char *end, char c)
{
    if (at >= end)
        return end;
    const void *found = std::memchr(at, c, size_t(end - at));
    return found ? static_cast<const char *>(found) : end;
}

// Lines ended by CR, LF or CR LF, the last one with or without its end.
qsizetype lineCount(QByteArrayView text)
{
    const char *const end = text.data() + text.size();
    qsizetype lines = 0;
    for (const char *at = nextOf(text.data(), end, '\n'); at < end; at = nextOf(at + 1, end, '\n'))
        ++lines;
    for (const char *at = nextOf(text.data(), end, '\r'); at < end; at = nextOf(at + 1, end, '\r')) {
        if (at + 1 == end || at[1] != '\n')
            ++lines;
    }
    return lines + (text.isEmpty() || text.endsWith('\n') || text.endsWith('\r') ? 0 : 1);
}

// decode, keeping the bytes where they are when they need no change.
FileText decoded(QByteArray bytes)
{
    FileText result;
    result.status = FileStatus::TooLarge;
    if (bytes.size() > kMaximumFileSize)
        return result;
    std::optional<QStringConverter::Encoding> utf16;
    if (bytes.startsWith("\xFF\xFE"))
        utf16 = QStringConverter::Utf16LE;
    else if (bytes.startsWith("\xFE\xFF"))
        utf16 = QStringConverter::Utf16BE;
    if (utf16) {
        QStringDecoder decoder(*utf16, QStringConverter::Flag::Stateless);
        result.text = QString(decoder.decode(QByteArrayView(bytes).sliced(2))).toUtf8();
    } else {
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        result.text = std::move(bytes);
    }
    if (result.text.contains('\0'))
        return FileText{FileStatus::NotText, QByteArray()};
    if (lineCount(result.text) > kMaximumLines)
        return FileText{FileStatus::TooManyLines, QByteArray()};
    result.status = FileStatus::Read;
    return result;
}

// The number a date part of at most width digits makes, which
// formatagedate pads with zeros on the left to width; -1 for any other.
int paddedPart(QByteArrayView part, int width)
{
    if (part.size() > width || !allDigits(part))
        return -1;
    int value = 0;
    for (const char c : part)
        value = value * 10 + (c - '0');
    return value;
}

// What the import makes of a field of a file: texts decoded once and
// shared, and the amounts and date parts that files written by the export
// hold read straight into numbers. Anything else goes the long way, which
// gives the same result.
class FieldReader
{
public:
    explicit FieldReader(OperationEntry::Batch &batch)
        : m_batch(batch),
          m_texts([&batch](const QString &text) { return text.isEmpty() ? 0 : batch.addText(text); })
    {
        // A text beyond the limit is decoded only as far as it is kept.
        m_texts.cutLongTexts();
        const QString decimal = routines::localeSeparators().decimal;
        if (decimal.size() == 1 && decimal.at(0).unicode() < 0x80)
            m_decimal = char(decimal.at(0).unicode());
    }

    quint32 text(QByteArrayView field) { return m_texts.index(field); }
    bool shortened() const { return m_texts.shortened(); }

    // "dd/mm/yyyy" from the day, month and year, each padded to its width.
    void date(OperationEntry::Batch::Operation &operation, QByteArrayView day, QByteArrayView month,
              QByteArrayView year) const
    {
        const int d = paddedPart(day, 2);
        const int m = paddedPart(month, 2);
        const int y = paddedPart(year, 4);
        if (d >= 0 && m >= 0 && y >= 0) {
            m_cells.setDate(m_batch, operation, d, m, y);
            return;
        }
        // Only the number a part starts with counts: a part of megabytes is
        // not decoded whole.
        const auto part = [](QByteArrayView bytes) {
            return DocumentText::decode(bytes.first(std::min(bytes.size(), Limits::kMaximumInputLength)));
        };
        m_cells.setDate(m_batch, operation,
                        routines::formatagedate(part(day), 2) + u'/' + routines::formatagedate(part(month), 2)
                            + u'/' + routines::formatagedate(part(year), 4));
    }

    // An amount in the display form, zero as empty text; false when the
    // field is no amount, or one beyond the largest kept.
    bool amount(QByteArrayView field, qint64 &cents, quint32 &shown)
    {
        if (const std::optional<qint64> plain = plainCents(field)) {
            cents = *plain;
            shown = OperationEntry::Batch::kFromNumbers;
            return true;
        }
        // No amount is that long: a field of megabytes is never decoded.
        if (field.size() > Limits::kMaximumInputLength)
            return false;
        QString text = DocumentText::decode(field);
        // Read as it is then kept: a locale's own decimal separator that the
        // free-text reading passes over would make its digits one number.
        if (!routines::CheckFloat(text) || !routines::ascCents(text))
            return false;
        m_cells.setAmount(m_batch, routines::Asc2Util(text), cents, shown);
        return true;
    }
    // The balance, computed again once imported: any sum the export writes
    // passes.
    bool isBalance(QByteArrayView field)
    {
        if (plainCents(field))
            return true;
        if (field.size() > Limits::kMaximumInputLength)
            return false;
        QString text = DocumentText::decode(field);
        return routines::CheckFloatBalance(text);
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
            // Longer amounts go the long way, which checks them.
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

    OperationEntry::Batch &m_batch;
    ReadTexts m_texts;
    OperationEntry::CellReader m_cells;
    char m_decimal = 0;
};

} // namespace

FileText readFile(const QString &path)
{
    FileText result;
    // Only a plain file: a device or a pipe could block or never end.
    QFile file;
    if (!SystemCalls::openPlainFileForReading(file, path, &result.error))
        return result;
    if (file.size() > kMaximumFileSize) {
        result.status = FileStatus::TooLarge;
        return result;
    }
    // Bytes past the limit tell a file that grew meanwhile.
    QByteArray bytes;
    if (!WholeFile::read(file, kMaximumFileSize, bytes)) {
        // The read's own errno, which Qt leaves as the system set it.
        result.error = errno;
        return result;
    }
    return decoded(std::move(bytes));
}

FileText decode(QByteArrayView bytes)
{
    if (bytes.size() > kMaximumFileSize)
        return FileText{FileStatus::TooLarge, QByteArray()};
    return decoded(bytes.toByteArray());
}

Operations readOperations(QByteArrayView text, ExchangeFormats::Format format)
{
    Operations result;
    FieldReader reader(result.batch);
    ExchangeFormats::LineFields fields;
    std::deque<QByteArray> unescaped;
    result.batch.operations.reserve(size_t(lineCount(text)));
    int lineNumber = 0;
    const char *next = text.data();
    const char *const end = next + text.size();
    // The next CR and the next LF, each looked for again only once passed:
    // a file whose lines all end in one of them is gone through once.
    const char *lineFeed = next;
    const char *carriageReturn = next;
    bool looked = false;
    while (next < end) {
        if (!looked || lineFeed < next)
            lineFeed = nextOf(next, end, '\n');
        if (!looked || carriageReturn < next)
            carriageReturn = nextOf(next, end, '\r');
        looked = true;
        const char *lineEnd = std::min(lineFeed, carriageReturn);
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
        OperationEntry::Batch::Operation operation;
        if (!reader.amount(fields[7], operation.debitCents, operation.debit)
            || !reader.amount(fields[8], operation.creditCents, operation.credit)
            || !reader.isBalance(fields[9])) {
            result.refusedLine = lineNumber;
            result.batch.shortened = reader.shortened();
            return result;
        }
        operation.mark = reader.text(fields[0]);
        reader.date(operation, fields[1], fields[2], fields[3]);
        operation.type = reader.text(fields[4]);
        operation.description = reader.text(fields[5]);
        operation.category = reader.text(fields[6]);
        result.batch.operations.push_back(operation);
    }
    result.batch.shortened = reader.shortened();
    return result;
}

Result read(QByteArrayView text, ExchangeFormats::Format format)
{
    const Operations read = readOperations(text, format);
    Result result;
    result.refusedLine = read.refusedLine;
    result.rows.reserve(read.batch.operations.size());
    const AmountFormatter amounts;
    for (const OperationEntry::Batch::Operation &operation : read.batch.operations)
        result.rows.push_back(OperationEntry::cellsOf(read.batch, operation, amounts));
    return result;
}

} // namespace OperationImport
