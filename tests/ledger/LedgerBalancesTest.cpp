/*
 * Checks the running balance kept in each ledger row and the bank balance, which counts pointed
 * rows only. Both start from the initial balance: CalcSolde fills the balance column in date
 * order, while CalcSoldeBanque gives one total. Tests load rows with a sort mode, run the
 * computation and compare texts. The sign of the mode tells the direction of the dates, and mode 0
 * means that there is no date order to accumulate by.
 */
#include "ledger/LedgerFixtures.h"

#include "support/LocaleGuard.h"

#include <QSignalSpy>

using fixtures::AccountTest;
using fixtures::row;

namespace {

// 100.00, then 30.00 out (01/01), 50.00 in (02/01), both amounts (03/01).
std::vector<LedgerCells> threeOperations()
{
    return {row("01/01/2024", "30.00", "", "X", "a"), row("02/01/2024", "", "50.00", " ", "b"),
            row("03/01/2024", "5.00", "1,234.50", "", "c")};
}

// Collects the balances in the order a, b, c whatever the row order, so one expected list serves
// for every sorting.
QStringList balancesByDescription(const Account &account)
{
    QStringList result;
    for (const char *description : {"a", "b", "c"})
        for (int r = 0; r < account.ledger()->rowCount(); ++r)
            if (account.ledger()->cell(r, LedgerColumn::Description) == QLatin1String(description))
                result << account.ledger()->cell(r, LedgerColumn::Balance);
    return result;
}

} // namespace

// From 100.00: less 30.00 is 70.00, plus 50.00 is 120.00, less 5.00 plus 1,234.50 is 1,349.50.
// These must not depend on the column sorted by, so the sum has to follow dates and order numbers
// rather than row positions.
TEST_F(AccountTest, RunningBalanceAccumulatesInDateOrderWhateverTheColumnShown)
{
    const QStringList expected = {"70.00", "120.00", "1,349.50"};
    struct Case { qint64 mode; Qt::SortOrder dates; int column; Qt::SortOrder order; };
    const Case cases[] = {
        {1, Qt::AscendingOrder, LedgerColumn::Date, Qt::AscendingOrder},
        {-1, Qt::DescendingOrder, LedgerColumn::Date, Qt::DescendingOrder},
        {2, Qt::AscendingOrder, LedgerColumn::Description, Qt::DescendingOrder},
        {-2, Qt::DescendingOrder, LedgerColumn::Debit, Qt::AscendingOrder},
        {8, Qt::AscendingOrder, LedgerColumn::Mark, Qt::AscendingOrder},
    };
    for (const Case &c : cases) {
        Account fresh;
        fixtures::load(fresh, threeOperations(), 1, QStringLiteral("100.00"));
        fresh.ledger()->sortByColumn(c.column, c.order);
        // Set after load(), which puts the account in mode 1 to number the rows from the top down.
        fresh.setTriListOperation(c.mode);
        fresh.CalcSolde();
        EXPECT_EQ(balancesByDescription(fresh), expected) << c.mode;
    }
}

// The oldest operation is at the bottom, so the sum climbs: 100.00 - 30.00 = 70.00 below, then
// 120.00 above it.
TEST_F(AccountTest, DescendingLedgerShowsTheFinalBalanceOnTop)
{
    std::vector<LedgerCells> rows = {row("02/01/2024", "", "50.00"), row("01/01/2024", "30.00")};
    fixtures::load(account, rows, -1, QStringLiteral("100.00"));
    account.CalcSolde();
    EXPECT_EQ(fixtures::column(account, LedgerColumn::Balance), (QStringList{"120.00", "70.00"}));
}

// Without a date order no running balance has a meaning, so the column stays empty and the view
// hears of no change.
TEST_F(AccountTest, ModeZeroWritesNoBalanceAndAnEmptyLedgerNone)
{
    fixtures::load(account, threeOperations(), 0, QStringLiteral("100.00"));
    QSignalSpy changed(account.ledger(), &QAbstractItemModel::dataChanged);
    account.CalcSolde();
    EXPECT_EQ(fixtures::column(account, LedgerColumn::Balance), (QStringList{"", "", ""}));
    EXPECT_EQ(changed.count(), 0);
}

// One signal covers rows 0 to 2 of the balance column. A signal for each row would make the view
// work once per operation in a long ledger.
TEST_F(AccountTest, BalancesTellTheViewOnceForTheWholeColumn)
{
    fixtures::load(account, threeOperations(), 1, QStringLiteral("100.00"));
    QSignalSpy changed(account.ledger(), &QAbstractItemModel::dataChanged);
    account.CalcSolde();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex(), account.ledger()->index(0, LedgerColumn::Balance));
    EXPECT_EQ(changed.at(0).at(1).toModelIndex(), account.ledger()->index(2, LedgerColumn::Balance));
}

TEST_F(AccountTest, ZeroAndNegativeBalancesAreWrittenInFullInTheLocaleForm)
{
    fixtures::load(account, {row("01/01/2024", "100.00"), row("02/01/2024", "1,000.00")}, 1,
                   QStringLiteral("100.00"));
    account.CalcSolde();
    EXPECT_EQ(fixtures::column(account, LedgerColumn::Balance), (QStringList{"0.00", "-1,000.00"}));
    // The debits were read under the earlier locale and are kept as numbers, so 1,000.00 still
    // counts as a thousand here. Only the new initial text and the balances written now use the
    // French separators, with a narrow no-break space between thousands.
    LocaleGuard french("fr_FR");
    account.setSoldeInit(QStringLiteral("100,00"));
    account.CalcSolde();
    EXPECT_EQ(account.ledger()->cell(1, LedgerColumn::Balance), QStringLiteral("-1") + QChar(0x202F) + "000,00");
}

