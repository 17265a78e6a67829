/*
 * Checks operations that recur in chosen months of the year. The months text, read in chunks of
 * two characters, and the amounts are the source; the month marks behind the day and the annual
 * total are derived from them whenever a row is added, rewritten or loaded. The tests go from
 * reading one chunk, through building and placing rows, to the sums per month, the operations made
 * from copied lines and the moving of rows by drag and drop. Row numbers change on the way, so
 * rows are followed by their ids.
 */
#include "automatic/YearlyList.h"

#include "exchange/ClipboardLine.h"
#include "numbers/Amounts.h"

#include <gtest/gtest.h>

#include <QMimeData>

#include <memory>
#include <ostream>

// GoogleTest finds this overload through the namespace of QString, the global one; inside the
// anonymous namespace below it would not be found. It lets a failed comparison show readable text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The day goes in as given, without marks, and the annual total has no field here: both are left
// to the code under test. In months, "0106" stands for January and June.
oLigne yearly(const QString &day, const QString &months, const QString &debit = QString(),
              const QString &credit = QString(), const QString &description = QStringLiteral("Op"))
{
    oLigne ligne;
    ligne.pointage = QStringLiteral(" ");
    ligne.jour = day;
    ligne.mois = months;
    ligne.nature = QStringLiteral("Card");
    ligne.description = description;
    ligne.code = QStringLiteral("Taxes");
    ligne.debit = debit;
    ligne.credit = credit;
    return ligne;
}

// Stored rows as an account keeps them: the marks and totals of the date
// and total cells may disagree with the months and amounts.
std::unique_ptr<AutoOperationModel> stored(const QList<QStringList> &rows)
{
    auto list = std::make_unique<AutoOperationModel>(AutoOperationModel::kYearlyColumns);
    list->setRows(rows);
    return list;
}

QStringList column(const AutoOperationModel &list, int column)
{
    QStringList cells;
    for (int row = 0; row < list.rowCount(); ++row)
        cells << list.cell(row, column);
    return cells;
}

} // namespace

TEST(YearlyList, ReadsEachChunkAsTheLeadingNumberReaderDoes)
{
    // The general number reader serves as the reference. A chunk has one or two characters, so the
    // 17 characters here give 17 single chunks and 17 x 17 = 289 pairs, among them signs without a
    // digit, leading blanks and digits followed by a letter.
    const QString alphabet = QStringLiteral(" -+.0123456789aJ\t");
    for (QChar first : alphabet) {
        EXPECT_EQ(YearlyList::chunkValue(QString(first)), routines::leadingInteger(QString(first)));
        for (QChar second : alphabet) {
            const QString chunk = QString(first) + second;
            EXPECT_EQ(YearlyList::chunkValue(chunk), routines::leadingInteger(chunk)) << chunk.toStdString();
        }
    }
}

TEST(YearlyList, MarksTheChosenMonthsAndTotalsTheYearOfARow)
{
    struct Case
    {
        QString months, debit, credit, date, total;
    };
    // The total is credit minus debit, times the number of marked months: 50.00 in January and
    // June gives 100.00, and a debit of 20.00 in three months gives -60.00. Equal amounts, or no
    // month at all, leave it empty. "010" splits into "01" and "0", and the 0 names no month.
    const Case cases[] = {
        {"0106", "", "50.00", "05 J....J......", "100.00"},
        {"010203", "20.00", "", "05 JFM.........", "-60.00"},
        {"0106", "10.00", "10.00", "05 J....J......", ""},
        {"0101", "", "1,000.00", "05 J...........", "1,000.00"}, // a month named twice counts once
        {"3", "", "1.00", "05 ..M.........", "1.00"},             // an odd length: the last chunk alone
        {"010", "", "1.00", "05 J...........", "1.00"},
        {"", "", "1.00", "05 ............", ""},
        // Chunks outside 1..12, signs and letters name no month (and never
        // reach past the twelve marks).
        {"0013-1ab99", "", "1.00", "05 ............", ""},
        {"1299", "", "0.10", "05 ...........D", "0.10"},
    };
    for (const Case &c : cases) {
        const QStringList cells = YearlyList::cellsOf(yearly("05", c.months, c.debit, c.credit));
        EXPECT_EQ(cells.at(YearlyList::Date), c.date) << c.months.toStdString();
        EXPECT_EQ(cells.at(YearlyList::AnnualTotal), c.total) << c.months.toStdString();
        // The months text is kept as entered, even the chunks that name no month; only the marks
        // and the total leave them out.
        EXPECT_EQ(cells.at(YearlyList::Months), c.months);
    }
}

