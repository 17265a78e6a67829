#include "ledger/LedgerFixtures.h"

#include "support/LocaleGuard.h"

#include <random>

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

namespace {

// The search as the shown cells define it, row by row.
bool shownCellsHold(const LedgerModel &model, int row, const QString &text)
{
    // Balances hold digits, "-" and separators only: other texts are not
    // looked for there.
    bool amountLike = true;
    for (const QChar c : text)
        amountLike = amountLike && (c.isDigit() || QStringLiteral("-.,").contains(c));
    for (int column = LedgerColumn::Mark; column <= (amountLike ? LedgerColumn::Balance : LedgerColumn::Credit);
         ++column) {
        if (model.cell(row, column).contains(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

int searchedRow(const LedgerModel &model, const QString &text, int start, bool forward)
{
    const int count = model.rowCount();
    if (start < 1 || start > count)
        return -1;
    for (int step = 0; step <= count; ++step) {
        const int row = ((forward ? start - 1 + step : start - 1 - step) % count + count) % count;
        if (shownCellsHold(model, row, text))
            return row + 1;
    }
    return -1;
}

} // namespace

TEST_F(AccountTest, SearchFindsWhatTheShownCellsHoldInAnyOrderOfTheRows)
{
    // Enough rows that most are read in the order they are stored; sorted
    // on another column, with rows deleted and cells written as the user
    // typed them ("5/1/2024", "1.5", a balance of text).
    std::vector<LedgerCells> rows;
    const QStringList words = {"Rent", "rent 12", "Bakery", "Électricité", "x-ray", "Tax 2024"};
    for (int i = 0; i < 1200; ++i) {
        const QString date = QStringLiteral("%1/%2/20%3")
                                 .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                 .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                 .arg(10 + i % 15);
        rows.push_back(row(date, i % 3 ? QString::number(i * 7 % 5000) + QStringLiteral(".25") : QString(),
                           i % 3 ? QString() : QStringLiteral("1,234.50"), i % 5 ? QStringLiteral(" ") : QStringLiteral("X"),
                           words.at(i % words.size()) + QString::number(i % 7)));
    }
    fixtures::load(account, rows, 1, QStringLiteral("100.00"));
    account.CalcSolde();
    LedgerModel &model = *account.ledger();
    model.setCell(700, LedgerColumn::Date, QStringLiteral("5/1/2024"));
    model.setCell(701, LedgerColumn::Debit, QStringLiteral("1.5"));
    model.setCell(702, LedgerColumn::Balance, QStringLiteral("stale 99"));
    model.setCell(1100, LedgerColumn::Description, QStringLiteral("needle"));
    account.headerClicked(LedgerColumn::Description);
    account.deleteOperations({3, 500, 501, 900});
    account.headerClicked(LedgerColumn::Category);

    // A single match at every distance around the first rows tried one by
    // one, forward and backward.
    const int needle = searchedRow(model, QStringLiteral("needle"), 1, true);
    ASSERT_GT(needle, 0);
    const int count = model.rowCount();
    for (int distance = 250; distance < 262; ++distance) {
        const int before = (needle - 1 - distance + count) % count + 1;
        const int after = (needle - 1 + distance) % count + 1;
        EXPECT_EQ(account.ChercherSuivant(QStringLiteral("NEEDLE"), before), needle) << distance;
        EXPECT_EQ(account.ChercherPrecedent(QStringLiteral("NEEDLE"), after), needle) << distance;
    }

    const QStringList texts = {"rent", "RENT 12", "électr", "X", "x-", "/03/20", "5/1/", "1.5", "1,234.5",
                               "99", "stale", "-", ".25", "needle", "nowhere", "Tax 20245", "2024", "é"};
    std::mt19937 random(5);
    for (const QString &text : texts) {
        for (int trial = 0; trial < 6; ++trial) {
            const int start = 1 + int(random() % model.rowCount());
            EXPECT_EQ(account.ChercherSuivant(text, start), searchedRow(model, text, start, true))
                << text.toStdString() << " from " << start;
            EXPECT_EQ(account.ChercherPrecedent(text, start), searchedRow(model, text, start, false))
                << text.toStdString() << " from " << start;
        }
    }
}
