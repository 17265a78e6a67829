/*
 * Checks the writers that turn monthly and yearly templates into dated ledger rows, and the
 * catch-up that runs them for each month missed. A test appends templates to an account's
 * automatic lists, calls a writer, then reads the ledger back. Where rows must land in date order,
 * the sort mode is set to 1 first. The fixture's clock says 15 February 2025 unless a test moves
 * it, and catch-up counts its months up to that day.
 */
#include "ledger/LedgerFixtures.h"

using fixtures::AccountTest;
using fixtures::row;

namespace {

// A yearly template with this character in its first cell plays a sound for each row it writes.
const QString kBeep = QStringLiteral(u"\u266A");

// Eight cells, one for each column of the monthly list; the second holds only a day, as the writer
// supplies month and year.
QStringList monthly(const QString &day, const QString &description, const QString &debit = QStringLiteral("10.00"))
{
    return {" ", day, "Transfer", description, "Home", debit, "", ""};
}

// The day cell carries more text after the day, so the writer has to take the day from its start.
// The ninth cell lists the months as pairs of digits: 0106 means January and June.
QStringList yearly(const QString &mark, const QString &day, const QString &description, const QString &months)
{
    return {mark, day + " J.....J.....", "Tax", description, "State", "100.00", "", "", months};
}

// One text per row in the order shown, so a comparison checks dates, descriptions and insertion
// order at once.
QStringList datesAndDescriptions(const Account &account)
{
    QStringList result;
    for (int r = 0; r < account.ledger()->rowCount(); ++r)
        result << account.ledger()->cell(r, LedgerColumn::Date) + u' '
                + account.ledger()->cell(r, LedgerColumn::Description);
    return result;
}

} // namespace

// A day past the month's end becomes its last day: 31 gives 29 in February 2024 and 28 in 2023.
// Day 00 is raised to 01, and the month is taken with or without its leading zero.
TEST_F(AccountTest, MonthlyOperationsAreWrittenWithTheDayHeldToTheMonthsLength)
{
    struct Case { const char *day; const char *mois; const char *annee; const char *date; };
    const Case cases[] = {
        {"31", "02", "2024", "29/02/2024"}, {"31", "2", "2023", "28/02/2023"}, {"31", "04", "2024", "30/04/2024"},
        {"15", "02", "2023", "15/02/2023"}, {"31", "12", "2024", "31/12/2024"}, {"00", "03", "2024", "01/03/2024"},
    };
    for (const Case &c : cases) {
        Account fresh;
        // A new account starts in mode 0, which has no date order; mode 1 gives the writer one to
        // insert by.
        fresh.setTriListOperation(1);
        fresh.FieldOpAutoMois()->appendRow(monthly(QString::fromLatin1(c.day), QStringLiteral("rent")));
        fresh.EcritOpAutoMois(QString::fromLatin1(c.mois), QString::fromLatin1(c.annee));
        ASSERT_EQ(fresh.ledger()->rowCount(), 1) << c.date;
        EXPECT_EQ(fresh.ledger()->cell(0, LedgerColumn::Date), QString::fromLatin1(c.date));
    }
}

// The template's mark is a blank but the written row's mark is empty, and neither counts as
// pointed. The 1,200.00 thus stays out of the bank balance, which remains 100.00.
TEST_F(AccountTest, WrittenOperationsAreUnpointedWithAnEmptyMarkAndCopyTheirCells)
{
    fixtures::load(account, {row("01/03/2024", "", "", "X")}, 1, QStringLiteral("100.00"));
    account.CalcSoldeBanque();
    account.FieldOpAutoMois()->appendRow(monthly("05", "rent", "1,200.00"));
    account.EcritOpAutoMois("3", "2024");
    const LedgerCells expected = {"", "05/03/2024", "Transfer", "rent", "Home", "1,200.00", "", "", "1"};
    EXPECT_EQ(account.ledger()->cells(1), expected);
    account.CalcSoldeBanque();
    EXPECT_EQ(account.soldeBanque(), QStringLiteral("100.00"));
    // The monthly writer recomputes nothing.
    EXPECT_EQ(account.ledger()->cell(1, LedgerColumn::Balance), QString());
}

// Each pair of digits in the months cell writes one row, so 0303 writes two in March, and an empty
// cell writes none. February matches no template, and in June day 31 becomes 30.
TEST_F(AccountTest, YearlyOperationsAreWrittenInTheirChosenMonthsOnly)
{
    account.setTriListOperation(1);
    account.FieldOpAutoAnnee()->appendRow(yearly("", "31", "tax", "0106"));
    account.FieldOpAutoAnnee()->appendRow(yearly("", "10", "twice", "0303"));
    account.FieldOpAutoAnnee()->appendRow(yearly("", "10", "never", ""));
    for (const char *month : {"1", "2", "03", "6"})
        account.EcritOpAutoAnnee(QString::fromLatin1(month), QStringLiteral("2024"));
    EXPECT_EQ(datesAndDescriptions(account),
              (QStringList{"31/01/2024 tax", "10/03/2024 twice", "10/03/2024 twice", "30/06/2024 tax"}));
}

