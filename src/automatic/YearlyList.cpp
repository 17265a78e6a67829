/*
 * Turns yearly operations into list rows and back, and sums them by month. A record becomes nine
 * cells, is given a place by its key and is inserted with its identity; loading and adding share
 * that one path, so the month marks and annual total are computed afresh each time. Clipboard
 * lines are first converted into such records. The recap reads the cells back, so it depends on
 * the amounts and month numbers kept in the rows and not on the marks.
 */
#include "automatic/YearlyList.h"

#include "exchange/ClipboardLine.h"
#include "numbers/Amounts.h"
#include "numbers/Dates.h"
#include "texts/TextTable.h"

#include <algorithm>

namespace YearlyList {

namespace {

qint64 centsOf(const QString &display)
{
    // Text that does not read as an amount counts as zero, so an empty debit or credit cell needs
    // no special case.
    return routines::utilCents(display).value_or(0);
}

// A row's key: the number of the last two characters of its date cell
// times 100 plus its day. The last two are month marks, which read as 0, so
// the key is the day.
qint64 rowKey(const QString &dateCell)
{
    const qint64 marks = chunkValue(QStringView(dateCell).right(2));
    return marks * 100 + chunkValue(QStringView(dateCell).left(2));
}

// The cells of a record, with the month letters looked up once by the
// caller (a lookup costs more than the rest of a row).
QStringList cellsWithLetters(const oLigne &ligne, const QString &letters)
{
    // The date cell has a fixed shape: two characters for the day, a blank and twelve marks. With
    // "0106", positions 1 and 6 hold letters and the other ten hold dots. If the letters text is
    // too short for a chosen month, "?" keeps the later marks in position.
    const std::array<bool, 13> chosen = chosenMonths(ligne.mois);
    QString date = ligne.jour.left(2) + u' ';
    date.reserve(date.size() + 12);
    for (int month = 1; month <= 12; ++month) {
        if (!chosen[size_t(month)])
            date += u'.';
        else
            date += month <= letters.size() ? letters.at(month - 1) : QChar(u'?');
    }
    // The order must follow the Column enum, since cells are read and written by that index.
    return {ligne.pointage, date,       ligne.nature, ligne.description,
            ligne.code,     ligne.debit, ligne.credit, annualTotal(ligne.debit, ligne.credit, ligne.mois),
            ligne.mois};
}

// Shared by AjouteOperation and load. The day is cut to two characters and brought to two digits
// first, because both the date cell and the search key are made from it.
PlacedRow place(AutoOperationModel &list, oLigne &ligne, quint64 id, const QString &letters)
{
    ligne.jour = routines::formatagedate(ligne.jour.left(2), 2);
    const QStringList cells = cellsWithLetters(ligne, letters);
    const int index = CalIndex(list, ligne.jour, ligne.mois.left(2));
    ligne.jour = cells.at(Date);
    PlacedRow placed;
    placed.id = list.insertRowAt(index, cells, id);
    placed.row = index;
    return placed;
}

QString twoDigits(int value)
{
    return routines::formatagedate(QString::number(value), 2);
}

} // namespace

QString beepMark()
{
    return QStringLiteral(u"\u266A");
}

// Skips blanks, takes one optional sign, then reads digits up to the first other character: " 7"
// gives 7, "-3" gives -3 and "J." gives 0.
int chunkValue(QStringView chunk)
{
    qsizetype at = 0;
    while (at < chunk.size() && (chunk.at(at) == u' ' || chunk.at(at) == u'\t'))
        ++at;
    bool negative = false;
    if (at < chunk.size() && (chunk.at(at) == u'-' || chunk.at(at) == u'+')) {
        negative = chunk.at(at) == u'-';
        ++at;
    }
    int value = 0;
    // Another digit is taken only while the value is below 100000000, so the largest possible
    // result is 999999999, which fits an int.
    for (; at < chunk.size() && chunk.at(at) >= u'0' && chunk.at(at) <= u'9' && value < 100000000; ++at)
        value = value * 10 + (chunk.at(at).unicode() - '0');
    return negative ? -value : value;
}

std::array<bool, 13> chosenMonths(const QString &months)
{
    std::array<bool, 13> chosen{};
    forEachMonth(months, [&chosen](int month) { chosen[size_t(month)] = true; });
    return chosen;
}

QString annualTotal(const QString &debit, const QString &credit, const QString &months)
{
    const std::array<bool, 13> chosen = chosenMonths(months);
    // Entry 0 is never set, because forEachMonth visits 1 to 12 only, so counting the whole array
    // counts the months. For credit 10.00, debit 2.50 and months "010601", January counts once,
    // the count is 2 and the total is (1000 - 250) * 2 = 1500 cents.
    const qint64 count = std::count(chosen.cbegin(), chosen.cend(), true);
    return routines::formatCents(
        routines::multipliedCents(routines::WideCents(centsOf(credit)) - centsOf(debit), count), true);
}

QStringList cellsOf(const oLigne &ligne)
{
    return cellsWithLetters(ligne, routines::kLettresMois());
}

void EcritOperation(AutoOperationModel &list, int row, oLigne &ligne)
{
    // Takes the first two characters of jour as they stand. Unlike place, it does not bring the
    // day to two digits, so the caller must have done so.
    const QStringList cells = cellsOf(ligne);
    ligne.jour = cells.at(Date);
    for (int column = Beep; column <= Months; ++column)
        list.setCell(row, column, cells.at(column));
}

int CalIndex(const AutoOperationModel &list, const QString &jour, const QString &months)
{
    // Day 15 with months "0106" gives 1 * 100 + 15 = 115; with no months the key is just 15.
    const qint64 key = qint64(chunkValue(QStringView(months).left(2))) * 100 + chunkValue(QStringView(jour).left(2));
    return placeByKey(list.rowCount(), key, [&list](int row) { return rowKey(list.cell(row, Date)); }) - 1;
}

PlacedRow AjouteOperation(AutoOperationModel &list, oLigne &ligne, quint64 id)
{
    return place(list, ligne, id, routines::kLettresMois());
}

oLigne recordOf(const AutoOperationModel &list, int row)
{
    oLigne ligne = recordOfRow(list, row);
    ligne.mois = list.cell(row, Months);
    return ligne;
}

quint64 load(AutoOperationModel &into, const AutoOperationModel &stored)
{
    // The rows are built in a separate list and handed over in one step, so the target never shows
    // a half-filled state.
    AutoOperationModel staging(AutoOperationModel::kYearlyColumns);
    const QString letters = routines::kLettresMois();
    quint64 last = 0;
    for (int row = 0; row < stored.rowCount(); ++row) {
        oLigne ligne = recordOf(stored, row);
        last = place(staging, ligne, stored.rowId(row), letters).id;
    }
    into.assign(staging);
    return last;
}

std::optional<oLigne> recordOfLine(const ClipboardLine &line, const QDate &today)
{
    const int day = line.day();
    if (day < 1)
        return std::nullopt;
    oLigne ligne;
    ligne.pointage = QStringLiteral(" ");
    // A day above 31 is brought down to 31, so 45 becomes "31".
    ligne.jour = QString::number(std::min(day, 31));
    switch (line.kind()) {
    case ClipboardLine::Kind::General:
        ligne.mois = twoDigits(routines::Date2mois(line.field(2)));
        break;
    case ClipboardLine::Kind::Monthly:
        ligne.mois = twoDigits(today.month());
        break;
    case ClipboardLine::Kind::Yearly:
        ligne.mois = line.field(8);
        break;
    }
    ligne.nature = line.field(3);
    ligne.description = line.field(4);
    ligne.code = line.field(5);
    ligne.debit = line.field(6);
    ligne.credit = line.field(7);
    return ligne;
}

Recap CalculTotal(const AutoOperationModel &list)
{
    Recap recap;
    const int count = list.rowCount();
    recap.empty = count == 0;
    for (int row = 0; row < count; ++row) {
        const routines::WideCents debit = centsOf(list.cell(row, Debit));
        const routines::WideCents credit = centsOf(list.cell(row, Credit));
        // Each naming of a month adds the amounts again: "0101" with a debit of 5.00 puts 1000
        // cents in January, while annualTotal counts that month once.
        forEachMonth(list.cell(row, Months), [&recap, debit, credit](int month) {
            recap.debit[size_t(month)] += debit;
            recap.credit[size_t(month)] += credit;
        });
    }
    for (int month = 1; month <= 12; ++month) {
        recap.yearDebit += recap.debit[size_t(month)];
        recap.yearCredit += recap.credit[size_t(month)];
    }
    return recap;
}

QList<QStringList> recapRows(const Recap &recap)
{
    if (recap.empty)
        return {};
    QStringList debit{mSaisie::efDebit()};
    QStringList credit{mSaisie::efCredit()};
    for (int month = 1; month <= 12; ++month) {
        debit << routines::formatCents(recap.debit[size_t(month)], true);
        credit << routines::formatCents(recap.credit[size_t(month)], true);
    }
    debit << routines::formatCents(recap.yearDebit, true);
    credit << routines::formatCents(recap.yearCredit, true);
    return {debit, credit};
}

} // namespace YearlyList
