#pragma once

#include <QDate>
#include <QtGlobal>

// The month of the last automatic writing is held as year * 100 + month.
// Months are counted as year * 12 + month, so that a year end is one month
// like any other; a month part of 00 is valid and means December of the
// year before (202400 is December 2023).
namespace AutoCatchUp {

// True when the value can name a month: above 0, year 1900 or later, month
// part 00 to 12. Anything else (0, -1, a two-digit year such as 2403, a
// month part of 13 to 99) would make a catch-up write for thousands of
// months, or for months that do not exist.
bool isRealMonth(qint64 autoMonth);

// year * 12 + month of a real month (202400 and 202312 give the same).
qint64 monthIndex(qint64 autoMonth);

// Months from the month of last writing to today's month (negative when the
// mark lies in the future). The mark must be a real month.
qint64 monthsBehind(qint64 autoMonth, const QDate &today);

enum class Action {
    Nothing,           // no automatic operation, or nothing due
    WriteWithoutAsking, // exactly one month behind: the previous month
    Ask,               // two months or more behind: the user is asked first
    InvalidMonth,      // the mark cannot be a month: nothing is written and
                       // the user is told (Erreurs::Erreur21)
};

struct Decision
{
    Action action = Action::Nothing;
    qint64 monthsBehind = 0; // meaningful for WriteWithoutAsking and Ask
};

// What to do after reading a document (or when the catch-up is asked for):
// nothing without automatic operations, whatever the mark holds.
Decision decide(qint64 autoMonth, const QDate &today, bool hasAutomaticOperations);

} // namespace AutoCatchUp
