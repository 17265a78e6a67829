/*
 * Checks the ledger's table model: cell texts and the numbers behind them, row identities,
 * sorting, removal, colours, marks and the signals that views depend on. Cells are written as
 * text, read into numbers where the column has them, and must still read back as the text written.
 * Some tests use a bare LedgerModel; those that need balances, pointing or settings go through an
 * Account. Colours and similar settings are global, so tests that change them use the fixture,
 * which puts them back.
 */
#include "ledger/LedgerFixtures.h"

#include "ledger/LedgerColours.h"

#include "numbers/Amounts.h"
#include "numbers/WholeFigures.h"
#include "support/LocaleGuard.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QPersistentModelIndex>
#include <QSignalSpy>

using fixtures::AccountTest;
using fixtures::row;

namespace {

// Global because a Qt message handler is a plain function and can carry no state of its own.
QStringList g_modelFailures;

void recordModelFailures(QtMsgType, const QMessageLogContext &, const QString &message)
{
    // The model tester puts this word in its failure messages; other messages are dropped while
    // the handler is installed.
    if (message.contains(QLatin1String("FAIL")))
        g_modelFailures << message;
}

// A cell that gives no brush reads as black here, so a missing background fails against each
// colour these tests expect.
QColor background(const LedgerModel &model, int r, int c)
{
    return model.data(model.index(r, c), Qt::BackgroundRole).value<QBrush>().color();
}

// Rows of one date whose descriptions give their original position, so a test can tell which ones
// survived a removal.
std::vector<LedgerCells> numberedRows(int count)
{
    std::vector<LedgerCells> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(row(QStringLiteral("01/01/2024"), QString(), QString(), QStringLiteral(" "),
                           QStringLiteral("op %1").arg(i), QString::number(i + 1)));
    return rows;
}

} // namespace

// The tester listens to the model's signals and checks its answers around each change. The steps
// below cover loading, appending, inserting, sorting, marking, computing, removing and clearing.
TEST(LedgerModel, KeepsItsModelContractThroughEveryChange)
{
    g_modelFailures.clear();
    // In its warning mode the tester reports through the message log and does not stop the
    // program, so this handler is what turns its reports into a test failure.
    const QtMessageHandler previous = qInstallMessageHandler(recordModelFailures);
    {
        // The inner block destroys the tester and then the account while the handler is still
        // installed, so complaints made during destruction are caught too.
        Account account;
        QAbstractItemModelTester tester(account.ledger(),
                                        QAbstractItemModelTester::FailureReportingMode::Warning);
        fixtures::loadDates(account, {"05/01/2024", "01/01/2024", "03/01/2024", "02/01/2024"}, 1);
        account.ledger()->appendRows({row(QStringLiteral("09/01/2024"))});
        oLigne ligne = fixtures::operation("04", "01", "2024");
        account.EcritOperation(ligne);
        account.headerClicked(LedgerColumn::Description);
        account.TriParDateDown();
        account.ledger()->setMarks({0, 2}, QStringLiteral("x"));
        account.CalcSolde();
        account.ledger()->removeRowsAt({0, 2, 3});
        account.ledger()->clear();
    }
    // Put back before the assertion; otherwise messages of later tests would end up in this list.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_modelFailures.isEmpty()) << g_modelFailures.join(u'\n').toStdString();
}

TEST(LedgerModel, CellsReadBackAsWrittenHiddenOrderIncludedWithoutLineBreaks)
{
    LedgerModel model;
    model.setRows({row(QStringLiteral("15/01/2024"), QStringLiteral("1,234.50"), QString(),
                       QStringLiteral("X"), QStringLiteral("Rent"), QStringLiteral("3"))});
    EXPECT_EQ(model.cell(0, LedgerColumn::Debit), QStringLiteral("1,234.50"));
    EXPECT_EQ(model.numbers(0).debitCents, 123450);
    EXPECT_EQ(model.cell(0, LedgerColumn::Order), QStringLiteral("3"));
    model.setCell(0, LedgerColumn::Order, QStringLiteral("12"));
    EXPECT_EQ(model.cell(0, LedgerColumn::Order), QStringLiteral("12"));
    EXPECT_EQ(model.numbers(0).orderNumber, 12);
    // Tab, carriage return and line feed each become one blank, hence two blanks before the c. A
    // line break kept in a cell would split the row wherever rows are written as lines.
    model.setCell(0, LedgerColumn::Description, QStringLiteral("a\tb\r\nc"));
    EXPECT_EQ(model.cell(0, LedgerColumn::Description), QStringLiteral("a b  c"));
    // Outside the ledger nothing happens and nothing is read.
    model.setCell(5, 0, QStringLiteral("x"));
    EXPECT_EQ(model.cell(-1, 0), QString());
    // Columns run from 0 to 8, so 9 is the first one outside.
    EXPECT_EQ(model.cell(0, 9), QString());
}

