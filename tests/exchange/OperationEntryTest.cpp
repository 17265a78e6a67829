/*
 * Checks how operations enter a ledger, both as records handed over in one batch and as text
 * pasted from the clipboard. Records are turned into cells by OperationEntry::cellsOf and given to
 * EcritOperations, whose result is held against a second account filled one operation at a time,
 * or against dates and balances worked out here. Pasted text goes through LedgerClipboard, where
 * the tests look at texts staying with their own line and at amounts near the largest kept.
 * Balances asked for after a batch are read without a further calculation, while the one-by-one
 * account and the pasted amounts call CalcSolde and CalcSoldeBanque first.
 */
#include "ExchangeFixtures.h"

#include "exchange/LedgerClipboard.h"
#include "exchange/OperationEntry.h"
#include "numbers/Amounts.h"
#include "numbers/Dates.h"

namespace {

using fixtures::operation;
using fixtures::row;

class OperationEntryTest : public fixtures::AccountTest
{
protected:
    // Rows in ascending date order, two of them on 05/03/2024, so that new operations of that day
    // must find their place among equals. Both "X" and "x" occur as marks.
    static std::vector<LedgerCells> ledger()
    {
        return {row("01/03/2024", "10.00", "", " ", "A"), row("05/03/2024", "", "50.00", "X", "B"),
                row("05/03/2024", "5.00", "", " ", "C"), row("20/03/2024", "1.00", "", "x", "D")};
    }

    // Deliberately out of date order. "5", "3" and "05", "03" name the same day written in two
    // ways, and the year "24" ends up as 0024, not 2024.
    static QList<oLigne> operations()
    {
        QList<oLigne> records = {operation("5", "3", "2024", "new 1", "2.00"),
                                 operation("1", "1", "2024", "new 2", "", "3.00"),
                                 operation("05", "03", "2024", "new 3", "4.00"),
                                 operation("31", "12", "2024", "new 4", "1.50"),
                                 operation("20", "3", "24", "new 5", "9.00")};
        records[1].pointage = QStringLiteral("x");
        return records;
    }

