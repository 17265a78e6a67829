/*
 * Runs the statistics computation on small ledgers and checks its lists, totals, budgets and
 * period rules without a window. A test loads operations into an account, picks a period and the
 * tables of names, and calls Statistics::compute; the rows it returns pass through
 * StatResultModel, so expected values are the texts a user would see. The status comes first,
 * since lists and totals are filled only when it is Computed. The computation also acts on its
 * input: it can put the account's ledger back in date order. Amounts are held in cents, so sums
 * are compared exactly.
 */
#include "StatisticsFixtures.h"

#include "support/LocaleGuard.h"
#include "texts/TextTable.h"

#include <gtest/gtest.h>

using namespace statfixtures;
using Statistics::Result;
using Layout = StatResultModel::Layout;

namespace {

// The row's name comes from the text table, so the expectations hold whatever that text is.
QString other(const QString &cells)
{
    return mDialogs::AutresCodes() + cells;
}

QString total(const QString &cells)
{
    return mDialogs::Total() + cells;
}

struct Lists
{
    QStringList categories;
    QStringList types;
    QStringList descriptions;
};

// Categories are shown with a budget column and no count, the other two lists with a count and no
// budget.
Lists shownLists(const Result &result)
{
    return {shown(Layout::Category, result.categories), shown(Layout::Counted, result.types),
            shown(Layout::Counted, result.descriptions)};
}

} // namespace

TEST(StatisticsComputation, TotalsEachOperationOnceInEachListWithOtherAndTotalRows)
{
    struct Case
    {
        const char *name;
        qint64 mode; // the ledger oldest first (1) or newest first (-1)
    };
    for (const Case &c : {Case{"oldest first", 1}, Case{"newest first", -1}}) {
        SCOPED_TRACE(c.name);
        std::vector<LedgerCells> rows = smallLedger();
        // The mode only tells the account which way the dates run, so the rows must be turned
        // round to match it.
        if (c.mode < 0)
            std::reverse(rows.begin(), rows.end());
        Account account;
        fixtures::load(account, rows, c.mode);

        const Result result = Statistics::compute(account, period("1/1/2024", "31/12/2024"), smallTables());
        ASSERT_EQ(result.status, Result::Computed);
        // Both indexes are inclusive and are the same in either direction, as the period covers
        // the whole ledger.
        EXPECT_EQ(result.indexDebut, 1);
        EXPECT_EQ(result.indexFin, 7);
        EXPECT_EQ(result.totalDebitCents, 51040);
        EXPECT_EQ(result.totalCreditCents, 200040);

        const Lists lists = shownLists(result);
        // Categories match ignoring case ("FOOD"); "Job" is no category.
        EXPECT_EQ(lists.categories, QStringList({"Food|10.30|0.30|", "Home|500.10|0.10|", "Car|||",
                                                 other("||2,000.00|"), total("|510.40|2,000.40|")}));
        // The cheque number counts on the Cheque row, "cb" on CB, and "Wire"
        // on no row at all.
        EXPECT_EQ(lists.types, QStringList({"Cheque|1|500.00|", "CB|4|10.30|0.40", "Transfer|1||2,000.00"}));
        // The other row sums what no preset names, without a count.
        EXPECT_EQ(lists.descriptions, QStringList({"Rent|1|500.00|", "Grocery|3|10.30|0.30",
                                                   other("||0.10|2,000.10"), total("||510.40|2,000.40")}));
    }
}

// Leaving out the operations outside the period takes 10.00 off Food's debit and 0.10 off both
// Home's debit and its credit, so the totals fall from 510.40 to 500.30 and from 2,000.40 to
// 2,000.30.
TEST(StatisticsComputation, CountsOnlyTheOperationsOfThePeriodInEitherDirection)
{
    for (qint64 mode : {1, -1}) {
        SCOPED_TRACE(mode);
        std::vector<LedgerCells> rows = smallLedger();
        if (mode < 0)
            std::reverse(rows.begin(), rows.end());
        Account account;
        fixtures::load(account, rows, mode);

        // From the 5th of January to the 20th of February: rows 1 to 4.
        const Result result = Statistics::compute(account, period("5/1/2024", "20/2/2024"), smallTables());
        ASSERT_EQ(result.status, Result::Computed);
        // The start index stays below the end index even when the newest operation comes first.
        // The bounds are inclusive, so a difference of 3 means four operations.
        EXPECT_LT(result.indexDebut, result.indexFin);
        EXPECT_EQ(result.indexFin - result.indexDebut, 3);
        EXPECT_EQ(shownLists(result).categories,
                  QStringList({"Food|0.30|0.30|", "Home|500.00||", "Car|||", other("||2,000.00|"),
                               total("|500.30|2,000.30|")}));
    }
}