TEST(YearlyList, AddsAnOperationAfterTheLastRowWhenItHasAMonth)
{
    AutoOperationModel list(AutoOperationModel::kYearlyColumns);
    // AjouteOperation changes the record it is given: the day "5" comes back as the whole date
    // cell, padded and with its marks.
    oLigne first = yearly("5", "0106", "", "50.00", "First");
    const PlacedRow placed = YearlyList::AjouteOperation(list, first);
    EXPECT_EQ(placed.row, 0);
    EXPECT_EQ(list.rowId(0), placed.id);
    EXPECT_EQ(first.jour, "05 J....J......");
    EXPECT_EQ(list.rowCells(0),
              QStringList({" ", "05 J....J......", "Card", "First", "Taxes", "", "50.00", "100.00", "0106"}));

    // Whatever its day: the key of a chosen month is above every row's day.
    for (const char *day : {"28", "01", "15"}) {
        // As each of these goes to the end, the list ends up in the order 05, 28, 01, 15, which is
        // not sorted by day.
        oLigne next = yearly(day, "12");
        const int row = YearlyList::AjouteOperation(list, next).row;
        EXPECT_EQ(row, list.rowCount() - 1);
    }
    EXPECT_EQ(column(list, YearlyList::Date).join(u'|'),
              "05 J....J......|28 ...........D|01 ...........D|15 ...........D");

    // Without a month, the day is the key: placed by day among the rows as
    // they stand, in front of the first row of its day that the search meets.
    oLigne noMonth = yearly("20", "");
    // Among 05, 28, 01, 15 the day 20 goes in front of 28, so at row 1, although smaller days
    // follow further down.
    EXPECT_EQ(YearlyList::AjouteOperation(list, noMonth).row, 1);
    // The row just added has pushed 28 down to row 2. CalIndex counts from 0 here, unlike the one
    // of the monthly list, which counts from 1.
    EXPECT_EQ(YearlyList::CalIndex(list, "28", "00"), 2);
}

TEST(YearlyList, AKeyOfZeroStillLandsOnARealPlace)
{
    AutoOperationModel list(AutoOperationModel::kYearlyColumns);
    for (const char *day : {"10", "20"}) {
        oLigne ligne = yearly(day, "03");
        YearlyList::AjouteOperation(list, ligne);
    }
    // "ab" and the empty text read as day 0, just as "00" does, and neither "" nor "-1" chooses a
    // month, so the key is 0 each time. The answer has to be row 0 and not a place in front of it,
    // because the row is inserted there.
    for (const char *day : {"00", "ab", ""}) {
        EXPECT_EQ(YearlyList::CalIndex(list, day, ""), 0) << day;
        EXPECT_EQ(YearlyList::CalIndex(list, day, "-1"), 0) << day;
    }
    oLigne zero = yearly("00", "");
    const PlacedRow placed = YearlyList::AjouteOperation(list, zero);
    EXPECT_EQ(placed.row, 0);
    EXPECT_EQ(list.rowCount(), 3);
}

TEST(YearlyList, FillingARowKeepsItsPlaceAndComputesItAgain)
{
    const auto kept = stored({{" ", "05 J...........", "", "A", "", "1.00", "", "-1.00", "01"},
                              {" ", "10 J...........", "", "B", "", "1.00", "", "-1.00", "01"}});
    AutoOperationModel &list = *kept;
    // Day 28 would belong after the row of day 10, but the row is filled where it stands. January
    // and December make two months, so the total is 2 x 2.00 = 4.00.
    oLigne changed = yearly("28", "0112", "", "2.00");
    changed.pointage = YearlyList::beepMark();
    YearlyList::EcritOperation(list, 0, changed);
    EXPECT_EQ(changed.jour, "28 J..........D");
    EXPECT_EQ(list.rowCells(0),
              QStringList({"\u266A", "28 J..........D", "Card", "Op", "Taxes", "", "2.00", "4.00", "0112"}));
    EXPECT_EQ(list.cell(1, YearlyList::Description), "B");

    // The way back: the day is cut out of "28 J..........D" without its marks, and the months come
    // from their own cell, not from the marks.
    const oLigne back = YearlyList::recordOf(list, 0);
    EXPECT_EQ(back.pointage, "\u266A");
    EXPECT_EQ(back.jour, "28");
    EXPECT_EQ(back.mois, "0112");
    EXPECT_EQ(back.credit, "2.00");
}

