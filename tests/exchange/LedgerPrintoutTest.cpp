// The ledger's printout on a recording sheet: the balances block, the rows
// of a whole printout and of a selection, and their colours.
#include "RecordingSheet.h"

#include "ledger/LedgerFixtures.h"

#include "exchange/LedgerPrintout.h"
#include "exchange/TablePrinter.h"
#include "ledger/Account.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <QItemSelectionModel>

#include <cmath>

namespace {

const QColor kDebit(255, 220, 220);
const QColor kCredit(220, 255, 220);
const QColor kStripe(240, 240, 240);
const QColor kPointed(230, 230, 255);

class LedgerPrintoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        routines::resetSettingsToLoadValues();
        routines::applyBuiltInDefaults();
        routines::gColorDebit = kDebit;
        routines::gColorCredit = kCredit;
        routines::gColorPaires = kStripe;
        routines::gColorPointees = kPointed;
        Clock::set(&clock);
        // Twelve rows: "Row 1" to "Row 12"; debits on odd rows, credits on
        // even ones, row 4 pointed "X", row 6 pointed "x".
        std::vector<LedgerCells> rows;
        for (int number = 1; number <= 12; ++number) {
            const QString amount = QStringLiteral("%1.00").arg(number);
            const QString mark = number == 4 ? QStringLiteral("X") : number == 6 ? QStringLiteral("x")
                                                                                  : QStringLiteral(" ");
            rows.push_back(fixtures::row(QStringLiteral("%1/03/2025").arg(number, 2, 10, QChar(u'0')),
                                         number % 2 ? amount : QString(), number % 2 ? QString() : amount, mark,
                                         QStringLiteral("Row %1").arg(number)));
        }
        fixtures::load(account, rows, 1, QStringLiteral("1,000.00"));
        account.CalcSolde();
        account.CalcSoldeBanque();
    }
    void TearDown() override
    {
        Clock::set(nullptr);
        routines::resetSettingsToLoadValues();
    }

    // Selection of those 0-based rows.
    LedgerSelection selectionOf(const QList<int> &rows)
    {
        QItemSelection selection;
        for (const int row : rows)
            selection.select(account.ledger()->index(row, 0), account.ledger()->index(row, 0));
        return LedgerSelection(selection);
    }

    // The fills of the row drawn with that description.
    QList<RecordingSheet::Fill> fillsOfRow(const RecordingSheet &sheet, const QString &description)
    {
        const RecordingSheet::Text *text = sheet.find(description);
        QList<RecordingSheet::Fill> result;
        if (!text)
            return result;
        for (const RecordingSheet::Fill &fill : sheet.fills) {
            if (fill.rect.top() < text->at.y() && fill.rect.bottom() > text->at.y())
                result.append(fill);
        }
        return result;
    }

    FixedClock clock{QDate(2025, 3, 20)};
    Account account;
};

bool near(double a, double b)
{
    return std::abs(a - b) < 0.01;
}

QColor tint(const QColor &a, const QColor &b)
{
    return QColor(std::max(0, a.red() + b.red() - 255), std::max(0, a.green() + b.green() - 255),
                  std::max(0, a.blue() + b.blue() - 255));
}

} // namespace

