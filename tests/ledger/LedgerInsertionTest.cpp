/*
 * Checks where an operation lands when it is entered or replaced, and which order number it gets
 * within its date. CalIndex finds the position, EcritOperation inserts there, and
 * RemplaceOperation takes the old row out before entering the record again. Entry depends on the
 * sort mode: a ledger sorted by another column is first put back in date order, in the direction
 * its mode's sign remembers. Rows are followed by identity, because their numbers change with each
 * sort, insertion and removal.
 */
#include "ledger/LedgerFixtures.h"

#include <QSignalSpy>

using fixtures::AccountTest;
using fixtures::row;

// Positions count from 1, so an empty ledger gives 1 and the end of four rows gives 5. With two
// rows dated 15/01 at positions 2 and 3, ascending order gives 4, after both. In the descending
// list they stand at 3 and 4, and the answer is 3, above both.
TEST_F(AccountTest, InsertionPositionIsAfterItsDateAscendingAndBeforeItDescending)
{
    struct Case { QStringList dates; qint64 mode; const char *jour, *mois, *annee; int expected; };
    const Case cases[] = {
        {{}, 1, "15", "01", "2024", 1},
        {{}, -1, "15", "01", "2024", 1},
        {{"01/01/2024", "15/01/2024", "15/01/2024", "20/01/2024"}, 1, "15", "01", "2024", 4},
        {{"01/01/2024", "15/01/2024", "15/01/2024", "20/01/2024"}, 1, "25", "1", "2024", 5},
        {{"01/01/2024", "15/01/2024", "15/01/2024", "20/01/2024"}, 1, "31", "12", "2023", 1},
        {{"01/01/2024", "15/01/2024", "15/01/2024", "20/01/2024"}, 1, "20", "01", "2024", 5},
        {{"01/01/2024", "15/01/2024", "15/01/2024", "20/01/2024"}, 1, "16", "01", "2024", 4},
        {{"25/01/2024", "20/01/2024", "15/01/2024", "15/01/2024", "01/01/2024"}, -1, "15", "01", "2024", 3},
        {{"25/01/2024", "20/01/2024", "15/01/2024", "15/01/2024", "01/01/2024"}, -1, "02", "01", "2024", 5},
        {{"25/01/2024", "20/01/2024", "15/01/2024", "15/01/2024", "01/01/2024"}, -1, "01", "01", "2023", 6},
        {{"20/01/2024", "15/01/2024", "01/01/2024"}, -1, "15", "01", "2024", 2},
        {{"15/01/2024", "15/01/2024", "01/01/2024"}, -1, "15", "01", "2024", 1},
        {{"15/01/2024", "15/01/2024", "15/01/2024"}, 1, "15", "01", "2024", 4},
        // A date that does not read as a number: before every row
        // descending, after the leading rows dated 0 ascending.
        {{"00/00/0000", "01/01/2024"}, 1, "x", "y", "z", 2},
        {{"01/01/2024", "00/00/0000"}, -1, "x", "y", "z", 1},
    };
    for (const Case &c : cases) {
        Account fresh;
        fixtures::loadDates(fresh, c.dates, c.mode);
        EXPECT_EQ(fresh.CalIndex(c.jour, c.mois, c.annee), c.expected)
            << c.dates.join(u' ').toStdString() << " <- " << c.jour << "/" << c.mois << "/" << c.annee;
    }
}

