/*
 * Keeps monthly operations as rows of text cells in day order and adds up their amounts. A new
 * record has its day reformatted, its place searched and its cells inserted, after which its row
 * is found again by identity; a replaced one is overwritten where it stands. The order of the
 * cells in cellsOf must follow the Column values, since rows are written and summed by them.
 */
#include "automatic/MonthlyList.h"

#include "exchange/ClipboardLine.h"
#include "numbers/Amounts.h"
#include "numbers/Dates.h"
#include "texts/TextTable.h"

#include <algorithm>
#include <cmath>

namespace MonthlyList {

namespace {

int dayValue(const QString &text)
{
    return int(std::trunc(routines::leadingNumber(text)));
}

QString total(const AutoOperationModel &list, int column)
{
    routines::WideCents cents = 0;
    for (int row = 0; row < list.rowCount(); ++row)
        cents += routines::utilCents(list.cell(row, column)).value_or(0);
    return routines::formatCents(cents, true);
}

} // namespace

int CalIndex(const AutoOperationModel &list, const QString &day)
{
    // Days are compared as numbers, not as text. With days 5, 10, 10, 20 a new 12 probes rows 2, 3
    // and 4 and gets place 4; a new 10 stops at the first probe and gets place 2.
    return placeByKey(list.rowCount(), dayValue(day), [&list](int row) { return dayValue(list.cell(row, Day)); });
}

QStringList cellsOf(const oLigne &ligne)
{
    return {ligne.pointage, ligne.jour, ligne.nature, ligne.description,
            ligne.code,     ligne.debit, ligne.credit, QString()};
}

quint64 Classement(AutoOperationModel &list, int position, const oLigne &ligne)
{
    return list.insertRowAt(position - 1, cellsOf(ligne));
}

void setRow(AutoOperationModel &list, int row, const oLigne &ligne)
{
    const QStringList cells = cellsOf(ligne);
    // Stops at Credit, so the Balance cell keeps what it held.
    for (int column = Mark; column <= Credit; ++column)
        list.setCell(row, column, cells.at(column));
}

void RemplaceOperation(AutoOperationModel &list, int row, oLigne &ligne)
{
    ligne.jour = routines::formatagedate(ligne.jour, 2);
    setRow(list, row, ligne);
}

oLigne recordOf(const AutoOperationModel &list, int row)
{
    return recordOfRow(list, row);
}

Placed EcritOperation(AutoOperationModel &list, oLigne &ligne)
{
    // Comes before the search, so that the place and the stored cell are drawn from the same text.
    ligne.jour = routines::formatagedate(ligne.jour, 2);
    const int position = CalIndex(list, ligne.jour);
    Placed placed;
    placed.id = Classement(list, position, ligne);
    placed.row = list.rowOfId(placed.id);
    return placed;
}

quint64 load(AutoOperationModel &into, const AutoOperationModel &stored)
{
    into.assign(stored);
    for (int row = 0; row < into.rowCount(); ++row)
        into.setCell(row, Balance, QString());
    return 0;
}

std::optional<oLigne> recordOfLine(const ClipboardLine &line, const QDate &)
{
    return line.toMonthlyRecord();
}

QString totalDebit(const AutoOperationModel &list)
{
    return total(list, Debit);
}

QString totalCredit(const AutoOperationModel &list)
{
    return total(list, Credit);
}

QList<QStringList> totalRows(const AutoOperationModel &list)
{
    return {{QStringLiteral(" "), QString(), QString(), mFenetre1::bTotalMensuel(), QString(), totalDebit(list),
             totalCredit(list), QString()}};
}

} // namespace MonthlyList