// At least two operations must fall in the period. A refusal must leave the lists and totals
// empty, so nothing half computed can be shown.
TEST(StatisticsComputation, RefusesAPeriodOfFewerThanTwoOperationsOrReversed)
{
    struct Case
    {
        const char *start;
        const char *end;
    };
    const Case cases[] = {
        {"1/3/2024", "1/1/2024"},   // start after end
        {"1/1/2024", "4/1/2024"},   // one operation
        {"1/6/2024", "30/6/2024"},  // no operation, after the last
        {"1/6/2023", "30/6/2023"},  // no operation, before the first
    };
    for (qint64 mode : {1, -1}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.start) + " - " + c.end + (mode < 0 ? " newest first" : " oldest first"));
            std::vector<LedgerCells> rows = smallLedger();
            if (mode < 0)
                std::reverse(rows.begin(), rows.end());
            Account account;
            fixtures::load(account, rows, mode);
            const Result result = Statistics::compute(account, period(c.start, c.end), smallTables());
            EXPECT_EQ(result.status, Result::Refused);
            EXPECT_TRUE(result.categories.empty());
            EXPECT_TRUE(result.types.empty());
            EXPECT_EQ(result.totalDebitCents, 0);
        }
    }
    // A ledger without operations has its own status, apart from a refused period.
    Account empty;
    EXPECT_EQ(Statistics::compute(empty, period("1/1/2024", "31/12/2024"), smallTables()).status,
              Result::EmptyLedger);
}

TEST(StatisticsComputation, PutsALedgerSortedOnAnotherColumnBackInDateOrderFirst)
{
    Account account;
    fixtures::load(account, smallLedger(), 1);
    account.ListOperation_HeaderPressed(LedgerColumn::Description);
    // Makes sure the press really changed the order; otherwise the check after the computation
    // would prove nothing.
    ASSERT_NE(account.TriListOperation(), 1);

    const Result result = Statistics::compute(account, period("1/1/2024", "31/12/2024"), smallTables());
    ASSERT_EQ(result.status, Result::Computed);
    // The sort is undone in the account itself, not in a copy. A period is a run of rows between
    // two indexes, which works only while the ledger is in date order.
    EXPECT_EQ(account.TriListOperation(), 1);
    EXPECT_EQ(result.totalDebitCents, 51040);
}

