#include "LedgerFixtures.h"

#include "support/LocaleGuard.h"

using fixtures::AccountTest;
using fixtures::row;

namespace {

// Rows 1 to 4; only the order column of row 4 holds "12".
std::vector<LedgerCells> searchable()
{
    return {row("05/01/2024", "10.00", "", " ", "RENT January", "1"),
            row("15/03/2024", "", "1,234.50", "X", "salary", "1"),
            row("20/03/2024", "7.00", "", " ", "bakery", "1"),
            row("21/04/2024", "3.00", "", " ", "misc", "12")};
}

} // namespace

TEST_F(AccountTest, SearchFindsShownCellsIgnoringCaseAndWrapsAround)
{
    fixtures::load(account, searchable(), 1);
    struct Case { const char *text; int start; int forward; int backward; };
    const Case cases[] = {
        {"rent", 1, 1, 1},
        {"rent", 2, 1, 1},     // wraps to the top / goes back to it
        {"/03/", 1, 2, 3},     // dates of March (backward from 1 wraps to the last)
        {"1,234.50", 4, 2, 2}, // amounts as shown, separators included
        {"x", 1, 2, 2},        // the mark "X"
        {"12", 1, -1, -1},     // only the hidden order column holds it
        {"bakery", 3, 3, 3},   // the start row is the first candidate
        {"rent", 0, -1, -1},
        {"rent", 5, -1, -1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(account.ChercherSuivant(c.text, c.start), c.forward) << c.text << " from " << c.start;
        EXPECT_EQ(account.ChercherPrecedent(c.text, c.start), c.backward) << c.text << " from " << c.start;
    }
}

TEST_F(AccountTest, SearchReadsTheComputedBalances)
{
    fixtures::load(account, searchable(), 1, QStringLiteral("1,000.00"));
    account.CalcSolde(); // 990.00, 2,224.50, 2,217.50, 2,214.50
    EXPECT_EQ(account.ChercherSuivant(QStringLiteral("2,217.5"), 1), 3);
    EXPECT_EQ(account.ChercherPrecedent(QStringLiteral("-"), 4), -1);
    LocaleGuard french("fr_FR");
    account.CalcSolde();
    EXPECT_EQ(account.ChercherSuivant(QStringLiteral("224,5"), 1), 2);
}

TEST_F(AccountTest, DescriptionIndexHoldsEachDescriptionOnceInOrder)
{
    fixtures::load(account,
                   {row("01/01/2024", "", "", " ", "rent"), row("02/01/2024", "", "", " ", "Bakery"),
                    row("03/01/2024", "", "", " ", "rent"), row("04/01/2024", "", "", " ", "RENT"),
                    row("05/01/2024", "", "", " ", "")},
                   1);
    account.InitlbIndex();
    EXPECT_EQ(account.LbIndex, (QStringList{"", "Bakery", "rent"}));
    account.addDescriptionToIndex(QStringLiteral("BAKERY"));
    account.addDescriptionToIndex(QStringLiteral("apple"));
    EXPECT_EQ(account.LbIndex, (QStringList{"", "apple", "Bakery", "rent"}));
    Account empty;
    empty.InitlbIndex();
    EXPECT_TRUE(empty.LbIndex.isEmpty());
}