// Order numbers grow with time in both directions, so the newest operation of a date always has
// the highest one. That is what lets a later sort by date restore the order of entry within a day.
TEST_F(AccountTest, NewOperationBecomesTheLatestOfItsDateInBothDirections)
{
    // Ascending: after both 15/01 rows, numbered after the last of them.
    fixtures::loadDates(account, {"01/01/2024", "15/01/2024", "15/01/2024", "20/01/2024"}, 1);
    // EcritOperation takes the record by reference and changes it, so each record here is a named
    // variable.
    oLigne ligne = fixtures::operation("15", "1", "2024", "new");
    account.EcritOperation(ligne);
    EXPECT_EQ(account.ledger()->cell(3, LedgerColumn::Description), QStringLiteral("new"));
    EXPECT_EQ(fixtures::column(account, LedgerColumn::Order), (QStringList{"1", "1", "2", "3", "1"}));

    // Descending: above both 15/01 rows, numbered after the upper one.
    Account descending;
    // load() numbers a descending list from the bottom up: the lower 15/01 row gets 1 and the
    // upper one 2, so the new row above them gets 3.
    fixtures::loadDates(descending, {"25/01/2024", "20/01/2024", "15/01/2024", "15/01/2024", "01/01/2024"}, -1);
    oLigne other = fixtures::operation("15", "01", "2024", "new");
    descending.EcritOperation(other);
    EXPECT_EQ(descending.ledger()->cell(2, LedgerColumn::Description), QStringLiteral("new"));
    EXPECT_EQ(fixtures::column(descending, LedgerColumn::Order), (QStringList{"1", "1", "3", "2", "1", "1"}));

    // A date of its own starts at 1.
    oLigne alone = fixtures::operation("31", "12", "2023", "alone");
    account.EcritOperation(alone);
    EXPECT_EQ(account.ledger()->cell(0, LedgerColumn::Order), QStringLiteral("1"));
}

TEST_F(AccountTest, EnteringPadsTheRecordBuildsTheRowAndSaysWhereItWent)
{
    fixtures::loadDates(account, {"01/01/2024", "20/01/2024"}, 1);
    QSignalSpy written(&account, &Account::operationWritten);
    oLigne ligne = fixtures::operation("5", "1", "24", "Bakery", "12.50");
    // The record's balance text goes into the row as it is: entering an operation computes no
    // balance when the ledger is already in date order.
    ligne.solde = QStringLiteral("stale");
    const quint64 id = account.EcritOperation(ligne);
    EXPECT_EQ(ligne.jour, QStringLiteral("05"));
    EXPECT_EQ(ligne.mois, QStringLiteral("01"));
    // A short year is filled with zeros, not completed to a century, so 24 becomes the year 0024.
    EXPECT_EQ(ligne.annee, QStringLiteral("0024"));
    // Year 24 comes before every row of 2024.
    const LedgerCells cells = account.ledger()->cells(0);
    const LedgerCells expected = {" ", "05/01/0024", "CB", "Bakery", "Food", "12.50", "", "stale", "1"};
    EXPECT_EQ(cells, expected);
    ASSERT_EQ(written.count(), 1);
    // The signal carries the row counted from 0, unlike CalIndex, and then the identity that
    // EcritOperation also returns.
    EXPECT_EQ(written.at(0).at(0).toInt(), 0);
    EXPECT_EQ(written.at(0).at(1).value<quint64>(), id);
    EXPECT_TRUE(account.bmodif());
}

// Position and order number are only meaningful among rows in date order, so entry restores that
// order before it looks for the place. Mode 2 goes back to 1 and mode -2 to -1.
TEST_F(AccountTest, EnteringIntoALedgerSortedOnAnotherColumnReturnsToDateOrderFirst)
{
    fixtures::load(account, {row("01/01/2024", "10.00", "", " ", "z"), row("02/01/2024", "", "", " ", "a")}, 1,
                   QStringLiteral("100.00"));
    account.headerClicked(LedgerColumn::Description); // mode 2, rows a, z
    account.setBmodif(false);
    oLigne ligne = fixtures::operation("03", "01", "2024", "m");
    account.EcritOperation(ligne);
    EXPECT_EQ(account.TriListOperation(), 1);
    EXPECT_EQ(fixtures::column(account, LedgerColumn::Description), (QStringList{"z", "a", "m"}));
    // The re-sort recomputed the balances of the rows it found.
    EXPECT_EQ(account.ledger()->cell(1, LedgerColumn::Balance), QStringLiteral("90.00"));

    // From a descending date order the ledger goes back to descending.
    account.TriParDateDown();
    account.headerClicked(LedgerColumn::Category);
    EXPECT_EQ(account.TriListOperation(), -2);
    oLigne next = fixtures::operation("04", "01", "2024", "n");
    account.EcritOperation(next);
    EXPECT_EQ(account.TriListOperation(), -1);
    EXPECT_EQ(fixtures::column(account, LedgerColumn::Description), (QStringList{"n", "m", "a", "z"}));
}