    // The order number is added to the visible texts so that two ledgers that look alike but
    // number their rows differently do not compare equal.
    static QStringList withOrders(const Account &account)
    {
        QStringList texts = exchange::shownRows(account);
        for (int row = 0; row < texts.size(); ++row)
            texts[row] += QStringLiteral(" | ") + account.ledger()->cell(row, LedgerColumn::Order);
        return texts;
    }
};

// Many operations at once land exactly where entering them one by one
// puts them, with the same order numbers and balances, whatever the
// ledger's order.
TEST_F(OperationEntryTest, OperationsLandWhereEnteringThemOneByOneWouldPutThem)
{
    // The sign gives the direction. For 1 and -1 the ledger stays as loaded by date; for 2 and -4
    // it is loaded by date too and then sorted again through the Description header.
    for (const qint64 mode : {1, -1, 2, -4}) {
        Account oneByOne;
        Account atOnce;
        std::vector<LedgerCells> rows = ledger();
        // The rows must already lie in the direction load() is told about.
        if (mode < 0)
            std::reverse(rows.begin(), rows.end());
        fixtures::load(oneByOne, rows, mode > 0 ? 1 : -1, "100.00");
        fixtures::load(atOnce, rows, mode > 0 ? 1 : -1, "100.00");
        if (mode != 1 && mode != -1) {
            // Sorted on the description since.
            oneByOne.setTriListOperation(mode / 2);
            atOnce.setTriListOperation(mode / 2);
            oneByOne.ListOperation_HeaderPressed(LedgerColumn::Description);
            atOnce.ListOperation_HeaderPressed(LedgerColumn::Description);
        }
        std::vector<LedgerCells> entered;
        for (oLigne record : operations()) {
            // Taken before EcritOperation gets the record, so both accounts start from the same
            // values. The loop variable is a copy for the same reason.
            entered.push_back(OperationEntry::cellsOf(record));
            oneByOne.EcritOperation(record);
        }
        // One-by-one entry needs these two calls before its balances are compared. None follows
        // the batch below, so EcritOperations has to bring its balances up to date itself.
        oneByOne.CalcSolde();
        oneByOne.CalcSoldeBanque();

        const QList<quint64> ids = OperationEntry::EcritOperations(atOnce, entered);
        EXPECT_EQ(withOrders(atOnce), withOrders(oneByOne)) << mode;
        EXPECT_EQ(atOnce.TriListOperation(), oneByOne.TriListOperation()) << mode;
        EXPECT_EQ(atOnce.soldeBanque(), oneByOne.soldeBanque()) << mode;
        EXPECT_TRUE(atOnce.bmodif());
        ASSERT_EQ(ids.size(), 5);
        // The ids come back in the order the operations were given, not in ledger order: the fifth
        // id leads to "new 5" wherever its row has landed.
        EXPECT_EQ(atOnce.ledger()->cell(atOnce.ledger()->rowOfId(ids.at(4)), LedgerColumn::Description), "new 5");
    }
}

TEST_F(OperationEntryTest, AnEmptyLedgerEndsInDateOrderWithItsBalances)
{
    for (const qint64 mode : {0, -1}) {
        Account empty;
        fixtures::load(empty, {}, mode, "100.00");
        std::vector<LedgerCells> entered;
        for (const oLigne &record : operations())
            entered.push_back(OperationEntry::cellsOf(record));
        OperationEntry::EcritOperations(empty, entered);
        const QStringList dates = fixtures::column(empty, LedgerColumn::Date);
        QStringList expected = {"01/01/2024", "05/03/2024", "05/03/2024", "20/03/0024", "31/12/2024"};
        // Sorted by the same date number the application uses. The two equal dates are equal
        // strings, so an unstable sort does no harm.
        std::sort(expected.begin(), expected.end(), [](const QString &a, const QString &b) {
            return routines::DateNum(a) < routines::DateNum(b);
        });
        if (mode < 0)
            std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(dates, expected) << mode;
        // A ledger loaded with 0 comes out sorted ascending; a descending one stays descending.
        EXPECT_EQ(empty.TriListOperation(), mode < 0 ? -1 : 1);
        // 100 + 3 (the one pointed operation).
        EXPECT_EQ(empty.soldeBanque(), "103.00");
        // The running balance at the newest row includes all five operations: 100 - 2 + 3 - 4 -
        // 1.50 - 9 = 86.50. That row is the first one when the order is descending and the last
        // one otherwise.
        const int newest = mode < 0 ? 0 : 4;
        EXPECT_EQ(empty.ledger()->cell(newest, LedgerColumn::Balance), "86.50");
    }
}

TEST_F(OperationEntryTest, NoOperationsChangeNothing)
{
    fixtures::load(account, ledger(), 2, "100.00");
    EXPECT_TRUE(OperationEntry::EcritOperations(account, {}).isEmpty());
    EXPECT_EQ(account.TriListOperation(), 2);
    EXPECT_FALSE(account.bmodif());
}

} // namespace