// The sound goes with each row written, not with each template: 0303 gives two rows and two
// sounds. The unmarked template adds the third row in silence.
TEST_F(AccountTest, YearlyOperationsWithTheBeepMarkPlayBlowOncePerOperation)
{
    account.setTriListOperation(1);
    account.FieldOpAutoAnnee()->appendRow(yearly(kBeep, "05", "loud", "0303"));
    account.FieldOpAutoAnnee()->appendRow(yearly("", "05", "quiet", "03"));
    account.EcritOpAutoAnnee("3", "2024");
    EXPECT_EQ(sounds.lines, (QStringList{"sound Blow", "sound Blow"}));
    EXPECT_EQ(account.ledger()->rowCount(), 3);
    EXPECT_EQ(account.ledger()->cell(0, LedgerColumn::Date), QStringLiteral("05/03/2024"));
}

// Unlike the monthly writer, this one computes the balances itself, here 100.00 - 10.00 = 90.00.
// With no row added, the account must not become modified.
TEST_F(AccountTest, YearlyWriterRecomputesTheBalancesEvenWithAnEmptyList)
{
    fixtures::load(account, {row("01/03/2024", "10.00")}, 1, QStringLiteral("100.00"));
    account.EcritOpAutoAnnee("3", "2024");
    EXPECT_EQ(account.ledger()->cell(0, LedgerColumn::Balance), QStringLiteral("90.00"));
    EXPECT_FALSE(account.bmodif());
}

TEST_F(AccountTest, CatchUpWritesEachMonthYearlyFirstAcrossTheYearEnd)
{
    // Today: 15 February 2025.
    account.setTriListOperation(1);
    // The mark names the last month already written, so December, January and February are due.
    // Within each month the yearly row comes first, and the monthly row of the same date is
    // inserted after it.
    account.gDateAuto = 202411;
    account.FieldOpAutoMois()->appendRow(monthly("31", "rent"));
    account.FieldOpAutoAnnee()->appendRow(yearly("", "31", "tax", "0112"));
    const Account::CatchUpResult result = account.AjouteOpAuto();
    EXPECT_FALSE(result.invalidMonth);
    EXPECT_EQ(result.monthsWritten, 3);
    EXPECT_EQ(account.gDateAuto, 202502);
    EXPECT_EQ(datesAndDescriptions(account),
              (QStringList{"31/12/2024 tax", "31/12/2024 rent", "31/01/2025 tax", "31/01/2025 rent",
                           "28/02/2025 rent"}));
    // Balances are computed once everything is written.
    EXPECT_EQ(account.ledger()->cell(4, LedgerColumn::Balance), QStringLiteral("-230.00"));
    EXPECT_TRUE(account.bmodif());
}

TEST_F(AccountTest, CatchUpFromTheMonthZeroMarkStartsWithJanuary)
{
    clock.setToday(QDate(2025, 1, 20));
    account.setTriListOperation(1);
    // Month 00 of 2025 counts as December 2024, so only January is due and the mark moves to
    // 202501.
    account.gDateAuto = 202500;
    account.FieldOpAutoMois()->appendRow(monthly("05", "rent"));
    EXPECT_EQ(account.AjouteOpAuto().monthsWritten, 1);
    EXPECT_EQ(account.gDateAuto, 202501);
    EXPECT_EQ(datesAndDescriptions(account), QStringList{"05/01/2025 rent"});
}

// A mark in the current month or later stays as it is: moving it back to today would write the
// months between a second time.
TEST_F(AccountTest, CatchUpWritesNothingWhenUpToDateOrAhead)
{
    for (const qint64 mark : {202502LL, 202503LL, 203001LL}) {
        Account fresh;
        fresh.gDateAuto = mark;
        fresh.FieldOpAutoMois()->appendRow(monthly("05", "rent"));
        const Account::CatchUpResult result = fresh.AjouteOpAuto();
        EXPECT_FALSE(result.invalidMonth) << mark;
        EXPECT_EQ(result.monthsWritten, 0) << mark;
        EXPECT_EQ(fresh.gDateAuto, mark);
        EXPECT_EQ(fresh.ledger()->rowCount(), 0);
        EXPECT_FALSE(fresh.bmodif());
    }
}

// An impossible mark is left untouched and reported through invalidMonth. Without that flag the
// caller could not tell it from an account that is up to date, as both write 0 months.
TEST_F(AccountTest, CatchUpFromAnImpossibleMonthWritesNothingAndSaysSo)
{
    for (const qint64 mark : {0LL, -1LL, 2403LL, 189912LL, 202413LL, 202499LL}) {
        Account fresh;
        fresh.gDateAuto = mark;
        fresh.FieldOpAutoMois()->appendRow(monthly("05", "rent"));
        const Account::CatchUpResult result = fresh.AjouteOpAuto();
        EXPECT_TRUE(result.invalidMonth) << mark;
        EXPECT_EQ(result.monthsWritten, 0);
        EXPECT_EQ(fresh.gDateAuto, mark);
        EXPECT_EQ(fresh.ledger()->rowCount(), 0);
    }
}
