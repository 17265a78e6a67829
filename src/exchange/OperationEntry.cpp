#include "exchange/OperationEntry.h"

#include "account/Account.h"
#include "foundations/Dates.h"

#include <QHash>

#include <algorithm>

namespace OperationEntry {

LedgerCells cellsOf(const oLigne &ligne)
{
    LedgerCells cells;
    cells[LedgerColumn::Mark] = ligne.pointage;
    cells[LedgerColumn::Date] = routines::formatagedate(ligne.jour, 2) + u'/' + routines::formatagedate(ligne.mois, 2)
        + u'/' + routines::formatagedate(ligne.annee, 4);
    cells[LedgerColumn::Type] = ligne.nature;
    cells[LedgerColumn::Description] = ligne.description;
    cells[LedgerColumn::Category] = ligne.code;
    cells[LedgerColumn::Debit] = ligne.debit;
    cells[LedgerColumn::Credit] = ligne.credit;
    cells[LedgerColumn::Balance] = ligne.solde;
    return cells;
}

QList<quint64> EcritOperations(Account &account, std::vector<LedgerCells> rows)
{
    QList<quint64> ids;
    if (rows.empty())
        return ids;
    LedgerModel &ledger = *account.ledger();

    // As entering one operation does: a ledger sorted on another column goes
    // back to date order in its last date direction first.
    const bool descending = account.TriListOperation() < 0;
    if (account.TriListOperation() != 1 && account.TriListOperation() != -1) {
        if (ledger.rowCount() > 0)
            descending ? account.TriParDateDown() : account.TriParDateUp();
        else
            account.setTriListOperation(descending ? -1 : 1);
    }

    // Each new operation comes after those of its date: its order within
    // the date continues from the highest one there, new rows in the order
    // given.
    std::vector<int> keys(rows.size());
    QHash<int, int> lastOrder;
    for (size_t i = 0; i < rows.size(); ++i) {
        keys[i] = routines::DateNum(rows[i][LedgerColumn::Date]);
        lastOrder.insert(keys[i], 0);
    }
    for (int row = 0; row < ledger.rowCount(); ++row) {
        const LedgerNumbers &numbers = ledger.numbers(row);
        const auto found = lastOrder.find(numbers.dateKey);
        if (found != lastOrder.end())
            *found = std::max(*found, numbers.orderNumber);
    }
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i][LedgerColumn::Order] = QString::number(++lastOrder[keys[i]]);

    const int first = ledger.rowCount();
    ledger.appendRows(rows);
    ids.reserve(qsizetype(rows.size()));
    for (int row = first; row < ledger.rowCount(); ++row)
        ids.append(ledger.rowId(row));

    account.sortLedgerByDate(descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    account.setBmodif(true);
    account.CalcSolde();
    account.CalcSoldeBanque();
    return ids;
}

} // namespace OperationEntry