TEST_F(LedgerPrintoutTest, WholeLedgerHasTheBalancesBlockThenTheTitlesThenTheRows)
{
    RecordingSheet sheet(QSizeF(560, 800));
    ASSERT_TRUE(LedgerPrintout(account, QStringLiteral("Savings.tvr")).print(sheet, {}, 1, 12));
    TablePrinter measure(QSizeF(560, 800), LedgerPrintout::font());
    const double th = measure.lineHeight();

    ASSERT_EQ(sheet.sheets, 1);
    EXPECT_TRUE(sheet.find(QStringLiteral("Savings.tvr")));
    EXPECT_TRUE(sheet.find(QStringLiteral("3/20/25")));
    EXPECT_TRUE(sheet.find(QStringLiteral("Page 1")));

    // Line 3, on whole multiples of the line height.
    const double balances = 3 * std::floor(th);
    const RecordingSheet::Text *bankLabel = sheet.find(QStringLiteral("Bank balance"));
    const RecordingSheet::Text *bank = sheet.find(account.soldeBanque());
    const RecordingSheet::Text *initialLabel = sheet.find(QStringLiteral("Init. balance"));
    const RecordingSheet::Text *initial = sheet.find(QStringLiteral("1,000.00"));
    ASSERT_TRUE(bankLabel && bank && initialLabel && initial);
    EXPECT_TRUE(near(bankLabel->at.y(), balances) && near(initial->at.y(), balances));
    EXPECT_TRUE(near(bankLabel->at.x(), 15));
    EXPECT_FALSE(bankLabel->bold);
    EXPECT_TRUE(bank->bold);
    EXPECT_TRUE(near(bank->at.x(), int(measure.textWidth(bankLabel->text)) + 20));
    EXPECT_TRUE(near(initialLabel->at.x(), 290));
    EXPECT_TRUE(initial->bold);
    EXPECT_TRUE(near(initial->at.x(), 290 + int(measure.textWidth(initialLabel->text)) + 10));

    // Titles on line 5, the first row on line 6 and all twelve in order.
    const RecordingSheet::Text *title = sheet.find(QStringLiteral("Credit"));
    ASSERT_TRUE(title);
    EXPECT_TRUE(near(title->at.y(), 5 * th));
    for (int number = 1; number <= 12; ++number) {
        const RecordingSheet::Text *row = sheet.find(QStringLiteral("Row %1").arg(number));
        ASSERT_TRUE(row) << number;
        EXPECT_TRUE(near(row->at.y(), (5 + number) * th)) << number;
    }
    // The running balance is printed, the hidden order within the date not.
    EXPECT_TRUE(sheet.find(account.ledger()->cell(11, LedgerColumn::Balance)));
    EXPECT_EQ(sheet.fills.size(), 12 * 8);
}

TEST_F(LedgerPrintoutTest, RowColoursFollowTheLedgerRowNumberDebitCreditAndPointing)
{
    RecordingSheet sheet(QSizeF(560, 800));
    ASSERT_TRUE(LedgerPrintout(account, QStringLiteral("Savings.tvr")).print(sheet, {}, 1, 12));
    const QColor white(255, 255, 255);
    struct Case
    {
        int number;
        QColor expected;
    };
    const Case cases[] = {
        {1, kDebit},                                            // odd, debit
        {2, tint(kCredit, kStripe)},                            // even, credit
        {4, tint(tint(kCredit, kStripe), kPointed)},            // "X" counts as pointed
        {6, tint(tint(kCredit, kStripe), kPointed)},            // "x" too
        {7, kDebit},
    };
    for (const Case &c : cases) {
        const QList<RecordingSheet::Fill> fills = fillsOfRow(sheet, QStringLiteral("Row %1").arg(c.number));
        ASSERT_EQ(fills.size(), 8) << c.number;
        for (const RecordingSheet::Fill &fill : fills)
            EXPECT_EQ(fill.colour, c.expected) << c.number;
    }

    routines::gNoPrintColor = true;
    RecordingSheet plain(QSizeF(560, 800));
    ASSERT_TRUE(LedgerPrintout(account, QStringLiteral("Savings.tvr")).print(plain, {}, 1, 12));
    for (const RecordingSheet::Fill &fill : plain.fills)
        EXPECT_EQ(fill.colour, white);
}

