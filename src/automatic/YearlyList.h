#pragma once

#include "automatic/AutoListModel.h"
#include "numbers/Amounts.h"
#include "texts/oLigne.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class ClipboardLine;

// A list of yearly automatic operations: rows of nine cells (beep mark, the
// day in two digits with the twelve month marks, type, description,
// category, debit, credit, annual total, the chosen months). The chosen
// months are two-digit month numbers run together ("0106": January and
// June); the marks and the annual total are always computed from them and
// from the amounts, never taken from what was stored.
namespace YearlyList {

enum Column {
    Beep = 0,
    Date = 1,
    Type = 2,
    Description = 3,
    Category = 4,
    Debit = 5,
    Credit = 6,
    AnnualTotal = 7,
    Months = 8
};

// "♪": the ledger writer plays a sound when it writes the operation.
QString beepMark();

// The number a chunk of the chosen-months text begins with (blanks, a
// sign, digits), its fraction dropped: what the leading-number reader
// gives, without building a text for every chunk.
int chunkValue(QStringView chunk);

// Calls visit(month) for each chunk of two characters, from the start (the
// last chunk of an odd length is one character), that names a month from 1
// to 12; a month named twice is visited twice. Any other chunk (00, 13,
// letters, a sign) names no month and is passed over.
template <typename Visit>
void forEachMonth(const QString &months, Visit visit)
{
    for (qsizetype at = 0; at < months.size(); at += 2) {
        const int month = chunkValue(QStringView(months).mid(at, 2));
        if (month >= 1 && month <= 12)
            visit(month);
    }
}

// Which months a chosen-months text names, each once: entry m for month m
// (entry 0 unused).
std::array<bool, 13> chosenMonths(const QString &months);

// Credit minus debit (display texts) over the months named, each once, in
// display form; the empty text for zero.
QString annualTotal(const QString &debit, const QString &credit, const QString &months);

// The nine cells of the record: the day (first two characters of jour), a
// blank and the month marks; the annual total, credit minus debit over the
// chosen months, each month once (empty text for zero).
QStringList cellsOf(const oLigne &ligne);

// Fills a row in place from the record; the record's jour becomes the date
// cell. Moves, selects and writes back nothing.
void EcritOperation(AutoOperationModel &list, int row, oLigne &ligne);

// 0-based row before which an operation of that day and chosen months goes:
// the month of its first chunk times 100 plus its day, searched against the
// rows' day keys, so an operation with a first month goes after the last
// row. Always a real place, from 0 to the row count, also for a key of 0.
int CalIndex(const AutoOperationModel &list, const QString &jour, const QString &months);

// Brings the record's day to two digits and places it where CalIndex says,
// with the identity given or a new one; the record's jour becomes the date
// cell.
PlacedRow AjouteOperation(AutoOperationModel &list, oLigne &ligne, quint64 id = 0);

// The record of a row, as the entry dialog receives it (day in two digits).
oLigne recordOf(const AutoOperationModel &list, int row);

// Rebuilds a list from the rows an account keeps: each filled again and
// placed as AjouteOperation places it, keeping its identity. Returns the
// identity of the row placed last (0 for none).
quint64 load(AutoOperationModel &into, const AutoOperationModel &stored);

// The operation a clipboard line gives when pasted into the yearly list: a
// ledger line falls due on its date's day and month, a monthly line on its
// day in the month of today, a yearly line on its day and months. The mark
// is one blank. A line whose day reads 0 gives nothing.
std::optional<oLigne> recordOfLine(const ClipboardLine &line, const QDate &today);

// The twelve-month recap: per month the debits and the credits of the
// operations due then (a month named twice counts twice), and the year's.
// In cents; entry m for month m.
struct Recap
{
    bool empty = true; // no operation at all
    std::array<routines::WideCents, 13> debit{};
    std::array<routines::WideCents, 13> credit{};
    routines::WideCents yearDebit = 0;
    routines::WideCents yearCredit = 0;
};
Recap CalculTotal(const AutoOperationModel &list);
// No row for an empty list, else the debit row and the credit row of
// fourteen cells: the label, the twelve months, the year; zero as empty.
QList<QStringList> recapRows(const Recap &recap);

} // namespace YearlyList
