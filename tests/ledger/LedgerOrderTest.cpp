#include "ledger/LedgerFixtures.h"

#include "texts/TextCompare.h"

#include <QPersistentModelIndex>
#include <random>
#include <QSignalSpy>

using fixtures::AccountTest;
using fixtures::row;

TEST_F(AccountTest, HeaderPressesDoubleTheModeAndTheDateHeaderSetsItsDirection)
{
    struct Case { qint64 start; QList<int> presses; qint64 expected; };
    const Case cases[] = {
        {1, {3}, 2},
        {1, {3, 3}, 4},
        {-1, {4}, -2},
        {-1, {4, 2, 6}, -8},
        {0, {3}, 0},
        {4, {1}, 1},     // the date header keeps its direction (ascending)
        {1, {1, 1}, -1}, // a second press on the date reverses it
        {1, {1, 1, 1}, 1},
        {1, {3, 1}, 1},  // back on the date: not the sorted column, direction kept
        {-1, {8}, -2},   // the hidden column too
    };
    for (const Case &c : cases) {
        Account fresh;
        fixtures::loadDates(fresh, {"02/01/2024", "01/01/2024"}, c.start);
        for (const int column : c.presses)
            fresh.headerClicked(column);
        EXPECT_EQ(fresh.TriListOperation(), c.expected) << c.start << " " << c.presses.size();
        EXPECT_TRUE(fresh.bmodif());
    }
}

TEST_F(AccountTest, ModeDoublingSaturatesInsteadOfOverflowing)
{
    fixtures::loadDates(account, {"02/01/2024"}, 1);
    for (int press = 0; press < 200; ++press)
        account.headerClicked(LedgerColumn::Description);
    EXPECT_GT(account.TriListOperation(), 1);
    account.setTriListOperation(-1);
    for (int press = 0; press < 200; ++press)
        account.headerClicked(LedgerColumn::Type);
    EXPECT_LT(account.TriListOperation(), -1);
    // Still a sorted-on-another-column ledger: the next lookup by date goes
    // back to descending date order.
    account.CalIndex("01", "01", "2024");
    EXPECT_EQ(account.TriListOperation(), -1);
}

TEST_F(AccountTest, DateOrderPutsOrdersWithinADateOldestFirst)
{
    fixtures::load(account,
                   {row("15/01/2024", "", "", " ", "second", "2"), row("10/01/2024", "", "", " ", "early", "1"),
                    row("15/01/2024", "", "", " ", "first", "1"), row("15/01/2024", "", "", " ", "third", "10")},
                   2);
    account.TriParDateUp();
    EXPECT_EQ(account.TriListOperation(), 1);
    EXPECT_EQ(fixtures::column(account, LedgerColumn::Description),
              (QStringList{"early", "first", "second", "third"}));
    account.TriParDateDown();
    EXPECT_EQ(account.TriListOperation(), -1);
    EXPECT_EQ(fixtures::column(account, LedgerColumn::Description),
              (QStringList{"third", "second", "first", "early"}));
    EXPECT_EQ(account.columnDirection(LedgerColumn::Mark), Qt::DescendingOrder);
    EXPECT_EQ(account.columnDirection(LedgerColumn::Category), Qt::DescendingOrder);
}

TEST_F(AccountTest, TextColumnsSortIgnoringCaseThenByDateAndAmountsAsText)
{
    fixtures::load(account,
                   {row("03/01/2024", "100.00", "", " ", "rent"), row("01/01/2024", "20.00", "", " ", "Rent"),
                    row("02/01/2024", "", "", " ", "bread"), row("04/01/2024", "3.00", "", " ", "Zoo")},
                   1);
    account.headerClicked(LedgerColumn::Description);
    EXPECT_EQ(fixtures::column(account, LedgerColumn::Date),
              (QStringList{"02/01/2024", "01/01/2024", "03/01/2024", "04/01/2024"}));
    account.headerClicked(LedgerColumn::Description); // same column: descending
    EXPECT_EQ(fixtures::column(account, LedgerColumn::Date),
              (QStringList{"04/01/2024", "03/01/2024", "01/01/2024", "02/01/2024"}));
    account.headerClicked(LedgerColumn::Debit);
    // Text order ("100.00" before "20.00"); an empty debit is compared by
    // its date key alone, "2024...", which falls after "20.00".
    EXPECT_EQ(fixtures::column(account, LedgerColumn::Debit), (QStringList{"100.00", "20.00", "", "3.00"}));
    EXPECT_EQ(account.TriListOperation(), 8);
}

