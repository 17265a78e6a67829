/*
 * Checks how a ledger kept in date order turns the two ends of a period into row numbers counted
 * from 1, and how looking up today restores that order. Each test loads dates with a sort code, 1
 * for oldest first and -1 for newest first, then queries the account. The rows must already be in
 * the order the code names, since the expected rows depend on it.
 */
#include "ledger/LedgerFixtures.h"

using fixtures::AccountTest;

namespace {

const QStringList kAscending = {"01/01/2024", "15/01/2024", "15/01/2024", "20/01/2024", "31/01/2024", "10/02/2024"};
const QStringList kDescending = {"10/02/2024", "31/01/2024", "20/01/2024", "15/01/2024", "15/01/2024", "01/01/2024"};

struct Case { const char *jour, *mois, *annee; int expected; };

} // namespace

TEST_F(AccountTest, PeriodStartFindsTheFirstRowOnOrAfterItWithinTheLedger)
{
    const Case ascending[] = {
        {"15", "01", "2024", 2}, {"16", "1", "2024", 4}, {"28", "02", "2024", 6}, {"01", "12", "2023", 1},
        {"10", "02", "2024", 6}, {"1", "1", "2024", 1},
    };
    fixtures::loadDates(account, kAscending, 1);
    for (const Case &c : ascending)
        EXPECT_EQ(account.CalIndexDebut(c.jour, c.mois, c.annee), c.expected) << c.jour << "/" << c.mois;

    // Newest first, the start of a period is its lowest row on screen: 15/01/2024 fills rows 4 and
    // 5 and gives 5, while 16/01/2024 moves on to 20/01/2024 in row 3.
    const Case descending[] = {
        {"15", "01", "2024", 5}, {"16", "01", "2024", 3}, {"10", "01", "2024", 5}, {"28", "02", "2024", 1},
        {"01", "01", "2024", 6}, {"01", "12", "2023", 6},
    };
    Account other;
    fixtures::loadDates(other, kDescending, -1);
    for (const Case &c : descending)
        EXPECT_EQ(other.CalIndexDebut(c.jour, c.mois, c.annee), c.expected) << c.jour << "/" << c.mois;
}

TEST_F(AccountTest, PeriodEndFindsTheLastRowOnOrBeforeItWithinTheLedger)
{
    // With equal dates the end takes the far one: 15/01/2024 gives row 3, not 2. A date before the
    // whole ledger still gives row 1.
    const Case ascending[] = {
        {"15", "01", "2024", 3}, {"25", "01", "2024", 4}, {"31", "01", "2024", 5}, {"01", "12", "2023", 1},
        {"31", "12", "2024", 6},
    };
    fixtures::loadDates(account, kAscending, 1);
    for (const Case &c : ascending)
        EXPECT_EQ(account.CalIndexFin(c.jour, c.mois, c.annee), c.expected) << c.jour << "/" << c.mois;

    const Case descending[] = {
        {"15", "01", "2024", 4}, {"25", "01", "2024", 3}, {"31", "01", "2024", 2}, {"01", "12", "2023", 6},
        {"31", "12", "2024", 1},
    };
    Account other;
    fixtures::loadDates(other, kDescending, -1);
    for (const Case &c : descending)
        EXPECT_EQ(other.CalIndexFin(c.jour, c.mois, c.annee), c.expected) << c.jour << "/" << c.mois;
}

TEST_F(AccountTest, APeriodOfOneOperationGivesItsRowFromBothEnds)
{
    fixtures::loadDates(account, {"01/01/2024", "15/01/2024", "20/02/2024"}, 1);
    EXPECT_EQ(account.CalIndexDebut("02", "01", "2024"), 2);
    EXPECT_EQ(account.CalIndexFin("31", "01", "2024"), 2);
    // Without operations both ends give 1, not 0 or -1.
    Account empty;
    empty.setTriListOperation(1);
    EXPECT_EQ(empty.CalIndexDebut("01", "01", "2024"), 1);
    EXPECT_EQ(empty.CalIndexFin("31", "12", "2024"), 1);
}

TEST_F(AccountTest, LookingUpTodayPutsALedgerSortedOnAnotherColumnBackInDateOrder)
{
    fixtures::loadDates(account, {"20/02/2025", "01/02/2025", "15/02/2025"}, -4);
    account.updateTodayRow(); // 15/02/2025
    EXPECT_EQ(account.TriListOperation(), -1);
    EXPECT_TRUE(account.bmodif());
    EXPECT_EQ(fixtures::column(account, LedgerColumn::Date),
              (QStringList{"20/02/2025", "15/02/2025", "01/02/2025"}));
    // This index counts from 0: 15/02/2025 stands second.
    EXPECT_EQ(account.NumLigneAjourdhui, 1);
}