TEST(YearlyList, LoadingComputesMarksAndTotalsAgainAndKeepsIdentities)
{
    // The date and total cells as stored disagree with the months and
    // amounts; the last row has no month and its day puts it first.
    const auto kept =
        stored({{"\u266A", "05 ............", "Card", "Tax", "Taxes", "100.00", "", "999.00", "0306"},
                {" ", "12 J...........", "Card", "Gift", "Gifts", "", "20.00", "", "12"},
                {" ", "01 J...........", "Card", "Nowhere", "Gifts", "", "5.00", "5.00", ""}});
    const AutoOperationModel &account = *kept;
    AutoListModel list(AutoOperationModel::kYearlyColumns, {});
    // Tax is a debit of 100.00 in March and June, so the stored 999.00 becomes -200.00. Nowhere
    // has no month, so its key is its day, 1, and its stored total of 5.00 is dropped.
    const quint64 last = YearlyList::load(list, account);

    EXPECT_EQ(column(list, YearlyList::Description), QStringList({"Nowhere", "Tax", "Gift"}));
    EXPECT_EQ(column(list, YearlyList::Date), QStringList({"01 ............", "05 ..M..J......", "12 ...........D"}));
    EXPECT_EQ(column(list, YearlyList::AnnualTotal), QStringList({"", "-200.00", "20.00"}));
    EXPECT_EQ(list.cell(1, YearlyList::Beep), "\u266A");
    // The ids are those of the account's rows, so a row shown here can be traced back although the
    // order differs: list row 0 is account row 2.
    EXPECT_EQ(list.rowId(0), account.rowId(2));
    EXPECT_EQ(list.rowId(1), account.rowId(0));
    // What load returns is the id of the row it read last, which here stands first in the list.
    EXPECT_EQ(last, account.rowId(2));
}

TEST(YearlyList, RecapSumsDebitsAndCreditsPerMonth)
{
    const auto kept = stored({
        {" ", "", "", "Rent", "", "100.00", "", "", "0106"},
        {" ", "", "", "Gift", "", "", "10.00", "", "03"},
        {" ", "", "", "Bonus", "", "", "15.50", "", "3"},
        {" ", "", "", "Twice", "", "", "1.00", "", "0303"},   // counts twice in March
        {" ", "", "", "December", "", "-2.00", "", "", "12"}, // a negative debit
        {" ", "", "", "None", "", "7.00", "7.00", "", "0013ab"},
    });
    AutoOperationModel &list = *kept;
    // The March credit is 10.00 + 15.50 + 1.00 + 1.00 = 27.50: the sums add an amount for each
    // chunk, whereas the annual total of a row counts a repeated month once. The debits come to
    // 100.00 + 100.00 - 2.00 = 198.00.
    const QList<QStringList> rows = YearlyList::recapRows(YearlyList::CalculTotal(list));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0),
              QStringList({"Debit", "100.00", "", "", "", "", "100.00", "", "", "", "", "", "-2.00", "198.00"}));
    EXPECT_EQ(rows.at(1), QStringList({"Credit", "", "", "27.50", "", "", "", "", "", "", "", "", "", "27.50"}));

    list.clear();
    EXPECT_TRUE(YearlyList::recapRows(YearlyList::CalculTotal(list)).isEmpty());
    // A list with rows but no amounts still gives its recap rows, unlike an empty list: behind the
    // title stand twelve months and the year, 13 empty cells.
    list.setRows({{" ", "", "", "Empty", "", "", "", "", ""}});
    EXPECT_EQ(YearlyList::recapRows(YearlyList::CalculTotal(list)).at(0).mid(1), QStringList(13));
}

