/*
 * Checks how an operation of the monthly list finds its place by day, is written into a row, read
 * back and totalled. A test states its list as days alone: fillDays turns them into full rows, the
 * code under test inserts or replaces, and daysOf reads the day cells back. Days and amounts are
 * compared as text, so padding, thousands separators and empty totals count too.
 */
#include "automatic/MonthlyList.h"
#include "automatic/MonthlyListModel.h"

#include <gtest/gtest.h>

namespace {

void fillDays(AutoOperationModel &list, const QStringList &days)
{
    // Eight cells a row: mark, day, nature, description, category, debit, credit and balance.
    QList<QStringList> rows;
    for (const QString &day : days)
        rows.append({" ", day, "Card", "Op " + day, "Food", "", "", ""});
    list.setRows(rows);
}

QStringList daysOf(const AutoOperationModel &list)
{
    QStringList days;
    for (int row = 0; row < list.rowCount(); ++row)
        days.append(list.cell(row, MonthlyList::Day));
    return days;
}

oLigne operation(const QString &day, const QString &debit = "10.00", const QString &credit = "")
{
    oLigne ligne;
    ligne.pointage = " ";
    ligne.jour = day;
    ligne.nature = "Card";
    ligne.description = "New";
    ligne.code = "Food";
    ligne.debit = debit;
    ligne.credit = credit;
    return ligne;
}

} // namespace

TEST(MonthlyList, PlacesANewOperationByDay)
{
    struct Case { QStringList days; QString day; int position; };
    // Places count from 1: 12 among 05, 10, 15 goes in front of the third row, hence 3, and 20
    // goes past the last, hence 4.
    const Case cases[] = {
        {{}, "20", 1},
        {{"05", "10", "15"}, "12", 3},
        {{"05", "10", "15"}, "20", 4},
        {{"05", "10", "15"}, "1", 1},
        {{"05", "10", "15"}, "10", 2},
        {{"10", "10", "10"}, "10", 2},   // in front of the first row of its day that the search meets
        {{"28", "10", "15"}, "12", 3},   // a modified row is searched where it stands
        // A day reading 0 still lands on a real place.
        {{"05", "10", "15"}, "00", 1},
        {{"05", "10", "15"}, "abc", 1},
    };
    MonthlyListModel list(true);
    for (const Case &c : cases) {
        fillDays(list, c.days);
        EXPECT_EQ(MonthlyList::CalIndex(list, c.day), c.position) << c.days.join(",").toStdString() << " + "
                                                                  << c.day.toStdString();
    }
}

TEST(MonthlyList, EcritOperationPadsTheDayAndInsertsItsRow)
{
    MonthlyListModel list(true);
    fillDays(list, {"05", "10", "15"});
    // A named variable, because EcritOperation writes the padded day back into the record it is
    // given.
    oLigne ligne = operation("7");
    const MonthlyList::Placed placed = MonthlyList::EcritOperation(list, ligne);
    EXPECT_EQ(ligne.jour, "07");
    EXPECT_EQ(placed.row, 1);
    EXPECT_EQ(list.rowId(1), placed.id);
    EXPECT_EQ(daysOf(list), QStringList({"05", "07", "10", "15"}));
    EXPECT_EQ(list.rowCells(1), QStringList({" ", "07", "Card", "New", "Food", "10.00", "", ""}));

    // Row 0 here is place 1 of CalIndex: rows count from 0, places from 1.
    oLigne zero = operation("0");
    EXPECT_EQ(MonthlyList::EcritOperation(list, zero).row, 0);
}

TEST(MonthlyList, ReplacingKeepsTheRowWhereItIs)
{
    MonthlyListModel list(true);
    fillDays(list, {"05", "10", "15"});
    oLigne ligne = operation("28");
    // setRow does not sort: 28 stays in front of 10 and 15, which gives the unordered list that
    // CalIndex must cope with.
    MonthlyList::setRow(list, 0, ligne);
    EXPECT_EQ(daysOf(list), QStringList({"28", "10", "15"}));
    const oLigne back = MonthlyList::recordOf(list, 0);
    EXPECT_EQ(back.jour, "28");
    EXPECT_EQ(back.description, "New");
    EXPECT_EQ(back.debit, "10.00");
}

TEST(MonthlyList, TotalsAddDisplayAmountsInCents)
{
    MonthlyListModel list(true);
    list.setRows({{" ", "01", "", "", "", "1,234.50", "", ""},
                  {" ", "02", "", "", "", "", "", ""},
                  {" ", "03", "", "", "", "0.10", "0.20", ""},
                  {" ", "04", "", "", "", "0.20", "-0.20", ""}});
    // 1,234.50 + 0.10 + 0.20 = 1,234.80, the empty cell adding nothing; the credits 0.20 and -0.20
    // cancel out, and a zero total shows as empty text.
    EXPECT_EQ(MonthlyList::totalDebit(list), "1,234.80");
    EXPECT_EQ(MonthlyList::totalCredit(list), "");
    list.clear();
    EXPECT_EQ(MonthlyList::totalDebit(list), "");
}

TEST(MonthlyList, ShowsItsTitlesAndAlignsAmountsRight)
{
    MonthlyListModel list(true);
    EXPECT_EQ(list.headerData(4, Qt::Horizontal).toString(), "Category ");
    EXPECT_EQ(list.headerData(7, Qt::Horizontal).toString(), "Balance");
    // Built with false, the model gives no titles.
    MonthlyListModel total(false);
    EXPECT_FALSE(total.headerData(4, Qt::Horizontal).isValid());
    list.setRows({{" ", "01", "", "", "", "1.00", "", ""}});
    // Masked, since the alignment may also hold a vertical flag.
    EXPECT_EQ(list.data(list.index(0, 5), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
              Qt::AlignRight);
}
