#pragma once

#include "exchange/OperationEntry.h"

#include <QDate>
#include <QList>
#include <QString>

class Account;
class LedgerModel;

// Ledger rows on the clipboard, as clipboard lines tagged "general"
// (ClipboardLine), and clipboard lines of any list back into a ledger.
namespace LedgerClipboard {

// The lines of exactly those rows (0-based), in ledger order whatever the
// order given; rows outside the ledger are left out.
QString Copy2Clipboard(const LedgerModel &ledger, QList<int> rows);

// The operation of every clipboard line of the text, in text order: a
// ledger line on its own date, whatever it reads; a line of the monthly or
// yearly list on its day in today's month, the day brought into that month
// (0 is the 1st). None for a text of no clipboard line. Texts longer than
// a text that comes in are cut, and the batch says so; it says too when a
// debit or credit is an amount beyond the largest kept.
OperationEntry::Batch operationsOf(const QString &text, const QDate &today);

// Enters those operations into the account (OperationEntry). Returns the
// identity of the row of the last line entered, 0 when the text holds no
// clipboard line or an amount beyond the largest kept, in which case
// nothing changes.
quint64 Paste4Clipboard(Account &account, const QString &text, const QDate &today);

} // namespace LedgerClipboard
