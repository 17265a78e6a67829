#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class Account;

// The account document, current layout, as bytes: UTF-8, every line ended
// by LF, the last one included. No text of the account can break a line or
// shift a field: a TAB, CR or LF inside a text is written as a blank.
namespace DocumentWriter {

// The document with the operation lines that first and last choose:
// - last > 0: ledger rows first to last (1-based, both included);
// - last <= 0: the first -last of the selected rows (0-based indexes in
//   selectedRows, any order), walked in list order from the first row.
// The initial balance is the account's when first is 1, else the balance
// before row first; the bank balance is the account's when last is the
// number of rows, else 0.00. Everything after the balances is written for
// the whole account. Changes nothing in the account.
QByteArray SaveOperations(const Account &account, int first, int last,
                          const QList<int> &selectedRows = {});

// The whole account: rows 1 to the number of rows.
QByteArray wholeDocument(const Account &account);
// The whole document but its operation lines (their count stays): with the
// ledger's revision, it tells whether the whole document would change.
QByteArray wholeDocumentOutline(const Account &account);

// The next cheque number as the document keeps it: the number the text
// starts with, at least seven digits ("42" gives "0000042").
QString chequeNumberText(const QString &numerocheque);

} // namespace DocumentWriter
