// The statistics detail window: filled from an account, its place kept in
// the account, sorting by its header, Save, and its life after its account
// has closed.
#include "budget/BudgetFixtures.h"

#include "account-windows/WindowFixture.h"
#include "budget-windows/ContentGeometry.h"
#include "budget/DetailModel.h"
#include "budget-windows/DetailStat.h"
#include "windows/MenuBar1.h"

#include <QAction>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

using namespace budgettests;

namespace {

// The Date cell of the separator row is this bullet, and that of the Total row is the bullet and a
// space.
const QString kBullet(QChar(0x2022));

// Adds to the base fixture a title, a file path and an optional second account window. The detail
// is one window reached through static functions, so each test must leave none open.
class DetailWindowTest : public windowtests::AccountWindowTest
{
protected:
    void SetUp() override
    {
        // The base comes first, as it provides the window and the account filled in below. The
        // title shows up again in the detail's own title, and the path is where Save must write.
        AccountWindowTest::SetUp();
        window->setWindowTitle(QStringLiteral("Savings.tvr"));
        account().myFile = QStringLiteral("/tmp/Savings.tvr");
    }
    void TearDown() override
    {
        // existing() only looks, where instance() would make a window just to close it. The detail
        // goes before the base takes down the account window it may still be bound to.
        if (DetailStat *detail = DetailStat::existing())
            detail->close();
        // A test that opened no second window leaves this null, and deleting null does nothing.
        delete other.data();
        settle();
        AccountWindowTest::TearDown();
    }

    // As the statistics window does at a double-click: fill, then show.
    DetailStat *showDetail(AccountHost *host, int first, int last, const QString &name, int kind)
    {
        // A second call in the same test gets the same window back, so Get() refills it instead of
        // opening another.
        DetailStat *detail = DetailStat::instance();
        detail->Get(host, first, last, name, kind);
        detail->show();
        settle();
        return detail;
    }

    // Reads the rows in the order the model has them now, sorted or not. The separator and the
    // Total are rows too, so a list holds two entries more than there are operations.
    static QStringList column(DetailStat *detail, int column)
    {
        QStringList texts;
        for (int row = 0; row < detail->detailModel()->rowCount(); ++row)
            texts << detail->detailModel()->cell(row, column);
        return texts;
    }

    // Becomes null by itself if the window is destroyed earlier, so TearDown cannot delete it
    // twice.
    QPointer<windowtests::RecordingAccountWindow> other;
};

// Presses the middle of the section, away from its edges, where a press would begin a resize. The
// position is the viewport's, so it stays right when the list is scrolled sideways.
void pressHeader(DetailStat *detail, int column)
{
    QHeaderView *header = detail->ListOpSel()->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

TEST_F(DetailWindowTest, ShowsTheRowsOfTheNameWhereTheAccountKeepsIt)
{
    // The name is matched whatever its case: both "Grocer" and "grocer" are listed. Their debits,
    // 20.00 and 7.25, run to -27.25 and give the Total of 27.25.
    DetailStat *detail = showDetail(window, 1, 6, QStringLiteral("grocer"), StatDetail::DescriptionKind);
    EXPECT_EQ(detail->windowTitle(), QStringLiteral("grocer - Savings.tvr"));
    EXPECT_EQ(column(detail, StatDetail::Description),
              (QStringList{QStringLiteral("Grocer"), QStringLiteral("grocer"), QString(), QStringLiteral("Total")}));
    EXPECT_EQ(column(detail, StatDetail::Accumulation),
              (QStringList{QStringLiteral("-20.00"), QStringLiteral("-27.25"), QString(), QString()}));
    EXPECT_EQ(column(detail, StatDetail::Debit).last(), QStringLiteral("27.25"));
    // The account's defaults, 747 x 297, raised to the smallest size, and
    // moved in by its frame's width: it would pass this 800-pixel screen.
    EXPECT_EQ(ContentGeometry::get(detail), QRect(48, 50, 750, 300));
    EXPECT_EQ(detail->ListOpSel()->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Accumulation"));

    // A second filling replaces title, rows and place.
    detail->move(400, 300);
    // Set after the move, because a moved window writes its own place into these fields. The new
    // place fits the screen, 20 + 760 = 780 of 800, so it is taken uncorrected.
    account().wDetailStatLeft = 20;
    account().wDetailStatTop = 130;
    account().wDetailStatWidth = 760;
    account().wDetailStatHeight = 400;
    showDetail(window, 1, 6, QStringLiteral("Salary"), StatDetail::DescriptionKind);
    EXPECT_EQ(DetailStat::existing(), detail);
    EXPECT_EQ(detail->windowTitle(), QStringLiteral("Salary - Savings.tvr"));
    // One operation, then the separator with its dashes, then the Total.
    EXPECT_EQ(column(detail, StatDetail::Credit),
              (QStringList{QStringLiteral("50.00"), QStringLiteral("---------"), QStringLiteral("50.00")}));
    EXPECT_EQ(ContentGeometry::get(detail), QRect(20, 130, 760, 400));
}

TEST_F(DetailWindowTest, TheAccountKeepsItsPlaceAsItMovesAndClosesWithoutBeingMarked)
{
    DetailStat *detail = showDetail(window, 1, 6, QStringLiteral("Food"), StatDetail::CategoryKind);
    // 80 + 900 passes the 800-pixel screen, yet the values are kept as they are: a place given to
    // the open window is not corrected as one read at opening is.
    ContentGeometry::set(detail, QRect(80, 90, 900, 500));
    settle();
    // A reference, not a copy, so the checks after the close read what the account holds by then.
    const Account &a = account();
    // A save made now writes where the window stands.
    EXPECT_EQ(QRect(a.wDetailStatLeft, a.wDetailStatTop, a.wDetailStatWidth, a.wDetailStatHeight),
              QRect(80, 90, 900, 500));
    EXPECT_FALSE(a.bmodif());
    detail->close();
    settle();
    EXPECT_EQ(DetailStat::existing(), nullptr);
    EXPECT_EQ(QRect(a.wDetailStatLeft, a.wDetailStatTop, a.wDetailStatWidth, a.wDetailStatHeight),
              QRect(80, 90, 900, 500));
    EXPECT_FALSE(a.bmodif());
    // The next use makes a new, empty window.
    DetailStat *fresh = DetailStat::instance();
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->detailModel()->rowCount(), 0);
    EXPECT_EQ(fresh->windowTitle(), QStringLiteral("Statistics detail"));
}

TEST_F(DetailWindowTest, PressingTheDateHeaderSortsBothWays)
{
    DetailStat *detail = showDetail(window, 1, 6, QStringLiteral("Food"), StatDetail::CategoryKind);
    // Two presses on the same header end in descending order, which the indicator must show as
    // well.
    pressHeader(detail, StatDetail::Date);
    pressHeader(detail, StatDetail::Date);
    QHeaderView *header = detail->ListOpSel()->horizontalHeader();
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), int(StatDetail::Date));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    const QStringList dates = column(detail, StatDetail::Date);
    // Descending order turns the whole list round: the Total comes first, then the separator, then
    // the latest operation.
    EXPECT_EQ(dates.mid(0, 3), (QStringList{kBullet + u' ', kBullet, QStringLiteral("25/02/2025")}));
    // The running value travels with its row.
    EXPECT_EQ(column(detail, StatDetail::Accumulation).at(2), QStringLiteral("0.25"));
    // -30.00 is the running value of the first operation by date, now at the bottom. It is not
    // computed again from the top of the sorted list.
    EXPECT_EQ(column(detail, StatDetail::Accumulation).last(), QStringLiteral("-30.00"));
}

