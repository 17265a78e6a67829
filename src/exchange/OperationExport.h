#pragma once

#include "document/AccountDocument.h"
#include "exchange/ExchangeFormats.h"
#include "ledger/LedgerSelection.h"

#include <QList>
#include <QString>

class Account;
class LedgerModel;

// Writing the operations of an account, all of them or a selection, into a
// file: tab-separated text, comma-separated text, or an account document
// holding only those operations.
namespace OperationExport {

// Which rows an export takes: the rows first to last (1-based) when last is
// positive; the selected rows (0-based, -last of them, in ledger order from
// row first on) when it is negative.
struct Range
{
    int first = 1;
    int last = 0;
    QList<int> selected;
};

// Two selected rows or more: the selection; otherwise (one row or none)
// the whole ledger.
Range rangeOf(const LedgerModel &ledger, const LedgerSelection &selection);
// The 0-based rows the range takes, in ledger order.
QList<int> rowsOf(const LedgerModel &ledger, const Range &range);

// The name the export's dialog suggests for a window of that title: the
// title with the ending of tab-separated text, ".txt", in place of the
// document's ".tvr" (letter case ignored), or after it when the title has
// none ("Savings.tvr" gives "Savings.txt", "Untitled" "Untitled.txt").
// Never the window's own document, which the export refuses: accepting
// the suggestion writes the whole ledger, or the selection, as text
// beside the account.
QString suggestedName(const QString &windowTitle);

// Writes the file all at once through the checked writer; a failed write
// leaves any file of that name as it was and returns false, *problem then
// saying why (AccountDocument::saveAlert tells it) and, for WriteFailed,
// *failure which step the system refused. A file that a window or
// another program holds is never written over. After a text export the rows
// written that were marked "x" are marked "X" (pointed and exported); the
// modified flag is left as it was in every case.
bool write(Account &account, const QString &path, ExchangeFormats::Format format, const Range &range,
           AccountDocument::SaveProblem *problem = nullptr, WriteFailure *failure = nullptr);

} // namespace OperationExport
