#include "exchange/OperationImport.h"

#include "foundations/Amounts.h"
#include "foundations/Dates.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace OperationImport {

namespace {

bool isBlankLine(QStringView line)
{
    for (const QChar c : line) {
        if (c != u' ' && c != u'\t')
            return false;
    }
    return true;
}

QString dateOf(const QString &day, const QString &month, const QString &year)
{
    return routines::formatagedate(day, 2) + u'/' + routines::formatagedate(month, 2) + u'/'
        + routines::formatagedate(year, 4);
}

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
        const QString text = decoder.decode(bytes.sliced(2));
        if (text.contains(QChar(0)))
            return result;
        result.text = text;
    } else {
        if (bytes.contains('\0'))
            return result;
        result.text = routines::CorrigeTexte(bytes.toByteArray());
    }
    result.status = FileStatus::Read;
    return result;
}

Result read(const QString &text, ExchangeFormats::Format format)
{
    Result result;
    const QStringView all(text);
    const qsizetype length = all.size();
    int lineNumber = 0;
    qsizetype start = 0;
    while (start < length) {
        qsizetype end = start;
        while (end < length && all.at(end) != u'\r' && all.at(end) != u'\n')
            ++end;
        const QStringView line = all.mid(start, end - start);
        start = end + 1;
        if (end + 1 < length && all.at(end) == u'\r' && all.at(end + 1) == u'\n')
            ++start;
        ++lineNumber;
        if (isBlankLine(line))
            continue;

        const QStringList fields = format == ExchangeFormats::Format::Comma ? ExchangeFormats::fieldsCSV(line)
                                                                           : ExchangeFormats::fieldsTXT(line);
        // All three amounts first: a line is taken whole or not at all.
        QString amounts[3] = {fields.value(7), fields.value(8), fields.value(9)};
        bool valid = true;
        for (QString &amount : amounts)
            valid = valid && routines::CheckFloat(amount);
        if (!valid) {
            result.refusedLine = lineNumber;
            return result;
        }

        LedgerCells cells;
        cells[LedgerColumn::Mark] = fields.value(0);
        cells[LedgerColumn::Date] = dateOf(fields.value(1), fields.value(2), fields.value(3));
        cells[LedgerColumn::Type] = fields.value(4);
        cells[LedgerColumn::Description] = fields.value(5);
        cells[LedgerColumn::Category] = fields.value(6);
        cells[LedgerColumn::Debit] = routines::Asc2Util(amounts[0]);
        cells[LedgerColumn::Credit] = routines::Asc2Util(amounts[1]);
        cells[LedgerColumn::Balance] = routines::Asc2Util(amounts[2]);
        result.rows.push_back(std::move(cells));
    }
    return result;
}

} // namespace OperationImport