// A row without an amount is not put first or last: its key is the digits
// of its date and order alone ("202403150001"), which fall among the
// amounts beginning with "2", on either amount column.
TEST_F(AccountTest, ARowWithoutAnAmountSortsAmongTheAmountsAsItsDateDigits)
{
    const QStringList amounts = {"3.00", "21.00", "", "200.00", "20.00", "100.00"};
    const QStringList expected = {"100.00", "20.00", "200.00", "", "21.00", "3.00"};
    for (const int column : {LedgerColumn::Debit, LedgerColumn::Credit}) {
        Account fresh;
        std::vector<LedgerCells> rows;
        for (const QString &amount : amounts)
            rows.push_back(column == LedgerColumn::Debit ? row("15/03/2024", amount) : row("15/03/2024", "", amount));
        fixtures::load(fresh, rows, 1);
        fresh.headerClicked(column);
        EXPECT_EQ(fixtures::column(fresh, column), expected) << column;
        fresh.headerClicked(column); // descending: the same order reversed
        EXPECT_EQ(fixtures::column(fresh, column), QStringList(expected.rbegin(), expected.rend())) << column;
    }
}

TEST_F(AccountTest, BalanceColumnSortsOnTheAmountAndKeepsEqualBalancesAsTheyStood)
{
    fixtures::load(account,
                   {row("01/01/2024", "", "10.00", " ", "a"), row("02/01/2024", "10.00", "", " ", "b"),
                    row("03/01/2024", "", "1,000.00", " ", "c"), row("04/01/2024", "1,000.00", "", " ", "d")},
                   1);
    account.CalcSolde(); // 10.00, 0.00, 1,000.00, 0.00
    account.headerClicked(LedgerColumn::Balance);
    EXPECT_EQ(fixtures::column(account, LedgerColumn::Description), (QStringList{"b", "d", "a", "c"}));
    account.headerClicked(LedgerColumn::Balance);
    EXPECT_EQ(fixtures::column(account, LedgerColumn::Description), (QStringList{"c", "a", "b", "d"}));
}

TEST_F(AccountTest, SortingOnAnotherColumnKeepsEachRowsOwnBalance)
{
    fixtures::load(account,
                   {row("01/01/2024", "30.00", "", " ", "b"), row("02/01/2024", "", "50.00", " ", "a")}, 1,
                   QStringLiteral("100.00"));
    account.CalcSolde();
    account.setBmodif(false);
    account.headerClicked(LedgerColumn::Description);
    EXPECT_EQ(fixtures::column(account, LedgerColumn::Balance), (QStringList{"120.00", "70.00"}));
    EXPECT_TRUE(account.bmodif());
}

TEST_F(AccountTest, SortingMovesPersistentIndexesAndTellsTheHeader)
{
    fixtures::load(account, {row("01/01/2024", "", "", " ", "b"), row("02/01/2024", "", "", " ", "a")}, 1);
    QPersistentModelIndex b = account.ledger()->index(0, LedgerColumn::Description);
    QSignalSpy sorted(&account, &Account::sortChanged);
    account.headerClicked(LedgerColumn::Description);
    EXPECT_EQ(b.row(), 1);
    EXPECT_EQ(b.data().toString(), QStringLiteral("b"));
    ASSERT_EQ(sorted.count(), 1);
    EXPECT_EQ(sorted.at(0).at(0).toInt(), int(LedgerColumn::Description));
    EXPECT_EQ(account.sortColumn(), int(LedgerColumn::Description));
}

TEST_F(AccountTest, ReadersFinalDateSortLeavesTheModeAndTheModifiedFlag)
{
    fixtures::loadDates(account, {"03/01/2024", "01/01/2024", "02/01/2024"}, -2);
    account.sortLedgerByDate(Qt::DescendingOrder);
    EXPECT_EQ(fixtures::column(account, LedgerColumn::Date),
              (QStringList{"03/01/2024", "02/01/2024", "01/01/2024"}));
    EXPECT_EQ(account.TriListOperation(), -2);
    EXPECT_FALSE(account.bmodif());
}