// The whole number at the start of the text counts, with thousands separators skipped and decimals
// dropped: 1,000.00 gives 1000 and 12abc gives 12. A text without a number gives 0, the same as an
// empty cell.
TEST(LedgerModel, OrderWrittenAsADisplayAmountReadsAsItsWholeNumber)
{
    struct Case { const char *text; int expected; };
    const Case cases[] = {{"7", 7}, {"1.00", 1}, {"1,000.00", 1000}, {"", 0}, {"abc", 0}, {"12abc", 12}};
    LedgerModel model;
    model.setRows({row(QStringLiteral("15/01/2024"))});
    for (const Case &c : cases) {
        model.setCell(0, LedgerColumn::Order, QString::fromLatin1(c.text));
        EXPECT_EQ(model.numbers(0).orderNumber, c.expected) << c.text;
    }
}

TEST(LedgerModel, IdentitiesAreUniqueAndFollowTheirRowsThroughSortAndRemoval)
{
    Account account;
    fixtures::loadDates(account, {"03/01/2024", "01/01/2024", "02/01/2024"}, 2);
    LedgerModel &model = *account.ledger();
    // The identity of the 03/01 row, loaded first and therefore at row 0 until the sort moves it
    // to row 2.
    const quint64 third = model.rowId(0);
    EXPECT_NE(model.rowId(0), model.rowId(1));
    EXPECT_NE(model.rowId(1), model.rowId(2));
    model.sortByColumn(LedgerColumn::Date, Qt::AscendingOrder);
    EXPECT_EQ(model.rowOfId(third), 2);
    EXPECT_EQ(model.data(model.index(2, 0), LedgerModel::RowIdRole).value<quint64>(), third);
    model.removeRowsAt({2});
    EXPECT_EQ(model.rowOfId(third), -1);
    // Identity 0 finds no row, so it can serve for "no operation".
    EXPECT_EQ(model.rowOfId(0), -1);
}

TEST(LedgerModel, RemovesScatteredSelectionsAndKeepsEveryOtherRowInOrder)
{
    // A few pieces are removed piece by piece, many pieces in one pass: the
    // result must be the same.
    for (const int step : {10, 2}) {
        LedgerModel model;
        model.setRows(numberedRows(200));
        // Row 199 is a multiple of neither 10 nor 2, so it survives both rounds.
        QPersistentModelIndex survivor = model.index(199, LedgerColumn::Description);
        QList<int> doomed;
        for (int r = 0; r < 200; r += step)
            doomed << r;
        doomed << 0 << -4 << 500; // repeats and rows outside are ignored
        model.removeRowsAt(doomed);
        ASSERT_EQ(model.rowCount(), 200 - 200 / step) << step;
        // Walks through the original numbers and skips the multiples of the step, which were
        // removed: for 10 the survivors are 1 to 9, then 11 and so on. This proves both which rows
        // are left and that their order held.
        int expected = 0;
        for (int r = 0; r < model.rowCount(); ++r) {
            while (expected % step == 0)
                ++expected;
            EXPECT_EQ(model.cell(r, LedgerColumn::Description), QStringLiteral("op %1").arg(expected));
            ++expected;
        }
        if (step == 10) { // piecewise removal keeps persistent indexes
            ASSERT_TRUE(survivor.isValid());
            EXPECT_EQ(survivor.data().toString(), QStringLiteral("op 199"));
        }
    }
}