// In an empty ledger there is nothing to sort back, so modes 0 and 2 stay as they are and the
// order cell is left empty. In a date mode the first operation of a date gets 1.
TEST_F(AccountTest, FirstOperationOfALedgerWithoutDateOrderGetsNoOrderNumber)
{
    for (const qint64 mode : {0, 2}) {
        Account fresh;
        fresh.setTriListOperation(mode);
        oLigne ligne = fixtures::operation("01", "01", "2024");
        fresh.EcritOperation(ligne);
        EXPECT_EQ(fresh.ledger()->cell(0, LedgerColumn::Order), QString()) << mode;
        EXPECT_EQ(fresh.TriListOperation(), mode);
    }
}

// The operation leaves its place and enters as the newest of its date, even though the date is the
// same. Its number is the last one plus one, 3 + 1 = 4, and the gap at 2 is not closed. The
// identity is kept, so whoever remembered it still finds the row.
TEST_F(AccountTest, ReplacingMovesTheOperationToTheNewestPlaceOfItsDateAndKeepsItsIdentity)
{
    fixtures::load(account,
                   {row("15/01/2024", "", "", " ", "one"), row("15/01/2024", "", "", " ", "two"),
                    row("15/01/2024", "", "", " ", "three")},
                   1);
    const quint64 two = account.ledger()->rowId(1);
    oLigne ligne = fixtures::operation("15", "01", "2024", "two bis");
    EXPECT_EQ(account.RemplaceOperation(two, ligne), two);
    EXPECT_EQ(fixtures::column(account, LedgerColumn::Description), (QStringList{"one", "three", "two bis"}));
    EXPECT_EQ(fixtures::column(account, LedgerColumn::Order), (QStringList{"1", "3", "4"}));
    EXPECT_EQ(account.ledger()->rowOfId(two), 2);
}

TEST_F(AccountTest, ReplacingFindsTheRowWhereverItNowIsAndNeverRemovesAnother)
{
    fixtures::load(account,
                   {row("01/01/2024", "", "", " ", "b"), row("02/01/2024", "", "", " ", "a"),
                    row("03/01/2024", "", "", " ", "c")},
                   1);
    const quint64 first = account.ledger()->rowId(0); // "b", remembered at row 0
    // Row 0 now holds "a". A replacement that trusted the remembered row number would remove that
    // operation instead of "b".
    account.headerClicked(LedgerColumn::Description);  // a, b, c: "b" is now row 1
    oLigne modified = fixtures::operation("05", "01", "2024", "b modified");
    account.RemplaceOperation(first, modified);
    EXPECT_EQ(fixtures::column(account, LedgerColumn::Description), (QStringList{"a", "c", "b modified"}));

    // Gone meanwhile: the record is entered as a new operation.
    account.deleteOperations({account.ledger()->rowOfId(first)});
    oLigne again = fixtures::operation("04", "01", "2024", "b again");
    // The identity no longer finds a row, so nothing is removed and the new row gets an identity
    // of its own. The old one is not used again, which the caller can see from the returned value.
    const quint64 id = account.RemplaceOperation(first, again);
    EXPECT_NE(id, first);
    EXPECT_EQ(fixtures::column(account, LedgerColumn::Description), (QStringList{"a", "c", "b again"}));
    EXPECT_EQ(account.ledger()->rowCount(), 3);
}