TEST(LedgerOrder, SortingOnTextOrdersAsTheProgramsTextComparison)
{
    // Keys are case-folded once and then compared exactly; that must order
    // them as the ordinary comparison does, accents, German sharp s, Greek
    // final sigma, dotted capital I and characters beyond 16 bits included.
    const QStringList samples = {
        "", "a", "A", "ab", "aB", "Ab!", "ab2", "abc", "é", "É", "e", "f", "ß", "SS", "ss", "ẞ",
        "σ", "ς", "Σ", "İ", "i", "ı", "I", "Straße", "STRASSE", "ǅ", "ǆ", "Ǆ", "µ", "μ", "Μ",
        QString::fromUcs4(U"\U00010400"), QString::fromUcs4(U"\U00010428"), "~", "0", "9", " ", "Ω", "ω", "K", "k",
    };
    for (const QString &a : samples) {
        for (const QString &b : samples) {
            const int expected = routines::compareText(a, b);
            const int folded = QString::compare(a.toCaseFolded(), b.toCaseFolded(), Qt::CaseSensitive);
            EXPECT_EQ(expected < 0, folded < 0) << a.toStdString() << " | " << b.toStdString();
            EXPECT_EQ(expected == 0, folded == 0) << a.toStdString() << " | " << b.toStdString();
        }
    }
}

namespace {

// The order of a text column as its keys define it, key by key: the cell
// followed by every digit of the date key (the order column alone: its
// text), letter case folded, equal keys in the order they stood.
QList<quint64> orderByWholeKeys(const LedgerModel &model, int column, Qt::SortOrder direction)
{
    // The date and the balance are numbers: the date key with the order
    // within the date, the balance in cents.
    struct Row { QString key; qint64 number; quint64 id; };
    std::vector<Row> rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        QString key = model.cell(r, column);
        if (column != LedgerColumn::Order)
            key += QString::number(model.numbers(r).fullDateKey());
        const qint64 number = column == LedgerColumn::Date ? model.numbers(r).fullDateKey()
                                                           : qint64(model.numbers(r).balanceCents());
        rows.push_back({key.toCaseFolded(), number, model.rowId(r)});
    }
    const bool numeric = column == LedgerColumn::Date || column == LedgerColumn::Balance;
    std::stable_sort(rows.begin(), rows.end(), [direction, numeric](const Row &a, const Row &b) {
        if (numeric)
            return direction == Qt::AscendingOrder ? a.number < b.number : b.number < a.number;
        return direction == Qt::AscendingOrder ? a.key < b.key : b.key < a.key;
    });
    QList<quint64> ids;
    for (const Row &row : rows)
        ids << row.id;
    return ids;
}

QList<quint64> idsOf(const LedgerModel &model)
{
    QList<quint64> ids;
    for (int r = 0; r < model.rowCount(); ++r)
        ids << model.rowId(r);
    return ids;
}

} // namespace

TEST(LedgerOrder, EveryColumnSortsAsItsKeysWhereTextsBeginOneAnother)
{
    // Texts that begin one another, followed by characters below, among
    // and above the digits of a date key ("Rent" and "Rent 2", "Rent2",
    // "Rent-", "Rent/"), in both cases, with accents, repeated, empty;
    // amounts that begin one another as text; dates that are no dates
    // (key 0), order numbers of other lengths and signs.
    const QStringList texts = {"", "Rent", "rent", "RENT", "Rent 2", "Rent2", "rent20", "Rent2a", "Rent-",
                               "Rent/", "Rent.", "Rent:", "Rent~", "Ré", "ré1", "1", "12", "2", "20",
                               "200", "-", "-1", "Zoo", "zoo9"};
    const QStringList amounts = {"", "", "1.00", "10.00", "100.00", "2.00", "20.00", "2,000.00", "0.50"};
    const QStringList dates = {"15/01/2024", "15/01/2024", "01/02/2000", "31/12/1999", "00/00/0000",
                               "05/05/0999", "bad"};
    const QStringList orders = {"1", "2", "10", "0", "123456", "-3", ""};
    // Half the rounds with date keys of one length only, as most ledgers.
    const QStringList plainDates = dates.mid(0, 4);
    const QStringList plainOrders = orders.mid(0, 3);
    std::mt19937 random(11);
    const auto pick = [&](const QStringList &from) { return from.at(int(random() % from.size())); };
    for (int round = 0; round < 12; ++round) {
        std::vector<LedgerCells> rows;
        for (int r = 0; r < 300; ++r)
            rows.push_back({pick(texts).left(1), pick(round % 2 ? dates : plainDates), pick(texts),
                            pick(texts), pick(texts), pick(amounts), pick(amounts), QString(),
                            pick(round % 2 ? orders : plainOrders)});
        LedgerModel model;
        model.setRows(rows);
        model.writeRunningBalances(-5000, 1); // balances of both signs, some equal
        for (const int column : {LedgerColumn::Mark, LedgerColumn::Type, LedgerColumn::Description,
                                 LedgerColumn::Category, LedgerColumn::Debit, LedgerColumn::Credit,
                                 LedgerColumn::Order, LedgerColumn::Date, LedgerColumn::Balance}) {
            for (const Qt::SortOrder direction : {Qt::AscendingOrder, Qt::DescendingOrder}) {
                const QList<quint64> expected = orderByWholeKeys(model, column, direction);
                model.sortByColumn(column, direction);
                ASSERT_EQ(idsOf(model), expected) << "round " << round << " column " << column;
            }
        }
    }
}