// Pointed rows give 100.00 - 1.00 - 2.00 + 16.00 = 113.00. The blank and the empty mark both mean
// not pointed, so 4.00 and 8.00 are left out.
TEST_F(AccountTest, BankBalanceCountsTheRowsMarkedXOrSmallX)
{
    fixtures::load(account,
                   {row("01/01/2024", "1.00", "", "X"), row("02/01/2024", "2.00", "", "x"),
                    row("03/01/2024", "4.00", "", " "), row("04/01/2024", "8.00", "", ""),
                    row("05/01/2024", "", "16.00", "X")},
                   1, QStringLiteral("100.00"));
    account.CalcSoldeBanque();
    EXPECT_EQ(account.soldeBanque(), QStringLiteral("113.00"));
    // Rounded in cents: never a drifting float.
    account.setSoldeInit(QStringLiteral("0.10"));
    // 0.10 + 0.20 - 0.30 is not quite zero in binary floating point, while 10 + 20 - 30 cents is.
    account.ledger()->setRows({row("01/01/2024", "", "0.20", "X"), row("02/01/2024", "0.30", "", "X")});
    account.CalcSoldeBanque();
    EXPECT_EQ(account.soldeBanque(), QStringLiteral("0.00"));
}

TEST_F(AccountTest, EmptyLedgerHasTheInitialBalanceAsBankBalance)
{
    fixtures::load(account, {row("01/01/2024", "1.00", "", "X")}, 1, QStringLiteral("50.00"));
    account.CalcSoldeBanque();
    EXPECT_EQ(account.soldeBanque(), QStringLiteral("49.00"));
    // Deleting computes the bank balance again by itself; with no row left, the total is the
    // initial 50.00.
    account.deleteOperations({0});
    EXPECT_EQ(account.soldeBanque(), QStringLiteral("50.00"));
}

// SoldeBlanc clears the shown texts only: the amounts and the initial balance remain, so the next
// CalcSolde gives 70.00 again.
TEST_F(AccountTest, EmptiedBalancesStayEmptyUntilTheNextComputation)
{
    fixtures::load(account, threeOperations(), 1, QStringLiteral("100.00"));
    account.CalcSolde();
    account.SoldeBlanc();
    EXPECT_EQ(fixtures::column(account, LedgerColumn::Balance), (QStringList{"", "", ""}));
    account.CalcSolde();
    EXPECT_EQ(account.ledger()->cell(0, LedgerColumn::Balance), QStringLiteral("70.00"));
}

// A balance cell written with a text of its own (read from a document, set
// by a paste) shows the computed balance once the balances are computed.
TEST_F(AccountTest, ComputedBalancesReplaceTheBalanceTextsRowsCameWith)
{
    // One text that is no amount, one that is a wrong amount and one too large for 64 bits of
    // cents. Loading keeps all three as written, and computing must drop each of them.
    std::vector<LedgerCells> rows = threeOperations();
    rows[0][LedgerColumn::Balance] = QStringLiteral("abc");
    rows[1][LedgerColumn::Balance] = QStringLiteral("5.00");
    rows[2][LedgerColumn::Balance] = QStringLiteral("99,999,999,999,999,999,999.00");
    fixtures::load(account, rows, 1, QStringLiteral("100.00"));
    EXPECT_EQ(fixtures::column(account, LedgerColumn::Balance),
              (QStringList{"abc", "5.00", "99,999,999,999,999,999,999.00"}));
    account.CalcSolde();
    EXPECT_EQ(fixtures::column(account, LedgerColumn::Balance), (QStringList{"70.00", "120.00", "1,349.50"}));
}

// Balances past 64 bits: exact in the column, and sorted by their amount.
TEST_F(AccountTest, BalancesOfTheLargestAmountsAreExactAndSortByAmount)
{
    // Each amount is 9 * 10^17 cents and fits in 64 bits, but the initial balance is already near
    // -10^19 cents, below the lowest 64-bit value of about -9.2 * 10^18. The sums therefore need a
    // wider type.
    const QString largest = QStringLiteral("9,000,000,000,000,000.00");
    std::vector<LedgerCells> rows;
    for (int day = 1; day <= 4; ++day)
        rows.push_back(row(QStringLiteral("%1/01/2024").arg(day, 2, 10, QChar(u'0')), largest, QString(), "X"));
    rows.push_back(row("05/01/2024", QString(), "1.00", "X"));
    rows.push_back(row("06/01/2024", QString(), largest, " "));
    fixtures::load(account, rows, 1, QStringLiteral("-99,999,999,999,999,999.99"));
    account.CalcSolde();
    account.CalcSoldeBanque();
    EXPECT_EQ(fixtures::column(account, LedgerColumn::Balance),
              (QStringList{"-108,999,999,999,999,999.99", "-117,999,999,999,999,999.99", "-126,999,999,999,999,999.99",
                           "-135,999,999,999,999,999.99", "-135,999,999,999,999,998.99",
                           "-126,999,999,999,999,998.99"}));
    EXPECT_EQ(account.soldeBanque(), "-135,999,999,999,999,998.99");

    // Rows 06/01 and 03/01 differ by 1.00 near 1.27 * 10^17, where neighbouring doubles are 16
    // apart. Only a comparison of exact amounts puts 06/01 first, and likewise 05/01 before 04/01.
    account.ledger()->sortByColumn(LedgerColumn::Balance, Qt::DescendingOrder);
    EXPECT_EQ(fixtures::column(account, LedgerColumn::Date),
              (QStringList{"01/01/2024", "02/01/2024", "06/01/2024", "03/01/2024", "05/01/2024", "04/01/2024"}));
}
