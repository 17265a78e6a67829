#include "automatic/MonthlyList.h"

#include "foundations/Amounts.h"
#include "foundations/Dates.h"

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
    qint64 cents = 0;
    for (int row = 0; row < list.rowCount(); ++row)
        cents += routines::toCents(routines::Util2Dble(list.cell(row, column)));
    return routines::formatCents(cents, true);
}

} // namespace

int CalIndex(const AutoOperationModel &list, const QString &day)
{
    const int count = list.rowCount();
    if (count == 0)
        return 1;
    const int key = dayValue(day);
    int low = 1;
    int high = count;
    int middle = 0;
    int value = 0;
    while (key != value && low <= high) {
        middle = (low + high) / 2;
        value = dayValue(list.cell(middle - 1, Day));
        if (key >= value)
            low = middle + 1;
        else
            high = middle - 1;
    }
    const int position = key > value ? middle + 1 : middle;
    // A key of 0 stops the search before any probe: position 0 is no place.
    return std::clamp(position, 1, count + 1);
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
    for (int column = Mark; column <= Credit; ++column)
        list.setCell(row, column, cells.at(column));
}

oLigne recordOf(const AutoOperationModel &list, int row)
{
    oLigne ligne;
    ligne.pointage = list.cell(row, Mark);
    ligne.jour = list.cell(row, Day).left(2);
    ligne.nature = list.cell(row, Type);
    ligne.description = list.cell(row, Description);
    ligne.code = list.cell(row, Category);
    ligne.debit = list.cell(row, Debit);
    ligne.credit = list.cell(row, Credit);
    return ligne;
}

Placed EcritOperation(AutoOperationModel &list, oLigne &ligne)
{
    ligne.jour = routines::formatagedate(ligne.jour, 2);
    const int position = CalIndex(list, ligne.jour);
    Placed placed;
    placed.id = Classement(list, position, ligne);
    placed.row = list.rowOfId(placed.id);
    return placed;
}

QString totalDebit(const AutoOperationModel &list)
{
    return total(list, Debit);
}

QString totalCredit(const AutoOperationModel &list)
{
    return total(list, Credit);
}

} // namespace MonthlyList