TEST(LedgerOrder, SortsStayRightAsRowsComeAndGoBetweenThem)
{
    // Each sort works in memory that the sorts before it left: rows
    // removed (their slots free), rows added beyond the size sorted before,
    // and balances walked in date order from a ledger in another order
    // must not see what an earlier sort left there.
    const QStringList texts = {"", "Rent", "rent", "Rent 2", "Rent2", "Shop", "shop9", "Zoo", "1", "12"};
    const QStringList dates = {"15/01/2024", "01/02/2000", "31/12/1999", "28/02/2001"};
    std::mt19937 random(5);
    const auto pick = [&](const QStringList &from) { return from.at(int(random() % from.size())); };
    const auto newRow = [&] {
        return LedgerCells{pick(texts).left(1), pick(dates), pick(texts), pick(texts), pick(texts),
                           QString::number(random() % 50) + ".00", QString(), QString(),
                           QString::number(random() % 30)};
    };
    std::vector<LedgerCells> rows;
    for (int r = 0; r < 200; ++r)
        rows.push_back(newRow());
    LedgerModel model;
    model.setRows(rows);
    const int columns[] = {LedgerColumn::Description, LedgerColumn::Balance, LedgerColumn::Type,
                           LedgerColumn::Date,        LedgerColumn::Debit,   LedgerColumn::Order};
    for (int round = 0; round < 6; ++round) {
        QList<int> gone;
        for (int r = 0; r < model.rowCount(); r += 3 + round)
            gone << r;
        model.removeRowsAt(gone);
        for (int r = 0; r < 40 + 60 * round; ++r)
            model.insertRowAt(int(random() % (model.rowCount() + 1)), newRow());
        model.sortByColumn(LedgerColumn::Category, Qt::DescendingOrder);
        model.writeRunningBalances(1000, round % 2 ? 1 : -1);
        for (const int column : columns) {
            const Qt::SortOrder direction = round % 2 ? Qt::DescendingOrder : Qt::AscendingOrder;
            const QList<quint64> expected = orderByWholeKeys(model, column, direction);
            model.sortByColumn(column, direction);
            ASSERT_EQ(idsOf(model), expected) << "round " << round << " column " << column;
        }
    }
}

TEST(LedgerOrder, NumbersSortStablyOnLedgersTooLargeForTheCache)
{
    // Past a few hundred thousand rows the numbers are sorted top byte
    // first: equal balances and dates must still keep their order.
    std::mt19937 random(3);
    std::vector<LedgerCells> rows;
    for (int r = 0; r < 300000; ++r) {
        const QString date = QStringLiteral("%1/%2/%3").arg(1 + random() % 28).arg(1 + random() % 12).arg(
            1990 + random() % 30);
        const QString amount = QString::number(random() % 4 == 0 ? 0 : random() % 900000) + ".00";
        rows.push_back({QString(), date, QString(), QString(), QString(), r % 2 ? amount : QString(),
                        r % 2 ? QString() : amount, QString(), QString::number(random() % 3)});
    }
    LedgerModel model;
    model.setRows(rows);
    model.writeRunningBalances(0, 1);
    for (const int column : {LedgerColumn::Balance, LedgerColumn::Date}) {
        for (const Qt::SortOrder direction : {Qt::DescendingOrder, Qt::AscendingOrder}) {
            const QList<quint64> expected = orderByWholeKeys(model, column, direction);
            model.sortByColumn(column, direction);
            ASSERT_EQ(idsOf(model), expected) << "column " << column;
        }
    }
}
