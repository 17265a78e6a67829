#pragma once

#include "exchange/ExchangeFormats.h"
#include "exchange/OperationEntry.h"
#include "ledger/LedgerRow.h"

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

// Reading a tab- or comma-separated file of operations (see
// ExchangeFormats) into ledger rows. Fields are taken by position; a field
// a line lacks reads as empty, fields after the tenth are ignored. Nothing
// here touches an account: the rows are entered afterwards, all at once
// (OperationEntry).
namespace OperationImport {

// A larger file, or one of more lines, is no list of operations: the lines
// of the largest file accepted, were they as short as lines can be, would
// take gigabytes as ledger rows.
constexpr qint64 kMaximumFileSize = qint64(50) * 1024 * 1024;
constexpr qsizetype kMaximumLines = 1'000'000;

enum class FileStatus {
    Read,       // text holds the file's text
    Unreadable, // the file could not be opened or read
    // Refused, each for its reason: no list of operations.
    NotText,      // NUL characters, as pictures and programs hold
    TooLarge,     // more bytes than kMaximumFileSize
    TooManyLines, // more lines than kMaximumLines
};

struct FileText
{
    FileStatus status = FileStatus::Unreadable;
    // The file's bytes, a byte order mark dropped and UTF-16 turned into
    // UTF-8; each text in it is read as UTF-8 when it is valid UTF-8, else
    // as Mac Roman, the encoding the export writes.
    QByteArray text;
    // Unreadable: the errno the system refused the file with.
    int error = 0;
};

// Reads a plain file whole and prepares it (decode).
FileText readFile(const QString &path);
// Text with a UTF-16 byte order mark is read as UTF-16; a UTF-8 one is
// dropped. More bytes than the limit, a NUL character, or more lines than
// the limit (told in that order) refuse the whole file.
FileText decode(QByteArrayView bytes);

struct Operations
{
    // One operation per line read, in file order, as they are entered
    // (OperationEntry): the balance of a line is checked but not kept.
    OperationEntry::Batch batch;
    // As Result::refusedLine.
    int refusedLine = 0;
};

// Lines end at CR, LF or CR LF; a line that holds nothing but blanks and
// TABs gives no operation.
Operations readOperations(QByteArrayView text, ExchangeFormats::Format format);

struct Result
{
    // One row per line read, cells 0 to 6 filled (the date "dd/mm/yyyy",
    // amounts in display form, empty for zero). The balance of the line is
    // checked but not kept, since entering the rows computes every balance
    // again; the balance and the order are empty.
    std::vector<LedgerCells> rows;
    // The 1-based line whose debit, credit or balance is no amount, 0 when
    // every line was read. Reading stops there: that line gives no row and
    // the lines after it are not read.
    int refusedLine = 0;
};

// The operations of readOperations as the cells the ledger shows for them.
Result read(QByteArrayView text, ExchangeFormats::Format format);

} // namespace OperationImport