TEST(YearlyList, ALineOfEachListBecomesAYearlyOperation)
{
    // A fixed date, because a line of the monthly list names no month and takes the current one:
    // hence "05" for Gym. The general line takes "03" from its own date, and the yearly line
    // brings its months along.
    const QDate today(2024, 5, 17);
    struct Case
    {
        QString line, day, months;
    };
    const Case cases[] = {
        {ClipboardLine::write({"X", "07/03/2025", "Card", "Books", "Leisure", "12.00", ""}, " ", "general"), "7",
         "03"},
        {ClipboardLine::write({" ", "28", "Card", "Gym", "Leisure", "30.00", ""}, " ", "automois"), "28", "05"},
        {ClipboardLine::write({"\u266A", "05 J....J......", "Card", "Tax", "Taxes", "", "50.00"}, "0106",
                              "autoannee"),
         "5", "0106"},
    };
    for (const Case &c : cases) {
        const QList<ClipboardLine> lines = ClipboardLine::read(c.line);
        ASSERT_EQ(lines.size(), 1);
        const std::optional<oLigne> ligne = YearlyList::recordOfLine(lines.first(), today);
        ASSERT_TRUE(ligne.has_value());
        // The mark of the copied line, "X" or a note, is not taken over, and neither is the year
        // of a full date.
        EXPECT_EQ(ligne->pointage, " ");
        EXPECT_EQ(ligne->jour, c.day);
        EXPECT_EQ(ligne->mois, c.months);
        EXPECT_EQ(ligne->annee, "");
    }
    const QList<ClipboardLine> dayZero = ClipboardLine::read(
        ClipboardLine::write({" ", "00 J...........", "Card", "Nowhere", "Taxes", "1.00", ""}, "01", "autoannee"));
    // Day 0 is no day an operation could fall on, so no record is made of the line.
    EXPECT_FALSE(YearlyList::recordOfLine(dayZero.first(), today).has_value());
}

TEST(YearlyList, ARowDroppedElsewhereMovesWithItsIdentity)
{
    AutoListModel::Look look;
    look.reorderable = true;
    AutoListModel list(AutoOperationModel::kYearlyColumns, look);
    list.setRows({{" ", "", "", "A"}, {" ", "", "", "B"}, {" ", "", "", "C"}, {" ", "", "", "D"}});
    // Taken before the first move: this id, not a row number, is what finds B again after each
    // drop.
    const quint64 b = list.rowId(1);

    struct Case
    {
        int dragged, droppedBefore;
        QString order;
    };
    // The cases build on one another, and B is the row dragged in each. The target counts rows as
    // they stand before the move: in BACD, dropping B before row 3, which is D, gives ACBD, with B
    // at row 2.
    const Case cases[] = {
        {1, 4, "ACDB"}, // past the last row
        {3, 0, "BACD"}, // before the first
        {0, 3, "ACBD"}, // before a later row
        {2, 2, "ACBD"}, // where it stands: nothing moves
        {2, 3, "ACBD"},
    };
    for (const Case &c : cases) {
        // Two cells of the same row are dragged, yet one row moves. The caller owns what mimeData
        // returns, and dropMimeData does not take it over.
        const std::unique_ptr<QMimeData> dragged(list.mimeData({list.index(c.dragged, 0), list.index(c.dragged, 3)}));
        list.dropMimeData(dragged.get(), Qt::MoveAction, c.droppedBefore, 0, QModelIndex());
        EXPECT_EQ(column(list, YearlyList::Description).join(QString()), c.order);
        EXPECT_EQ(list.cell(list.rowOfId(b), YearlyList::Description), "B");
    }
    // A copy, or a list that is not to be reordered, moves nothing.
    const std::unique_ptr<QMimeData> dragged(list.mimeData({list.index(0, 0)}));
    EXPECT_FALSE(list.dropMimeData(dragged.get(), Qt::CopyAction, 3, 0, QModelIndex()));
    // With the default look the rows cannot be dragged, and a drop is refused even as a move.
    AutoListModel fixed(AutoOperationModel::kYearlyColumns, {});
    fixed.setRows({{" ", "", "", "A"}, {" ", "", "", "B"}});
    EXPECT_FALSE(fixed.flags(fixed.index(0, 0)).testFlag(Qt::ItemIsDragEnabled));
    EXPECT_FALSE(fixed.dropMimeData(dragged.get(), Qt::MoveAction, 2, 0, QModelIndex()));
}
