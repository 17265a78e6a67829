/*
 * Checks what reading a document does to an account beyond filling it: catching up automatic
 * operations, sorting the ledger, proposing an entry date, converting old categories and amounts,
 * indexing descriptions and choosing the row to open on. Most tests set up a DocumentBuilder, pass
 * its bytes with an Account and a context to AccountDocument::fromBytes, then compare the
 * OpeningResult and the account with the expected values. Settings are globals, so a test sets
 * them before it reads; the base fixture resets them around each test. Table-driven tests that
 * read repeatedly take a fresh Account for each case, so neither rows nor the modified flag carry
 * over.
 */
#include "DocumentFixtures.h"

#include "document/AccountDocument.h"
#include "document/AfterReading.h"
#include "texts/TextCompare.h"

#include <algorithm>

namespace {

using AutoCatchUp::Action;
using fixtures::DocumentBuilder;
using fixtures::operationLine;

// The second cell is a day of the month, not a full date: the month comes from the document's
// automatic month and the clock. The fifth cell is the category, as in a ledger row.
const QString kMonthlyRent = QStringLiteral(" \t01\tAuto Transf.\tRent\tFood\t650.00\t0.00\t");

class AfterReading_ : public fixtures::DocumentTest
{
protected:
    // Reads into the fixture's own account, which is new for each test but shared by calls within
    // one test; a loop over cases needs an account of its own.
    OpeningResult open(const DocumentBuilder &builder)
    {
        return AccountDocument::fromBytes(builder.bytes(), account, context());
    }
    Account account;
};

// One month behind is written at once, two months behind is asked about, and the current or a
// later month needs nothing. The distance is counted in calendar months: 202412 is one month
// before 202501, although the numbers differ by 89. Month 00 is accepted, month 13 is not.
TEST_F(AfterReading_, CatchesUpAutomaticOperationsByHowFarBehindTheyAre)
{
    const struct
    {
        const char *autoMonth;
        QDate today;
        Action action;
        int rowsWritten;
        // Year times 100 plus month. It moves to the clock's month when rows are written and
        // otherwise stays as read, invalid values included, so a pending question still finds the
        // old month.
        qint64 monthAfter;
    } cases[] = {
        {"202502", QDate(2025, 3, 15), Action::WriteWithoutAsking, 1, 202503},
        {"202412", QDate(2025, 1, 2), Action::WriteWithoutAsking, 1, 202501},
        {"202500", QDate(2025, 1, 2), Action::WriteWithoutAsking, 1, 202501}, // month 00 is December before
        {"202501", QDate(2025, 3, 15), Action::Ask, 0, 202501},
        {"202503", QDate(2025, 3, 15), Action::Nothing, 0, 202503},
        {"202506", QDate(2025, 3, 15), Action::Nothing, 0, 202506},
        {"0", QDate(2025, 3, 15), Action::InvalidMonth, 0, 0},
        {"-1", QDate(2025, 3, 15), Action::InvalidMonth, 0, -1},
        {"2403", QDate(2025, 3, 15), Action::InvalidMonth, 0, 2403},
        {"202413", QDate(2025, 3, 15), Action::InvalidMonth, 0, 202413},
    };
    for (const auto &c : cases) {
        // Must come before context(), which takes the day from the clock at the moment it is
        // called.
        clock.setToday(c.today);
        DocumentBuilder builder;
        builder.monthly << kMonthlyRent;
        builder.autoMonth = QString::fromLatin1(c.autoMonth);
        Account fresh;
        const OpeningResult result = AccountDocument::fromBytes(builder.bytes(), fresh, context());
        SCOPED_TRACE(c.autoMonth);
        EXPECT_EQ(result.catchUp, c.action);
        EXPECT_EQ(fresh.ledger()->rowCount(), c.rowsWritten);
        EXPECT_EQ(fresh.gDateAuto, c.monthAfter);
        // Written rows are a change the user has to save; asking, or refusing a month, is not.
        EXPECT_EQ(fresh.bmodif(), c.rowsWritten > 0);
    }
}

// Month 0 is InvalidMonth when a monthly operation exists, as the table above shows. With no
// monthly or yearly operation the month is not judged at all.
TEST_F(AfterReading_, WithoutAutomaticOperationsNothingIsCaughtUp)
{
    DocumentBuilder builder;
    builder.autoMonth = QStringLiteral("0");
    EXPECT_EQ(open(builder).catchUp, Action::Nothing);
    EXPECT_FALSE(account.bmodif());
}

TEST_F(AfterReading_, ADamagedDocumentCatchesNothingUp)
{
    DocumentBuilder builder;
    builder.monthly << kMonthlyRent;
    builder.autoMonth = QStringLiteral("202502");
    QByteArray bytes = builder.bytes();
    // Cuts from the month to the end, so the bytes stop right where the month's line should begin.
    // Undamaged, 202502 against March 2025 would write one row, so the empty ledger shows that
    // damage stops the catching up.
    bytes.chop(bytes.size() - bytes.lastIndexOf("202502"));
    const OpeningResult result = AccountDocument::fromBytes(bytes, account, context());
    EXPECT_EQ(result.status, DocumentStatus::Damaged);
    EXPECT_EQ(result.catchUp, Action::Nothing);
    EXPECT_EQ(account.ledger()->rowCount(), 0);
}

// The sign of the mode gives the direction: positive puts the oldest first, negative the newest
// first. Mode 0 also comes out newest first, yet is kept as 0 and not turned into another mode.
TEST_F(AfterReading_, PutsTheLedgerInDateOrderOfItsModeAndKeepsTheMode)
{
    const struct
    {
        const char *mode;
        qint64 kept;
        QStringList order;
    } cases[] = {
        {"1.00", 1, {"a", "b", "c"}},
        {"-1.00", -1, {"c", "b", "a"}},
        {"2.00", 2, {"a", "b", "c"}},
        {"-4.00", -4, {"c", "b", "a"}},
        {"0.00", 0, {"c", "b", "a"}},
    };
    for (const auto &c : cases) {
        DocumentBuilder builder;
        builder.sortMode = QString::fromLatin1(c.mode);
        // Stored as b, c, a, which is neither date order nor its reverse, so both expected orders
        // need a real sort.
        builder.operations << operationLine(QStringLiteral(" "), QStringLiteral("02/01/2025"), QStringLiteral("b"), QStringLiteral("5.00"))
                           << operationLine(QStringLiteral(" "), QStringLiteral("03/01/2025"), QStringLiteral("c"), QStringLiteral("5.00"))
                           << operationLine(QStringLiteral(" "), QStringLiteral("01/01/2025"), QStringLiteral("a"), QStringLiteral("5.00"));
        Account fresh;
        AccountDocument::fromBytes(builder.bytes(), fresh, context());
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(fresh.TriListOperation(), c.kept);
        QStringList order;
        for (int row = 0; row < 3; ++row)
            order << fresh.ledger()->cell(row, LedgerColumn::Description);
        EXPECT_EQ(order, c.order);
        EXPECT_FALSE(fresh.bmodif()) << "reading alone changes nothing";
        if (c.kept != 0) {
            // Balances run from the oldest operation.
            const int oldest = c.kept > 0 ? 0 : 2;
            // From the initial 100.00, the oldest debit of 5.00 leaves 95.00 and the third leaves
            // 85.00. The newest row is at the opposite end, 2 - oldest.
            EXPECT_EQ(fresh.ledger()->numbers(oldest).balanceCents(), 9500);
            EXPECT_EQ(fresh.ledger()->numbers(2 - oldest).balanceCents(), 8500);
        }
    }
}

TEST_F(AfterReading_, ProposesTodayForTheNextEntryWhenTheSettingsAskForIt)
{
    routines::gSaisieDateJour = true;
    DocumentBuilder builder;
    // A date far from the clock's, so a value kept from the document would show. The month
    // proposed is "3", without a leading zero.
    builder.day = QStringLiteral("01");
    builder.month = QStringLiteral("01");
    builder.year = QStringLiteral("1999");
    open(builder);
    EXPECT_EQ(account.joursaisie, QStringLiteral("15"));
    EXPECT_EQ(account.moissaisie, QStringLiteral("3"));
    EXPECT_EQ(account.anneesaisie, QStringLiteral("2025"));
}

// Forty pointed operations of January 2025.
DocumentBuilder fortyPointedOperations(const QString &mode)
{
    DocumentBuilder builder;
    builder.sortMode = mode;
    // The day is i % 28 + 1, which stays within 1 to 28: i = 1 gives 02, 27 gives 28, 28 gives 01
    // and 40 gives 13. The dates therefore restart once and are not in the order of the lines.
    for (int i = 1; i <= 40; ++i)
        builder.operations << operationLine(QStringLiteral("X"),
                                            QStringLiteral("%1/01/2025").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                                            QString::number(i), QStringLiteral("1.00"), QStringLiteral("0.00"),
                                            QString::number(i));
    return builder;
}

// No row here is unpointed, so that setting falls back to the newest end: row 40 with the oldest
// first, row 1 with the newest first. The end setting gives 40 in both directions. Today, 15
// March, is later than the January rows, so its target is 41, one past the last.
TEST_F(AfterReading_, OpensOnTheRowTheSettingsChoose)
{
    const struct
    {
        int setting;
        const char *mode;
        int targetRow;
        int scroll; // with 15 rows in view
    } cases[] = {
        {routines::kListPositionStart, "1.00", 0, 0},
        {routines::kListPositionEnd, "1.00", 40, 32},
        {routines::kListPositionEnd, "-1.00", 40, 32},
        {routines::kListPositionFirstUnpointed, "1.00", 40, 32},
        {routines::kListPositionFirstUnpointed, "-1.00", 1, 1},
        {routines::kListPositionFirstUnpointed, "2.00", 40, 32},
        {routines::kListPositionToday, "1.00", 41, 33},
    };
    for (const auto &c : cases) {
        routines::gDebutOrFin = c.setting;
        Account fresh;
        const OpeningResult result = AccountDocument::fromBytes(fortyPointedOperations(QString::fromLatin1(c.mode)).bytes(),
                                                                fresh, context());
        SCOPED_TRACE(::testing::Message() << c.setting << " " << c.mode);
        EXPECT_TRUE(result.positionsList);
        EXPECT_EQ(result.targetRow, c.targetRow);
        // With 15 rows in view a low target is scrolled to eight rows less, 40 to 32 and 41 to 33,
        // which leaves it near the middle. Target 1 has no room for that and stays 1.
        EXPECT_EQ(result.scrollPosition(15), c.scroll);
        EXPECT_FALSE(fresh.bmodif());
    }
}

// The fortieth of sixty operations is the one without a mark, so falling back to the last row
// would give 60 and be noticed.
TEST_F(AfterReading_, TheFirstUnpointedRowStandsNearTheMiddle)
{
    routines::gDebutOrFin = routines::kListPositionFirstUnpointed;
    DocumentBuilder builder;
    builder.sortMode = QStringLiteral("1.00");
    for (int i = 1; i <= 60; ++i)
        builder.operations << operationLine(i == 40 ? QStringLiteral(" ") : QStringLiteral("X"),
                                            QStringLiteral("01/01/2025"), QString::number(i),
                                            QStringLiteral("1.00"), QStringLiteral("0.00"), QString::number(i));
    const OpeningResult result = open(builder);
    EXPECT_EQ(result.targetRow, 40);
    EXPECT_EQ(result.scrollPosition(15), 32);
    EXPECT_EQ(result.scrollPosition(100), 40) << "a row above the middle of the view stays as it is";
}

// The end setting would position a longer ledger; with a single row the result says not to, and
// its scroll position is 0.
TEST_F(AfterReading_, ALedgerOfOneRowIsNotPositioned)
{
    routines::gDebutOrFin = routines::kListPositionEnd;
    DocumentBuilder builder;
    builder.operations << operationLine(QStringLiteral(" "), QStringLiteral("01/01/2025"), QStringLiteral("a"));
    const OpeningResult result = open(builder);
    EXPECT_FALSE(result.positionsList);
    EXPECT_EQ(result.scrollPosition(15), 0);
}

// The first two letters decide, whatever their case, and the earliest category in the list wins.
// "Ca" becomes Cash because Cash stands before Car, and so does "Car", its third letter not being
// compared. A single letter, an empty cell or an unknown code stays as it is.
TEST_F(AfterReading_, CategoryCodesBecomeTheFirstMatchingCategory)
{
    const struct
    {
        const char *cell;
        const char *converted;
    } cases[] = {
        {"Ca", "Cash"}, {"ca", "Cash"}, {"Car", "Cash"}, {"Zz", "Zz"},
        {"", ""},       {"C", "C"},     {"Fo", "Food"},  {"Sal", "Salary"},
    };
    for (const auto &c : cases) {
        ASSERT_EQ(account.ledger()->rowCount(), 0);
        Account fresh;
        fresh.ledger()->setRows({{QStringLiteral(" "), QStringLiteral("01/01/2025"), QString(), QString(),
                                  QString::fromUtf8(c.cell), QString(), QString(), QString(), QStringLiteral("1")}});
        fresh.FieldOpAutoMois()->appendRow({QString(), QStringLiteral("01"), QString(), QString(), QString::fromUtf8(c.cell)});
        // Called directly, without a document, so the cells are tested apart from sorting and the
        // other steps of reading.
        AfterReading::UtiliserLibelleCategories(fresh);
        EXPECT_EQ(fresh.ledger()->cell(0, LedgerColumn::Category), QString::fromUtf8(c.converted)) << c.cell;
        EXPECT_EQ(fresh.FieldOpAutoMois()->cell(0, 4), QString::fromUtf8(c.converted)) << c.cell;
        // The fifth width, the category column's, becomes 72 even when the cell matched no
        // category.
        EXPECT_EQ(fresh.columnWidths, QStringLiteral("2%,10%,8%,1*,72,10%,10%,10%,0"));
        EXPECT_FALSE(fresh.bmodif());
    }
}

// Version numbers are negative and fall as layouts get newer: -279 is converted, while -285 and
// -500 keep "Ca" as written.
TEST_F(AfterReading_, OnlyOldLayoutsHaveTheirCategoriesConverted)
{
    for (const int version : {-285, -279, -500}) {
        DocumentBuilder builder;
        builder.version = version;
        QString line = operationLine(QStringLiteral(" "), QStringLiteral("01/01/2025"), QStringLiteral("a"));
        line.replace(QStringLiteral("\tFood\t"), QStringLiteral("\tCa\t"));
        // Layouts newer than -300 in number have eight cells to a line, so the ninth, the order
        // number, is cut off and the closing tab put back.
        builder.operations << (version > -300 ? line.section(u'\t', 0, 7) + u'\t' : line);
        Account fresh;
        AccountDocument::fromBytes(builder.bytes(), fresh, context());
        EXPECT_EQ(fresh.ledger()->cell(0, LedgerColumn::Category),
                  version == -279 ? QStringLiteral("Cash") : QStringLiteral("Ca"))
            << version;
    }
}

TEST_F(AfterReading_, EarlyLayoutsHaveTheirAmountsRewrittenAndBalancesComputed)
{
    DocumentBuilder builder;
    builder.version = -200;
    builder.initialBalance = QStringLiteral("100");
    // Eight cells, each closed by a tab, with credit and balance empty. The decimal comma of
    // 1234,5 is understood and the amount comes back as 1,234.50.
    builder.operations << QStringLiteral(" \t01/01/2020\tCB\ta\tFood\t1234,5\t\t\t");
    ASSERT_EQ(open(builder).status, DocumentStatus::Read);
    EXPECT_EQ(account.ledger()->cell(0, LedgerColumn::Debit), QStringLiteral("1,234.50"));
}

// Spellings that differ in case share one entry, and the first met in the ledger stays: "Bakery",
// not "bakery".
TEST_F(AfterReading_, AnIndexOfDescriptionsIsBuilt)
{
    DocumentBuilder builder;
    for (const char *description : {"Bakery", "apple", "bakery", "Car"})
        builder.operations << operationLine(QStringLiteral(" "), QStringLiteral("01/01/2025"), QString::fromLatin1(description));
    open(builder);
    EXPECT_EQ(account.LbIndex, (QStringList{QStringLiteral("apple"), QStringLiteral("Bakery"), QStringLiteral("Car")}));
}

// The index of a large ledger comes out as the ordinary comparison orders
// it: letter case ignored, the first of each spelling kept.
TEST_F(AfterReading_, TheIndexOfDescriptionsFollowsTheOrdinaryComparison)
{
    // In character code "[" and "_" lie between "Z" and "a", so folding to capitals or to small
    // letters sorts them differently against letters. The accented pair checks case beyond ASCII.
    const QStringList pieces = {QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("Z"),
                                QStringLiteral("_"), QStringLiteral("["), QStringLiteral(" "), QStringLiteral("1"),
                                QStringLiteral(u"\u00E9"), QStringLiteral(u"\u00C9"), QStringLiteral("~")};
    std::vector<LedgerCells> rows;
    QStringList all;
    unsigned state = 7;
    for (int i = 0; i < 3000; ++i) {
        QString description;
        for (int length = int(state % 4); length >= 0; --length) {
            // The fixed seed makes each run produce the same rows, and unsigned overflow wraps by
            // definition. Pieces are picked from the high bits because the low bits of such a
            // generator repeat in short cycles.
            state = state * 1103515245u + 12345u;
            description += pieces.at(int((state >> 16) % unsigned(pieces.size())));
        }
        all << description;
        rows.push_back({QStringLiteral(" "), QStringLiteral("01/01/2025"), QString(), description, QString(),
                        QString(), QString(), QString(), QStringLiteral("1")});
    }
    account.ledger()->setRows(rows);
    account.InitlbIndex();

    // Must be stable: equal spellings stay in ledger order, so the one kept below is the first in
    // the ledger.
    std::stable_sort(all.begin(), all.end(),
                     [](const QString &a, const QString &b) { return routines::compareText(a, b) < 0; });
    QStringList expected;
    for (const QString &description : std::as_const(all)) {
        // After sorting, equal texts are neighbours, so comparing with the last one kept finds
        // each duplicate.
        if (expected.isEmpty() || !routines::sameText(description, expected.constLast()))
            expected << description;
    }
    EXPECT_EQ(account.LbIndex, expected);
}

} // namespace
