/*
 * Checks that a fresh Account holds fixed starting values and that its change signals fire only on
 * real changes. Each test builds its own Account without a fixture, so nothing set on one account
 * reaches the next.
 */
#include "ledger/LedgerFixtures.h"

#include <QSignalSpy>

using fixtures::AccountTest;

TEST(AccountState, StartsWithTheValuesOfANewWindow)
{
    Account account;
    EXPECT_FALSE(account.bmodif());
    EXPECT_EQ(account.TriListOperation(), 0);
    EXPECT_EQ(account.gDateAuto, 0);
    EXPECT_EQ(account.NbBudget, 0);
    // Six empty texts, not an empty list: the slots 0 to 5 exist from the start and can be
    // indexed.
    EXPECT_EQ(account.ListeBudget, QStringList(6));
    EXPECT_TRUE(account.LbIndex.isEmpty());
    EXPECT_TRUE(account.myFile.isEmpty());
    // One width per ledger column, hence nine entries; the last one, 0, falls on the order column,
    // which stays hidden.
    EXPECT_EQ(account.columnWidths, QStringLiteral("2%,10%,8%,1*,10%,10%,10%,10%,0"));
    EXPECT_EQ(account.ledger()->rowCount(), 0);
    EXPECT_EQ(account.ledger()->columnCount(), 9);
    EXPECT_EQ(account.FieldOpAutoMois()->columnCount(), 8);
    EXPECT_EQ(account.FieldOpAutoAnnee()->columnCount(), 9);

    // Each value travels with its field's name, because the loop below would otherwise report two
    // bare numbers when one of the thirty fields differs.
    struct Geometry { const char *name; int value; int expected; };
    const Geometry geometry[] = {
        {"windowWidth", account.windowWidth, 750}, {"windowHeight", account.windowHeight, 300},
        {"SaisieLeft", account.SaisieLeft, 100}, {"SaisieTop", account.SaisieTop, 100},
        {"SaisieAutoMensLeft", account.SaisieAutoMensLeft, 50}, {"SaisieAutoMensTop", account.SaisieAutoMensTop, 50},
        {"SaisieAutoAnneeLeft", account.SaisieAutoAnneeLeft, 50}, {"SaisieAutoAnneeTop", account.SaisieAutoAnneeTop, 50},
        {"wStatistiquesLeft", account.wStatistiquesLeft, 50}, {"wStatistiquesTop", account.wStatistiquesTop, 50},
        {"wStatistiquesHeight", account.wStatistiquesHeight, 505}, {"wStatistiquesWidth", account.wStatistiquesWidth, 660},
        {"wAutoAnneeLeft", account.wAutoAnneeLeft, 50}, {"wAutoAnneeTop", account.wAutoAnneeTop, 50},
        {"wAutoAnneeHeight", account.wAutoAnneeHeight, 342}, {"wAutoAnneeWidth", account.wAutoAnneeWidth, 745},
        {"wAutoMoisTop", account.wAutoMoisTop, 50}, {"wAutoMoisLeft", account.wAutoMoisLeft, 50},
        {"wAutoMoisHeight", account.wAutoMoisHeight, 378}, {"wAutoMoisWidth", account.wAutoMoisWidth, 745},
        {"wBudgetTop", account.wBudgetTop, 50}, {"wBudgetLeft", account.wBudgetLeft, 50},
        {"wBudgetHeight", account.wBudgetHeight, 606}, {"wBudgetWidth", account.wBudgetWidth, 650},
        {"wStatistiquesMiddle", account.wStatistiquesMiddle, 0}, {"wBudgetMiddle", account.wBudgetMiddle, 0},
        {"wDetailStatLeft", account.wDetailStatLeft, 50}, {"wDetailStatTop", account.wDetailStatTop, 50},
        {"wDetailStatHeight", account.wDetailStatHeight, 297}, {"wDetailStatWidth", account.wDetailStatWidth, 747},
    };
    for (const Geometry &g : geometry)
        EXPECT_EQ(g.value, g.expected) << g.name;
}

// Setting true, true, false gives two signals, since the second true changes nothing; the text
// 12.00 set twice gives one. A listener that sets the same value again therefore starts no loop.
TEST(AccountState, SignalsChangesOfTheModifiedFlagAndTheBalanceTextsOnlyWhenTheyChange)
{
    Account account;
    QSignalSpy modified(&account, &Account::bmodifChanged);
    QSignalSpy initial(&account, &Account::soldeInitChanged);
    account.setBmodif(true);
    account.setBmodif(true);
    account.setBmodif(false);
    account.setSoldeInit(QStringLiteral("12.00"));
    account.setSoldeInit(QStringLiteral("12.00"));
    EXPECT_EQ(modified.count(), 2);
    EXPECT_EQ(initial.count(), 1);
}