TEST_F(LedgerPrintoutTest, SelectionPrintsItsRowsOnConsecutiveLinesWithoutBalances)
{
    // Rows 2, 5 and 9 (counted from 1) of the twelve.
    RecordingSheet sheet(QSizeF(560, 800));
    const LedgerPrintout printout(account, QStringLiteral("Savings.tvr"), selectionOf({1, 4, 8}));
    ASSERT_TRUE(printout.print(sheet, {}, 2, -3));
    const double th = TablePrinter(QSizeF(560, 800), LedgerPrintout::font()).lineHeight();

    EXPECT_FALSE(sheet.find(QStringLiteral("Bank balance")));
    // Titles on line 3, all eight of them.
    const RecordingSheet::Text *title = sheet.find(QStringLiteral("Credit"));
    ASSERT_TRUE(title);
    EXPECT_TRUE(near(title->at.y(), 3 * th));
    EXPECT_EQ(sheet.textsOn(1).filter(QStringLiteral("Progress")).size(), 1);

    const int numbers[] = {2, 5, 9};
    for (int index = 0; index < 3; ++index) {
        const RecordingSheet::Text *row = sheet.find(QStringLiteral("Row %1").arg(numbers[index]));
        ASSERT_TRUE(row) << numbers[index];
        EXPECT_TRUE(near(row->at.y(), (4 + index) * th));
        // Seven cells each, the running balance left out.
        ASSERT_EQ(fillsOfRow(sheet, row->text).size(), 7);
        EXPECT_FALSE(sheet.find(account.ledger()->cell(numbers[index] - 1, LedgerColumn::Balance)));
    }
    EXPECT_EQ(sheet.fills.size(), 3 * 7);
    for (const int other : {1, 3, 4, 6, 7, 8, 10, 11, 12})
        EXPECT_FALSE(sheet.find(QStringLiteral("Row %1").arg(other))) << other;
    // Row 2 striped as an even ledger row, rows 5 and 9 not.
    EXPECT_EQ(fillsOfRow(sheet, QStringLiteral("Row 2")).front().colour,
              tint(kCredit, kStripe));
    EXPECT_EQ(fillsOfRow(sheet, QStringLiteral("Row 5")).front().colour, kDebit);
    EXPECT_EQ(fillsOfRow(sheet, QStringLiteral("Row 9")).front().colour, kDebit);
}

TEST_F(LedgerPrintoutTest, SelectionStartsAtItsFirstRowAndStopsAfterItsCount)
{
    // Rows 2, 5 and 9 selected, but only two asked from row 3 on: 5 and 9.
    RecordingSheet sheet(QSizeF(560, 800));
    ASSERT_TRUE(LedgerPrintout(account, QStringLiteral("S"), selectionOf({1, 4, 8, 10})).print(sheet, {}, 3, -2));
    EXPECT_FALSE(sheet.find(QStringLiteral("Row 2")));
    EXPECT_TRUE(sheet.find(QStringLiteral("Row 5")));
    EXPECT_TRUE(sheet.find(QStringLiteral("Row 9")));
    EXPECT_FALSE(sheet.find(QStringLiteral("Row 11")));
}

TEST_F(LedgerPrintoutTest, RangesOutsideTheLedgerPrintOnlyWhatExists)
{
    struct Case
    {
        int first;
        int last;
        int rows;
    };
    // A last row before the first prints nothing, and ends.
    for (const Case c : {Case{5, 3, 0}, Case{10, 40, 3}, Case{-4, 2, 2}}) {
        RecordingSheet sheet(QSizeF(560, 800));
        ASSERT_TRUE(LedgerPrintout(account, QStringLiteral("S")).print(sheet, {}, c.first, c.last));
        EXPECT_EQ(sheet.fills.size(), c.rows * 8) << c.first << ".." << c.last;
        EXPECT_TRUE(sheet.find(QStringLiteral("Bank balance")));
    }
}

TEST_F(LedgerPrintoutTest, EmptyLedgerPrintsItsHeadersOnly)
{
    account.ledger()->clear();
    RecordingSheet sheet(QSizeF(560, 800));
    // File > Print of an empty ledger asks for rows 1 to 0.
    ASSERT_TRUE(LedgerPrintout(account, QStringLiteral("Untitled")).print(sheet, {}, 1, 0));
    EXPECT_TRUE(sheet.find(QStringLiteral("Page 1")));
    EXPECT_TRUE(sheet.find(QStringLiteral("Description")));
    EXPECT_FALSE(sheet.find(QStringLiteral("Bank balance")));
    EXPECT_TRUE(sheet.fills.isEmpty());
}
