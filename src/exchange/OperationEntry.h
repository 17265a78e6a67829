#pragma once

#include "account/LedgerRow.h"
#include "foundations/oLigne.h"

#include <QList>

#include <vector>

class Account;

// Entering many operations into a ledger at once (paste, import): each
// lands where entering it alone would put it (after the operations of its
// date, in the ledger's date direction), but the ledger is ordered once
// instead of once per operation.
namespace OperationEntry {

// The cells of an operation as entering it writes them: the date from the
// day, month and year padded to two, two and four digits; the order empty.
LedgerCells cellsOf(const oLigne &ligne);

// Enters the rows (their order cells are set here, their balances
// computed) and returns their
// identities, in the order given. Afterwards the ledger is in date order in
// its direction (oldest first unless it was newest first; a ledger sorted
// on another column goes back to date order), both balances are
// recomputed and the account is modified. No rows: nothing changes.
QList<quint64> EcritOperations(Account &account, std::vector<LedgerCells> rows);

} // namespace OperationEntry