// Lines whose texts held line feeds (made blanks) among lines that repeat
// those texts: every operation gets its own line's texts, however many
// texts the lines share and whatever memory the lines read before held.
TEST_F(OperationEntryTest, PastedLinesWithLineFeedsKeepTheirOwnTexts)
{
    QString text;
    QStringList expected;
    for (int line = 0; line < 400; ++line) {
        const int item = (line * 7) % 97;
        const bool lineFeed = line % 2 == 0;
        const QString description = QStringLiteral("Item %1%2x").arg(item, 2, 10, QLatin1Char('0')).arg(lineFeed ? u'\n' : u' ');
        // Lines end in a carriage return and fields in a tab, so the line feed inside a
        // description belongs to the text and must not split the line.
        text += QStringLiteral(" \t%1/03/2024\tCard\t%2\tHouse\t%3.50\t\t \tgeneral\r")
                    .arg(1 + line % 28, 2, 10, QLatin1Char('0'))
                    .arg(description)
                    .arg(line % 10);
        expected.append(QString(description).replace(u'\n', u' ') + QStringLiteral(" | ")
                        + QStringLiteral("%1.50").arg(line % 10));
    }
    Account account;
    LedgerClipboard::Paste4Clipboard(account, text, QDate(2024, 3, 15));
    const LedgerModel &ledger = *account.ledger();
    ASSERT_EQ(ledger.rowCount(), 400);
    QStringList entered;
    for (int row = 0; row < ledger.rowCount(); ++row)
        entered.append(ledger.cell(row, LedgerColumn::Description) + QStringLiteral(" | ")
                       + ledger.cell(row, LedgerColumn::Debit));
    // The ledger's rows need not follow the order of the pasted lines. Sorting both lists leaves
    // the pairing of description and debit as the thing compared.
    entered.sort();
    expected.sort();
    EXPECT_EQ(entered, expected);
}

// A pasted amount keeps every digit; one beyond the largest kept reads as a
// text that holds no amount: shown as pasted, counting for nothing in any
// balance or sum.
TEST_F(OperationEntryTest, PastedAmountsKeepTheirCentsAndNoSumOverThemWraps)
{
    Account account;
    fixtures::load(account, {}, 1, "0.00");
    const QString kept = QStringLiteral(" \t01/03/2024\tCard\tLarge\tHouse\t1,234,567,890,123,456.78\t\t \tgeneral\r"
                                        "X\t02/03/2024\tCard\tLargest\tHouse\t9,000,000,000,000,000.00\t\t \tgeneral\r");
    // Shown as pasted, it would count and be saved as nothing: a paste that
    // holds an amount beyond the largest kept adds no row at all.
    for (const char *beyond : {"99999999999999999", "-9,000,000,000,000,000.01", "1" "000000000000000000000000000"}) {
        // The refused line comes last and has its amount in the credit field, so the two good
        // lines before it would show up if the paste added rows as it went. The second amount is a
        // single cent past the limit.
        const QString line = QStringLiteral("X\t03/03/2024\tCard\tBeyond\tHouse\t\t%1\t \tgeneral\r").arg(beyond);
        EXPECT_EQ(LedgerClipboard::Paste4Clipboard(account, kept + line, QDate(2024, 3, 15)), 0u) << beyond;
        EXPECT_EQ(account.ledger()->rowCount(), 0) << beyond;
        EXPECT_FALSE(account.bmodif()) << beyond;
    }
    LedgerClipboard::Paste4Clipboard(account, kept, QDate(2024, 3, 15));
    const LedgerModel &ledger = *account.ledger();
    ASSERT_EQ(ledger.rowCount(), 2);
    // 123,456,789,012,345,678 cents lies above 2^53, where a double no longer holds every whole
    // number, so a detour through floating point would change the cents.
    EXPECT_EQ(ledger.numbers(0).debitCents, 123456789012345678LL);
    EXPECT_EQ(ledger.cell(0, LedgerColumn::Debit), "1,234,567,890,123,456.78");
    EXPECT_EQ(ledger.numbers(1).debitCents, routines::kMaxCents);
    account.CalcSolde();
    account.CalcSoldeBanque();
    // In cents, 123,456,789,012,345,678 + 900,000,000,000,000,000 = 1,023,456,789,012,345,678,
    // which still fits a signed 64-bit number.
    EXPECT_EQ(ledger.cell(1, LedgerColumn::Balance), "-10,234,567,890,123,456.78");
    // The first line has a blank mark and stays out of this balance; the line marked X counts
    // alone.
    EXPECT_EQ(account.soldeBanque(), "-9,000,000,000,000,000.00");
}