TEST_F(DetailWindowTest, SaveReachesTheAccountListedWhicheverIsInFront)
{
    DetailStat *detail = showDetail(window, 1, 6, QStringLiteral("Food"), StatDetail::CategoryKind);
    // A second account window takes the front, so a Save that went to the active account would be
    // recorded in its writes.
    other = new windowtests::RecordingAccountWindow;
    other->account()->myFile = QStringLiteral("/tmp/Other.tvr");
    other->show();
    other->activateWindow();
    settle();

    // The menu items are shared by the windows, so the detail sets their state before it is
    // checked.
    detail->Event_MenuBarSelected();
    EXPECT_TRUE(MenuBar1::FileSave()->isEnabled());
    EXPECT_TRUE(MenuBar1::FilePrint()->isEnabled());
    ASSERT_TRUE(detail->runMenuHandler(QStringLiteral("FileSave")));
    // Stops the test here if nothing was written, as front() needs an entry.
    ASSERT_EQ(window->writes.size(), 1);
    EXPECT_EQ(window->writes.front().path, QStringLiteral("/tmp/Savings.tvr"));
    EXPECT_TRUE(other->writes.isEmpty());
}

TEST_F(DetailWindowTest, StaysOpenUnboundWhenItsAccountCloses)
{
    DetailStat *detail = showDetail(window, 1, 6, QStringLiteral("Food"), StatDetail::CategoryKind);
    // Taken before the close, while the account is still there to be asked.
    const int left = account().wDetailStatLeft;
    window->close();
    settle();
    ASSERT_EQ(DetailStat::existing(), detail);
    EXPECT_TRUE(detail->isVisible());
    // The binding is cleared, while the rows and the title already filled in remain.
    EXPECT_EQ(detail->host(), nullptr);
    // Six operations, the separator and the Total.
    EXPECT_EQ(detail->detailModel()->rowCount(), 8);
    EXPECT_EQ(detail->windowTitle(), QStringLiteral("Food - Savings.tvr"));

    // Save does nothing and is not offered; closing keeps its place nowhere.
    detail->Event_MenuBarSelected();
    EXPECT_FALSE(MenuBar1::FileSave()->isEnabled());
    // The command still counts as handled although there is no account to write.
    EXPECT_TRUE(detail->runMenuHandler(QStringLiteral("FileSave")));
    detail->move(left + 200, 300);
    detail->close();
    settle();
    EXPECT_EQ(DetailStat::existing(), nullptr);
}

TEST_F(DetailWindowTest, ARangeLeftByAShorterLedgerReadsNoRowPastItsEnd)
{
    // The statistics computed rows 1 to 6; four rows have gone since.
    account().deleteOperations({2, 3, 4, 5});
    // Rows are counted from 1 here and from 0 in deleteOperations, so rows 1 and 2 remain. The
    // range still ends at 6 and must stop at 2.
    DetailStat *detail = showDetail(window, 1, 6, QStringLiteral("Food"), StatDetail::CategoryKind);
    EXPECT_EQ(column(detail, StatDetail::Date),
              (QStringList{QStringLiteral("01/02/2025"), QStringLiteral("05/02/2025"), kBullet, kBullet + u' '}));
    // By dates, the rows are found wherever they stand.
    account().ListOperation_HeaderPressed(LedgerColumn::Description);
    // The period is given as year, month and day in one number. It ends on the 4th, so the
    // operation of 05/02/2025 drops out although it is still in the ledger.
    detail->Get(window, StatDetail::Period{20250201, 20250204}, QStringLiteral("Food"), StatDetail::CategoryKind);
    EXPECT_EQ(column(detail, StatDetail::Date),
              (QStringList{QStringLiteral("01/02/2025"), kBullet, kBullet + u' '}));
}

} // namespace