TEST(StatisticsComputation, ChequeNumbersCountOnTheLastChequeTypeOrTheFirstType)
{
    struct Case
    {
        const char *name;
        QStringList types;
        QStringList expected;
    };
    const Case cases[] = {
        {"last of two cheque types", {"Cheque", "CB", "CHEQUE"}, {"Cheque|||", "CB|4|10.30|0.40", "CHEQUE|1|500.00|"}},
        {"no cheque type: the first type", {"CB", "Transfer"}, {"CB|5|510.30|0.40", "Transfer|1||2,000.00"}},
        // Nothing to count the cheque on: no row is made up for it.
        {"no type at all", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Account account;
        fixtures::load(account, smallLedger(), 1);
        Statistics::Tables tables = smallTables();
        tables.types = c.types;
        const Result result = Statistics::compute(account, period("1/1/2024", "31/12/2024"), tables);
        ASSERT_EQ(result.status, Result::Computed);
        EXPECT_EQ(shownLists(result).types, c.expected);
        // The total does not depend on the types, so it is still 510.40 when there is no type at
        // all.
        EXPECT_EQ(result.totalDebitCents, 51040);
    }
}

// The total is summed from the operations and not from the rows: the rows add up to 520.70,
// because Food's 10.30 shows twice, yet the total stays 510.40. The other row is not a difference
// between the two either, or its debit would be -10.30.
TEST(StatisticsComputation, ANameListedTwiceCountsOnBothRows)
{
    Account account;
    fixtures::load(account, smallLedger(), 1);
    Statistics::Tables tables = smallTables();
    tables.categories = {"Food", "Home", "food"};
    tables.descriptions = {"Grocery", "GROCERY"};
    const Lists lists = shownLists(Statistics::compute(account, period("1/1/2024", "31/12/2024"), tables));
    EXPECT_EQ(lists.categories, QStringList({"Food|10.30|0.30|", "Home|500.10|0.10|", "food|10.30|0.30|",
                                             other("||2,000.00|"), total("|510.40|2,000.40|")}));
    EXPECT_EQ(lists.descriptions.mid(0, 2), QStringList({"Grocery|3|10.30|0.30", "GROCERY|3|10.30|0.30"}));
}

// In binary floating point 0.10 + 0.20 - 0.30 leaves a tiny remainder; in cents it is exactly 0,
// and the cell is empty. Food still shows its credit, so the row does not vanish with its debit.
TEST(StatisticsComputation, SumsAreExactCentsAndAZeroSumShowsEmpty)
{
    Account account;
    fixtures::load(account,
                   {op("01/01/2024", "CB", "Grocery", "Food", "0.10"), op("02/01/2024", "CB", "Grocery", "Food", "0.20"),
                    op("03/01/2024", "CB", "Grocery", "Food", "-0.30", "0.30"),
                    op("04/01/2024", "CB", "Rent", "Home", "1,000,000.01")},
                   1);
    const Lists lists = shownLists(Statistics::compute(account, period("1/1/2024", "31/12/2024"), smallTables()));
    EXPECT_EQ(lists.categories.mid(0, 2), QStringList({"Food||0.30|", "Home|1,000,000.01||"}));
    EXPECT_EQ(lists.types.at(1), "CB|4|1,000,000.01|0.30");
}

// A budget line holds a category, a monthly and a yearly amount, parted by tabs. The budget is
// (monthly x 12 + yearly) x days / 365, rounded once at the end. With 10 and 120 over 364 days
// that is 240 x 364/365 = 239.34.
TEST(StatisticsComputation, BudgetedDebitForThePeriodFromTheLastMatchingBudgetLine)
{
    struct Case
    {
        const char *name;
        QStringList lines;
        const char *start;
        const char *end;
        // The locale changes how the result is shown, not how the line is read: a comma or a point
        // is accepted as decimal mark under both.
        const char *locale;
        QString food;
        QString home;
    };
    const Case cases[] = {
        // 364 days of 2023 are 364/365 of a year: 10 x 12 x 364/365 + 120 x 364/365.
        {"monthly and yearly", {"Food\t10\t120"}, "1/1/2023", "31/12/2023", "en_US", "239.34", ""},
        {"the later line stands", {"Food\t10\t120", "food\t0\t12", "Home\t1\t0"}, "1/1/2023", "31/12/2023", "en_US",
         "11.97", "11.97"},
        {"a line of no category", {"Travel\t5\t5"}, "1/1/2023", "31/12/2023", "en_US", "", ""},
        {"comma decimal mark", {"Food\t12,50\t0"}, "1/1/2023", "31/12/2023", "en_US", "149.59", ""},
        {"comma decimal mark in French", {"Food\t12,50\t0"}, "1/1/2023", "31/12/2023", "fr_FR", "149,59", ""},
        {"point decimal mark in French", {"Food\t12.50\t0"}, "1/1/2023", "31/12/2023", "fr_FR", "149,59", ""},
        {"a period of no days", {"Food\t10\t120"}, "1/1/2023", "1/1/2023", "en_US", "", ""},
        // Each amount keeps every digit it has and the product is rounded
        // once: (12.995 x 12 + 2.675) x 2,556/365 is 1,110.7396..., where
        // amounts rounded first (13.00 and 2.68) would give 1,111.19.
        {"amounts kept past the cent", {"Food\t12.995\t2.675"}, "1/1/2019", "31/12/2025", "en_US", "1,110.74", ""},
        {"amounts kept past the cent, comma mark", {"Food\t12,995\t2,675"}, "1/1/2019", "31/12/2025", "en_US",
         "1,110.74", ""},
        // Half a cent reached only once the amounts are multiplied: 0.0048 +
        // 1.0002 over a year of 365 days; 1.025 over 73 days is 0.205; the
        // rounding goes away from zero.
        {"half a cent from the year's sum", {"Food\t0.0004\t1.0002"}, "1/1/2023", "1/1/2024", "en_US", "1.01", ""},
        {"half a cent from the days", {"Food\t0.08005\t0.0644"}, "1/1/2023", "15/3/2023", "en_US", "0.21", ""},
        {"half a cent below zero", {"Food\t-0.0004\t-1.0002"}, "1/1/2023", "1/1/2024", "en_US", "-1.01", ""},
        {"signs that differ", {"Food\t-0.0004\t1.0093"}, "1/1/2023", "1/1/2024", "en_US", "1.00", ""},
        {"signs that differ, the months larger", {"Food\t-1\t0.5"}, "1/1/2023", "1/1/2024", "en_US", "-11.50", ""},
        // Far more digits than any fixed number of places: just under half
        // a cent stays under it.
        {"every digit of the text", {"Food\t0\t1.004999999999999999999999999999999999999999999"}, "1/1/2023",
         "1/1/2024", "en_US", "1.00", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The guard has to live until the cells are read below, as they are formatted in the
        // current locale.
        const LocaleGuard locale(c.locale);
        Account account;
        // Two operations share the 1st of January 2023 so that even the period of no days has the
        // two it needs and is not refused.
        fixtures::load(account,
                       {op("01/01/2023", "CB", "Grocery", "Food", "1"), op("01/01/2023", "CB", "Grocery", "Food", "2"),
                        op("31/12/2023", "CB", "Rent", "Home", "3"), op("05/01/2024", "CB", "Rent", "Home", "4")},
                       1);
        account.ListeBudget = c.lines;
        // The number of lines is kept apart from the list, so both must be set together.
        account.NbBudget = int(c.lines.size());
        const Result result = Statistics::compute(account, period(c.start, c.end), smallTables());
        ASSERT_EQ(result.status, Result::Computed);
        StatResultModel model(Layout::Category);
        model.setRows(result.categories);
        EXPECT_EQ(model.cell(0, 3), c.food);
        EXPECT_EQ(model.cell(1, 3), c.home);
    }
}

// The last day is not counted and a year is 365 days whatever the calendar says. So the whole of
// 2023 is 364/365, and the leap year 2024 up to the next 1st of January is 366/365, more than one.
// A date that cannot be used gives 0.
TEST(StatisticsComputation, PeriodLengthCountsWholeDaysWithoutTheLastOne)
{
    struct Case
    {
        const char *start;
        const char *end;
        double years;
    };
    const Case cases[] = {
        {"1/1/2023", "31/12/2023", 364.0 / 365},
        {"1/1/2024", "1/1/2025", 366.0 / 365},
        {"5/3/2024", "5/3/2024", 0},
        {"31/4/2024", "1/5/2024", 0},      // the 31st of April is the 1st of May
        {"1/1/0", "1/1/2024", 0},          // no year 0: no length rather than 2,024 years
        {"", "1/1/2024", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.start) + " - " + c.end);
        EXPECT_DOUBLE_EQ(Statistics::periodYears(period(c.start, c.end)), c.years);
    }
}

// Odd rows start at 191.7 degrees and even rows at 0, and each moves on by 27 degrees every second
// row. Neighbouring rows therefore lie nearly opposite each other on the circle and are easy to
// tell apart.
TEST(StatisticsComputation, SliceHuesAlternateHalvesOfTheCircle)
{
    // Eleven categories: hues in degrees of rows 0 to 11 (11 is the other row).
    const double degrees[] = {0, 191.7, 27, 218.7, 54, 245.7, 81, 272.7, 108, 299.7, 135, 326.7};
    // The hue is a fraction of the circle, from 0 to 1, hence the factor 360.
    for (int row = 0; row < 12; ++row)
        EXPECT_NEAR(Statistics::sliceHue(row, 11) * 360, degrees[row], 1e-9) << row;
    // Of these names only the Total row is kept out of the pies, as it would repeat the sum of the
    // others.
    EXPECT_TRUE(Statistics::isUncharted(mDialogs::Total()));
    EXPECT_FALSE(Statistics::isUncharted(mDialogs::AutresCodes()));
    EXPECT_FALSE(Statistics::isUncharted(QStringLiteral("\u2022 Food")));
}

TEST(StatisticsComputation, SharedPeriodKeepsItsValuesWhereATextIsEmpty)
{
    // The six values are shared by the whole program, so each is set first and nothing left by
    // another test can decide the result.
    routines::StatJourDebut = "1";
    routines::StatMoisDebut = "2";
    routines::statAnneeDebut = "2020";
    routines::StatJourFin = "3";
    routines::statMoisFin = "4";
    routines::statAnneeFin = "2021";
    // The start has no year and the end has no day, so these two keep 2020 and 3 while the other
    // four are replaced.
    period("15/6/", "/7/2022").toSettings();
    const Statistics::Period stored = Statistics::Period::fromSettings();
    EXPECT_EQ(stored, period("15/6/2020", "3/7/2022"));
}
