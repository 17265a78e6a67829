#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <deque>

#include <optional>

class LedgerModel;

// The two text files that carry operations in and out of an account, and
// the account document the export can also write. Both text variants hold
// one operation per line, ten fields in this order, and nothing else (no
// header line):
//   mark, day, month, year, type, description, category, debit, credit,
//   balance
// Tab-separated text (".txt") follows every field by a TAB; comma-separated
// text (".csv") writes every field as "field", (a double quote inside is
// doubled). The export writes Mac Roman, each line ended by LF.
namespace ExchangeFormats {

enum class Format { Tab, Comma, Document };

// The kind of file a name ends in: ".txt", ".csv" or ".tvr", letter case
// ignored. None for any other name, a longer extension or none at all.
std::optional<Format> formatOf(const QString &fileName);

// The lines of those ledger rows (0-based, written in the order given):
// the mark, "x" written as "X"; the day, month and year cut from the date
// cell by position; the three texts; debit, credit and balance as plain
// amounts ("-####0.00", the locale's decimal separator, no grouping, 0.00
// for none). A TAB, CR or LF inside a text is written as a blank.
QByteArray ExporterTXT(const LedgerModel &ledger, const QList<int> &rows);
QByteArray ExporterCSV(const LedgerModel &ledger, const QList<int> &rows);

// The fields of a line, split by position, as the import reads them. A
// field that a line does not have is empty; fields after the tenth are
// ignored. Lines and fields are bytes: the separators are ASCII in every
// encoding the import reads.
constexpr int kFieldCount = 10;
using LineFields = std::array<QByteArrayView, kFieldCount>;

// Tab-separated: the pieces between TABs, as views into the line.
void fieldsTXT(QByteArrayView line, LineFields &fields);
// Comma-separated: fields 1 to 10 read one after the other by
// ExtraireChamp. Most are views into the line; a field that held doubled
// quotes is kept, read, in storage, which must outlive the fields.
void fieldsCSV(QByteArrayView line, LineFields &fields, std::deque<QByteArray> &storage);
// The comma-separated field that starts at position (0-based) in the line,
// and the position moved to where the next one starts. A field that begins
// with a double quote runs to the next lone double quote ("" inside it
// stands for one) and the character after its closing quote is skipped;
// any other field runs to the next comma. At or past the end of the line
// the field is empty.
QByteArray ExtraireChamp(QByteArrayView line, qsizetype &position);

} // namespace ExchangeFormats