// Rows 100 to 19899 go, 19,800 in all, which leaves 200 with the old row 19900 now at 100. The
// single signal matters: one for each row would make every view update itself thousands of times.
TEST(LedgerModel, RemovesOneContiguousSelectionInOneStep)
{
    LedgerModel model;
    model.setRows(numberedRows(20000));
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QList<int> rows;
    for (int r = 100; r < 20100 - 200; ++r)
        rows << r;
    model.removeRowsAt(rows);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(model.rowCount(), 200);
    EXPECT_EQ(model.cell(100, LedgerColumn::Description), QStringLiteral("op 19900"));
}

// Each tint takes away from the colour below what it lacks to white. Row 0 starts from the debit
// colour 255, 200, 200; the stripe removes 25, 25, 0 and the pointed colour 55, 0, 55, which
// leaves 175, 175, 145. Stripes fall on rows 0 and 2. Balance cells take their own colour, with no
// tint added.
TEST_F(AccountTest, PaintsRowsWithTintsStripesAndPointedColour)
{
    routines::gColorDebit = QColor(255, 200, 200);
    routines::gColorCredit = QColor(200, 200, 255);
    routines::gColorPaires = QColor(230, 230, 255);
    routines::gColorPointees = QColor(200, 255, 200);
    routines::gColorSoldeNegatif = QColor(255, 0, 0);
    routines::gColorSoldePositif = QColor(0, 255, 0);
    fixtures::load(account,
                   {row(QStringLiteral("01/01/2024"), QStringLiteral("10.00"), QString(), QStringLiteral("X")),
                    row(QStringLiteral("02/01/2024"), QString(), QStringLiteral("10.00")),
                    row(QStringLiteral("03/01/2024"), QStringLiteral("5.00"), QStringLiteral("5.00")),
                    row(QStringLiteral("04/01/2024"), QStringLiteral("5.00"))},
                   1);
    // Balance colours follow the computed amounts, here -10.00, 0.00, 0.00 and -5.00, so they must
    // exist before painting is checked. Zero counts as positive.
    account.CalcSolde();
    const LedgerModel &model = *account.ledger();
    struct Case { int row; int column; QColor expected; };
    const Case cases[] = {
        {0, LedgerColumn::Description, QColor(175, 175, 145)}, // debit, stripe, pointed
        {1, LedgerColumn::Description, QColor(200, 200, 255)}, // credit only, odd row
        {2, LedgerColumn::Description, QColor(230, 230, 255)}, // both amounts: stripe only
        {3, LedgerColumn::Debit, QColor(255, 200, 200)},       // debit, odd row
        {0, LedgerColumn::Balance, QColor(255, 0, 0)},          // -10.00
        {1, LedgerColumn::Balance, QColor(0, 255, 0)},          // exactly 0
        {3, LedgerColumn::Balance, QColor(255, 0, 0)},          // -5.00
    };
    for (const Case &c : cases)
        EXPECT_EQ(background(model, c.row, c.column), c.expected) << c.row << "," << c.column;
}

TEST(LedgerColours, DarkTintsAreHeldAtZeroAndWhiteTintsChangeNothing)
{
    // 100 less the 155 that the tint lacks to white would be -55, so the result is held at 0.
    // White lacks nothing and removes nothing.
    EXPECT_EQ(LedgerColours::tint(QColor(100, 100, 100), QColor(100, 100, 100)), QColor(0, 0, 0));
    EXPECT_EQ(LedgerColours::tint(QColor(12, 34, 56), QColor(255, 255, 255)), QColor(12, 34, 56));
}

TEST_F(AccountTest, WhiteSettingsPaintEveryCellWhite)
{
    // Pointers, so that the loop changes the global settings themselves; the fixture puts them
    // back after the test.
    for (QColor *colour : {&routines::gColorDebit, &routines::gColorCredit, &routines::gColorPaires,
                           &routines::gColorPointees, &routines::gColorSoldeNegatif,
                           &routines::gColorSoldePositif})
        *colour = QColor(255, 255, 255);
    fixtures::load(account,
                   {row(QStringLiteral("01/01/2024"), QStringLiteral("10.00"), QString(), QStringLiteral("X")),
                    row(QStringLiteral("02/01/2024"), QString(), QStringLiteral("30.00"), QStringLiteral("x"))},
                   1);
    account.CalcSolde();
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(background(*account.ledger(), r, c), QColor(255, 255, 255)) << r << "," << c;
}

