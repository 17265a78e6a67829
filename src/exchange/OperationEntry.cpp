#include "exchange/OperationEntry.h"

#include "account/Account.h"
#include "foundations/Dates.h"

#include <QHash>

#include <algorithm>

namespace OperationEntry {

namespace {

// The date key of a date cell, as the ledger computes it; a well-formed
// "dd/mm/yyyy" without the detour through number parsing, which would
// cost more than everything else here.
int dateKeyOf(const QString &date)
{
    const auto digit = [&date](int i) { return date.at(i).unicode() - u'0'; };
    const auto isDigit = [&date](int i) { return date.at(i) >= u'0' && date.at(i) <= u'9'; };
    if (date.size() != 10 || date.at(2) != u'/' || date.at(5) != u'/')
        return routines::DateNum(date);
    for (const int i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (!isDigit(i))
            return routines::DateNum(date);
    }
    return ((digit(6) * 10 + digit(7)) * 100 + digit(8) * 10 + digit(9)) * 10000
        + (digit(3) * 10 + digit(4)) * 100 + digit(0) * 10 + digit(1);
}

// formatagedate(text, width), without its detour through number parsing
// for the digits an operation's day, month and year usually are.
QString padded(const QString &text, int width)
{
    if (text.isEmpty() || text.size() > width)
        return routines::formatagedate(text, width);
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return routines::formatagedate(text, width);
    }
    return text.size() == width ? text : QString(width - text.size(), u'0') + text;
}

} // namespace

LedgerCells cellsOf(const oLigne &ligne)
{
    LedgerCells cells;
    cells[LedgerColumn::Mark] = ligne.pointage;
    cells[LedgerColumn::Date] = padded(ligne.jour, 2) + u'/' + padded(ligne.mois, 2) + u'/' + padded(ligne.annee, 4);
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
        keys[i] = dateKeyOf(rows[i][LedgerColumn::Date]);
        lastOrder.insert(keys[i], 0);
    }
    for (int row = 0; row < ledger.rowCount(); ++row) {
        const LedgerNumbers &numbers = ledger.numbers(row);
        const auto found = lastOrder.find(numbers.dateKey);
        if (found != lastOrder.end())
            *found = std::max(*found, numbers.orderNumber);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i][LedgerColumn::Order] = QString::number(++lastOrder[keys[i]]);
        // Computed below for every row.
        rows[i][LedgerColumn::Balance] = QString();
    }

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
