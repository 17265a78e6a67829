#pragma once

#include "automatic/AutoListModel.h"
#include "texts/oLigne.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class ClipboardLine;

// A list of monthly automatic operations: rows of eight cells (mark, day in
// two digits, type, description, category, debit, credit, an empty balance),
// kept in day order as operations come in. Replacing an operation keeps its
// place, so a list whose days were changed is not re-sorted: later
// insertions search the order as it stands.
namespace MonthlyList {

enum Column { Mark = 0, Day = 1, Type = 2, Description = 3, Category = 4, Debit = 5, Credit = 6, Balance = 7 };

// 1-based position at which an operation of that day goes: a binary search
// on the day column that stops at the first row it probes holding the same
// day and goes in front of it. Always a real place, from 1 to the number of
// rows plus 1, also for a day that reads 0.
int CalIndex(const AutoOperationModel &list, const QString &day);

// Inserts the row of the record at a 1-based position (clamped to the
// list) and returns its identity.
quint64 Classement(AutoOperationModel &list, int position, const oLigne &ligne);

// Cells 0 to 6 of the row that the record gives; cell 7 empty.
QStringList cellsOf(const oLigne &ligne);
// Overwrites cells 0 to 6 of a row with the record.
void setRow(AutoOperationModel &list, int row, const oLigne &ligne);
// The same, the record's day first brought to two digits (in the record).
void RemplaceOperation(AutoOperationModel &list, int row, oLigne &ligne);
// The record of a row, as the entry dialog receives it: mark, the first two
// characters of the day, type, description, category, debit, credit.
oLigne recordOf(const AutoOperationModel &list, int row);

// Inserts the record at its place by day, its day brought to two digits in
// the record itself. Returns the new row (0-based) and its identity.
using Placed = PlacedRow;
Placed EcritOperation(AutoOperationModel &list, oLigne &ligne);

// The working copy of an account's list: the same rows and identities,
// the hidden balance column empty. Selects nothing (answers 0).
quint64 load(AutoOperationModel &into, const AutoOperationModel &stored);

// The operation a clipboard line gives when pasted into the list (see
// ClipboardLine::toMonthlyRecord); the date is not used.
std::optional<oLigne> recordOfLine(const ClipboardLine &line, const QDate &today);

// The totals of the debit and credit columns, in display form, empty for
// zero. Summed in cents; a cell that reads as no number counts 0.
QString totalDebit(const AutoOperationModel &list);
QString totalCredit(const AutoOperationModel &list);
// The total row beneath the list: "Monthly total : " and both totals.
QList<QStringList> totalRows(const AutoOperationModel &list);

} // namespace MonthlyList