// The small x is the mark that pointing writes, and it alone turns the text red; the capital X
// leaves the default colour. The balance cell gives no colour at all, so red does not suggest a
// negative amount there.
TEST_F(AccountTest, OnlyAMarkSetInThisSessionTurnsTheTextRedAndNeverTheBalance)
{
    fixtures::load(account,
                   {row(QStringLiteral("01/01/2024"), QString(), QString(), QStringLiteral("x")),
                    row(QStringLiteral("02/01/2024"), QString(), QString(), QStringLiteral("X"))},
                   1);
    const LedgerModel &model = *account.ledger();
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(model.data(model.index(0, c), Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    EXPECT_FALSE(model.data(model.index(0, LedgerColumn::Balance), Qt::ForegroundRole).isValid());
    EXPECT_FALSE(model.data(model.index(1, LedgerColumn::Description), Qt::ForegroundRole).isValid());
}

TEST_F(AccountTest, TodaysMarkFollowsTheSettingAndStaysOnItsRowUntilRecomputed)
{
    fixtures::loadDates(account, {"01/02/2025", "15/02/2025", "20/02/2025"}, 1);
    routines::gRepereDateJour = true;
    // The row is looked up here, not at each paint, so the account's row number and the model's
    // mark change together. Only the first column answers the role.
    account.updateTodayRow(); // today is 15/02/2025
    const LedgerModel &model = *account.ledger();
    EXPECT_EQ(account.NumLigneAjourdhui, 1);
    EXPECT_TRUE(model.data(model.index(1, 0), LedgerModel::TodayMarkRole).toBool());
    EXPECT_FALSE(model.data(model.index(1, 1), LedgerModel::TodayMarkRole).toBool());
    EXPECT_FALSE(model.data(model.index(0, 0), LedgerModel::TodayMarkRole).toBool());
    oLigne ligne = fixtures::operation("01", "01", "2025");
    account.EcritOperation(ligne);
    // The new row of 01/01/2025 goes in on top and pushes 15/02/2025 down to row 2, yet the mark
    // is still at row 1: it is held as a row number until it is computed again.
    EXPECT_TRUE(model.data(model.index(1, 0), LedgerModel::TodayMarkRole).toBool());
    routines::gRepereDateJour = false;
    // The setting is read each time the view asks, so switching it off hides the mark without
    // another lookup.
    EXPECT_FALSE(model.data(model.index(1, 0), LedgerModel::TodayMarkRole).toBool());
}

// One row decides for the whole selection. In the first case row 0 is blank, so both rows become
// x, including the one that held X. In the second, row 2 is pointed, so rows 2 and 0 both become
// blank. Rows outside the selection keep their marks, even an empty one.
TEST_F(AccountTest, PointingFollowsTheFirstSelectedRowAndUpdatesTheBankBalance)
{
    routines::gSonorisation[routines::SoundPointing] = QStringLiteral("Pop");
    struct Case { QStringList marks; QList<int> selected; QStringList expected; bool nowPointed; };
    const Case cases[] = {
        {{" ", "X", " "}, {0, 1}, {"x", "x", " "}, true},
        {{"x", " ", "X"}, {2, 0}, {" ", " ", " "}, false},
        {{"", "X", " "}, {1}, {"", " ", " "}, false},
    };
    for (const Case &c : cases) {
        std::vector<LedgerCells> rows;
        for (const QString &mark : c.marks)
            rows.push_back(row(QStringLiteral("01/01/2024"), QStringLiteral("10.00"), QString(), mark));
        fixtures::load(account, rows, 1, QStringLiteral("100.00"));
        account.setBmodif(false);
        // The recorder keeps adding lines, so it is emptied before each case to show exactly one
        // sound.
        sounds.lines.clear();
        EXPECT_EQ(account.PointageOperations(c.selected), c.nowPointed);
        EXPECT_EQ(fixtures::column(account, LedgerColumn::Mark), c.expected);
        EXPECT_TRUE(account.bmodif());
        EXPECT_EQ(sounds.lines, QStringList{"sound Pop"});
        const int pointed = int(c.expected.count(QStringLiteral("x")) + c.expected.count(QStringLiteral("X")));
        // Each pointed row takes 10.00 from 100.00: two leave 80.00, none leaves 100.00. Pointing
        // must update the bank balance itself, as the test computes nothing here.
        EXPECT_EQ(account.soldeBanque(), routines::formatCents(10000 - 1000 * pointed, false));
    }
    // Nothing selected: a beep, nothing changes.
    account.setBmodif(false);
    sounds.lines.clear();
    EXPECT_FALSE(account.PointageOperations({}));
    EXPECT_FALSE(account.bmodif());
    EXPECT_EQ(sounds.lines, QStringList{"beep"});
}

TEST_F(AccountTest, DoubleClickTogglesOneRowBetweenSmallXAndBlank)
{
    fixtures::load(account, {row(QStringLiteral("01/01/2024"), QString(), QStringLiteral("5.00"))}, 1,
                   QStringLiteral("1.00"));
    // The return value tells the new state. Pointing adds the 5.00 credit to 1.00, and the second
    // call takes it out again and leaves a blank, not an empty mark.
    EXPECT_TRUE(account.togglePointing(0));
    EXPECT_EQ(account.ledger()->cell(0, 0), QStringLiteral("x"));
    EXPECT_EQ(account.soldeBanque(), QStringLiteral("6.00"));
    EXPECT_FALSE(account.togglePointing(0));
    EXPECT_EQ(account.ledger()->cell(0, 0), QStringLiteral(" "));
    EXPECT_EQ(account.soldeBanque(), QStringLiteral("1.00"));
    EXPECT_TRUE(account.bmodif());
}

// Order numbers are not closed up after a removal, so 1 and 3 remain; only their sequence matters.
// Both balances are computed again: 10.00 - 1.00 = 9.00, then 9.00 - 4.00 = 5.00.
TEST_F(AccountTest, DeletingRowsRecomputesBothBalancesAndLeavesOrderGaps)
{
    fixtures::load(account,
                   {row(QStringLiteral("01/01/2024"), QStringLiteral("1.00"), QString(), QStringLiteral("X")),
                    row(QStringLiteral("01/01/2024"), QStringLiteral("2.00"), QString(), QStringLiteral("X")),
                    row(QStringLiteral("01/01/2024"), QStringLiteral("4.00"), QString(), QStringLiteral("X"))},
                   1, QStringLiteral("10.00"));
    account.deleteOperations({1});
    EXPECT_EQ(fixtures::column(account, LedgerColumn::Order), (QStringList{"1", "3"}));
    EXPECT_EQ(fixtures::column(account, LedgerColumn::Balance), (QStringList{"9.00", "5.00"}));
    EXPECT_EQ(account.soldeBanque(), QStringLiteral("5.00"));
    EXPECT_TRUE(account.bmodif());
    account.setBmodif(false);
    // An empty selection is no change, so the account must not ask to be saved because of it.
    account.deleteOperations({});
    EXPECT_FALSE(account.bmodif());
}

// Dates, amounts and orders are kept as numbers and shown as the texts they
// make; a cell written with any other text shows that text, as written,
// with the number it reads as.
TEST(LedgerModel, EveryCellShowsTheTextItWasWrittenWith)
{
    struct Case { int column; const char *text; qint64 number; };
    // The number need not match what a person would read: 5/1/2024 gives 20240005, not 20240105,
    // so dates have to be padded before they are written, as EcritOperation does. Nor is the
    // calendar checked, since 31/02/2024 gives 20240231.
    const Case cases[] = {
        {LedgerColumn::Date, "15/01/2024", 20240115}, {LedgerColumn::Date, "5/1/2024", 20240005},
        {LedgerColumn::Date, "00/00/0000", 0},        {LedgerColumn::Date, "", 0},
        {LedgerColumn::Date, "31/02/2024", 20240231},
        {LedgerColumn::Debit, "1,234.50", 123450},    {LedgerColumn::Debit, "1234.50", 123450},
        {LedgerColumn::Debit, "1.5", 150},            {LedgerColumn::Debit, "", 0},
        {LedgerColumn::Debit, "0.00", 0},             {LedgerColumn::Debit, "abc", 0},
        {LedgerColumn::Credit, "-7.00", -700},        {LedgerColumn::Credit, "7", 700},
        {LedgerColumn::Balance, "stale", 0},          {LedgerColumn::Balance, "12.00", 1200},
        {LedgerColumn::Order, "3", 3},                {LedgerColumn::Order, "03", 3},
        {LedgerColumn::Order, "1.00", 1},             {LedgerColumn::Order, "", 0},
        {LedgerColumn::Mark, "x", 1},                 {LedgerColumn::Type, "Cheque", 0},
    };
    // Maps a column to the number kept for it. Balances can be wider than 64 bits, hence the cast,
    // which is exact for the small ones used here; columns without a number give 0.
    const auto numberOf = [](const LedgerNumbers &numbers, int column) -> qint64 {
        switch (column) {
        case LedgerColumn::Date: return numbers.dateKey;
        case LedgerColumn::Debit: return numbers.debitCents;
        case LedgerColumn::Credit: return numbers.creditCents;
        case LedgerColumn::Balance: return qint64(numbers.balanceCents());
        case LedgerColumn::Order: return numbers.orderNumber;
        case LedgerColumn::Mark: return numbers.pointed;
        default: return 0;
        }
    };
    LedgerModel model;
    model.setRows({row(QStringLiteral("01/01/2024")), row(QStringLiteral("02/01/2024"))});
    for (const Case &c : cases) {
        // Written twice in turn, so that a text kept aside is let go again.
        for (const QString &text : {QString::fromUtf8(c.text), QStringLiteral("9"), QString::fromUtf8(c.text)}) {
            model.setCell(1, c.column, text);
            EXPECT_EQ(model.cell(1, c.column), text) << c.column << " " << c.text;
        }
        EXPECT_EQ(numberOf(model.numbers(1), c.column), c.number) << c.column << " " << c.text;
        EXPECT_EQ(model.cells(1)[size_t(c.column)], QString::fromUtf8(c.text));
        LedgerModel::CellBuffer scratch;
        // The UTF-8 reader must agree with cell() for each kind of text, whether built from the
        // number or kept as written.
        EXPECT_EQ(model.cellUtf8(1, c.column, scratch), QString::fromUtf8(c.text).toUtf8()) << c.text;
    }
    // The other row kept its own texts throughout.
    EXPECT_EQ(model.cells(0), (row(QStringLiteral("01/01/2024")) ));
}

// Amounts shown from their numbers keep the separators of the locale they
// were written in, as the texts written then would.
TEST(LedgerModel, AmountsKeepTheirTextsWhenTheLocaleChanges)
{
    LedgerModel model;
    model.setRows({row(QStringLiteral("01/01/2024"), QStringLiteral("1,234.50"))});
    LocaleGuard french("fr_FR");
    EXPECT_EQ(model.cell(0, LedgerColumn::Debit), QStringLiteral("1,234.50"));
    // The comma is the decimal separator now, so this reads as 750 cents. One row then holds
    // amounts written under two locales, each of which keeps its own form.
    model.setCell(0, LedgerColumn::Credit, QStringLiteral("7,50"));
    EXPECT_EQ(model.cell(0, LedgerColumn::Credit), QStringLiteral("7,50"));
    EXPECT_EQ(model.numbers(0).creditCents, 750);
}

// Each change of the rows, their order or their cells counts; what leaves
// them as they were does not.
TEST(LedgerModel, CountsTheChangesThatAlterWhatIsSaved)
{
    Account account;
    fixtures::loadDates(account, {"01/01/2024", "02/01/2024", "03/01/2024"}, 1);
    LedgerModel &model = *account.ledger();
    // The first computation fills empty balances, which is a change; it has to come before the
    // starting revision is taken.
    account.CalcSolde();
    quint64 revision = model.revision();
    // Compares with the revision seen last and then moves on to the current one, so each check
    // covers only the steps since the check before it.
    const auto changed = [&] {
        const bool result = model.revision() != revision;
        revision = model.revision();
        return result;
    };
    account.CalcSolde();
    EXPECT_FALSE(changed()) << "same balances";
    model.sortByColumn(LedgerColumn::Date, Qt::AscendingOrder);
    EXPECT_FALSE(changed()) << "same order";
    model.sortByColumn(LedgerColumn::Date, Qt::DescendingOrder);
    EXPECT_TRUE(changed()) << "reversed";
    model.setCell(0, LedgerColumn::Type, QStringLiteral("Cash"));
    EXPECT_TRUE(changed()) << "a cell";
    model.setMarks({1}, QStringLiteral("x"));
    EXPECT_TRUE(changed()) << "a mark";
    model.insertRowAt(1, row(QStringLiteral("04/01/2024")));
    EXPECT_TRUE(changed()) << "a row in";
    model.removeRowsAt({1});
    EXPECT_TRUE(changed()) << "a row out";
    // A new initial balance alters no row until CalcSolde writes the balances that follow from it.
    account.setSoldeInit(QStringLiteral("5.00"));
    account.CalcSolde();
    EXPECT_TRUE(changed()) << "new balances";
    model.clear();
    EXPECT_TRUE(changed()) << "cleared";
}

TEST_F(AccountTest, TheWidestFiguresOfEachColumnFollowTheRows)
{
    LedgerModel &ledger = *account.ledger();
    // Views ask through the header for the widest figure of a column, so they can size it without
    // reading all its rows. Columns without figures and empty ledgers give an empty text.
    const auto widest = [&ledger](int column) {
        return ledger.headerData(column, Qt::Horizontal, WholeFigures::WidestFigureRole).toString();
    };
    EXPECT_TRUE(widest(LedgerColumn::Debit).isEmpty()) << "an empty ledger";
    fixtures::load(account,
                   {row(QStringLiteral("01/02/2024"), QStringLiteral("1,234,567.89")),
                    row(QStringLiteral("03/02/2024"), QStringLiteral("12.00"), QStringLiteral("99.00")),
                    row(QStringLiteral("28/02/2024"), QString(), QStringLiteral("5.00"))},
                   1);
    account.CalcSolde();
    EXPECT_EQ(widest(LedgerColumn::Date), QStringLiteral("01/02/2024"));
    EXPECT_EQ(widest(LedgerColumn::Debit), QStringLiteral("1,234,567.89"));
    EXPECT_EQ(widest(LedgerColumn::Credit), QStringLiteral("99.00"));
    // The balances are -1,234,567.89, -1,234,480.89 and -1,234,475.89, all of the same length; the
    // one furthest from zero is expected, and its minus sign is part of the text.
    EXPECT_EQ(widest(LedgerColumn::Balance), QStringLiteral("-1,234,567.89"));
    EXPECT_TRUE(widest(LedgerColumn::Description).isEmpty()) << "texts elide: they have no figures";

    // A cell kept as written counts as it reads, until it goes.
    ledger.setCell(2, LedgerColumn::Credit, QStringLiteral("twelve thousand"));
    EXPECT_EQ(widest(LedgerColumn::Credit), QStringLiteral("twelve thousand"));
    // The removed row held the widest text, so a maximum that only ever grew would be wrong here:
    // the answer has to fall back to 99.00.
    ledger.removeRowsAt({2});
    EXPECT_EQ(widest(LedgerColumn::Credit), QStringLiteral("99.00"));
    // A negative amount counts by its size and with its sign, although by value it is the lowest
    // of the column.
    ledger.setCell(0, LedgerColumn::Debit, QStringLiteral("-9,000,000,000,000,000.00"));
    EXPECT_EQ(widest(LedgerColumn::Debit), QStringLiteral("-9,000,000,000,000,000.00"));
}
