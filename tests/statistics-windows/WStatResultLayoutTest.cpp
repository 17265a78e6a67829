// The statistics window's controls, its splitter and its resizing.
#include "StatisticsWindowFixture.h"

#include <QApplication>
#include <QChartView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace {

// Sends the event straight to the target, so no real pointer is involved and y may lie far outside
// the widget. y is in the target's own coordinates at the moment of the call: once a drag has
// moved the bar, the same y means another place on the screen.
void mouse(QWidget *target, QEvent::Type type, int y, Qt::MouseButtons buttons)
{
    const QPointF at(10, y);
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// How far the text of a cell ends short of the cell's right edge, in
// pixels, as the list draws it.
int roomAfterText(QTableView *list, int row, int column)
{
    // Measures what is really painted: the viewport is grabbed as an image and the cell scanned
    // column by column from its right edge, so the first dark pixel met is the end of the text.
    // With the cell's right edge at 99 and that pixel at 94, the result is 5.
    const QImage shown = list->viewport()->grab().toImage();
    const QRect cell = list->visualRect(list->model()->index(row, column));
    for (int x = cell.right(); x >= cell.left(); --x) {
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            // Half lightness separates text from background, so this works only for dark text on a
            // light cell.
            if (QColor(shown.pixel(x, y)).lightness() < 128)
                return cell.right() - x;
        }
    }
    // No dark pixel at all, as in an empty cell; callers must tell this from a real distance.
    return -1;
}

} // namespace

TEST_F(StatisticsWindowTest, ControlsHaveTheirNamesTextsAndPages)
{
    WStatResult *window = open(*host);
    EXPECT_EQ(window->StaticText7()->text(), "Beginning");
    EXPECT_EQ(window->StaticText8()->text(), "End");
    for (QLabel *day : {window->StaticText1(), window->StaticText4()})
        EXPECT_EQ(day->text(), "Day");
    EXPECT_EQ(window->PushButtonTodayDeb()->text(), "Today");
    EXPECT_EQ(window->PushButtonTodayFin()->text(), "Today");
    QTabWidget *tabs = window->TabPanel2();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0) + "|" + tabs->tabText(1) + "|" + tabs->tabText(2), "Category|Type|Description");
    EXPECT_EQ(window->findChild<QWidget *>("ListResultatType"), window->ListResultatType());

    // Only the list of the page in front shows.
    EXPECT_TRUE(window->GraphiqueDebit()->isVisible());
    // isVisible() also depends on the ancestors, so the widgets of a page that is no longer in
    // front report false without being hidden one by one.
    tabs->setCurrentIndex(1);
    EXPECT_FALSE(window->ListResultatCategory()->isVisible());
    EXPECT_FALSE(window->LigneSeparatrice()->isVisible());
    EXPECT_FALSE(window->GraphiqueCredit()->isVisible());
    EXPECT_TRUE(window->ListResultatType()->isVisible());

    // The date areas keep their places; the window has its minimum size.
    EXPECT_EQ(window->placeInWindow(window->Rectangle1()), QRect(7, 10, 323, 90));
    EXPECT_EQ(window->placeInWindow(window->PopAnneeFin()), QRect(562, 43, 83, 20));
    EXPECT_EQ(window->findChild<QWidget *>("WStatResultContent")->minimumSize(), QSize(660, 700));
}

TEST_F(StatisticsWindowTest, SplitterDragMovesTheBoundaryBetweenListAndCharts)
{
    WStatResult *window = open(*host); // splitter 300, window 660 x 700
    QLabel *bar = window->LigneSeparatrice();
    EXPECT_EQ(window->placeInWindow(bar).top(), 300);
    // The list ends where the bar begins: 141 + 159 = 300.
    EXPECT_EQ(window->placeInWindow(window->ListResultatCategory()), QRect(20, 141, 614, 159));

    // Pressed at 4 and moved to 104, the pointer travels 100 pixels, taking the bar from 300 to
    // 400 and the list's height from 159 to 259.
    mouse(bar, QEvent::MouseButtonPress, 4, Qt::LeftButton);
    mouse(bar, QEvent::MouseMove, 4 + 100, Qt::LeftButton);
    mouse(bar, QEvent::MouseButtonRelease, 4 + 100, Qt::NoButton);
    EXPECT_EQ(window->placeInWindow(bar).top(), 400);
    EXPECT_EQ(window->placeInWindow(window->ListResultatCategory()).height(), 259);
    const QRect debit = window->placeInWindow(window->GraphiqueDebit());
    const QRect panel = window->placeInWindow(window->TabPanel2());
    EXPECT_EQ(debit.top(), 410);
    EXPECT_EQ(debit.bottom(), panel.bottom());
    EXPECT_EQ(window->placeInWindow(window->GraphiqueCredit()).top(), 410);

    // Far down: the bar keeps room for the charts.
    mouse(bar, QEvent::MouseButtonPress, 4, Qt::LeftButton);
    mouse(bar, QEvent::MouseMove, 4 + 900, Qt::LeftButton);
    // The second move is measured from the bar's new place, so it asks for still more; the bar
    // must stay at its limit.
    mouse(bar, QEvent::MouseMove, 4 + 900, Qt::LeftButton);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 to get the edge from
    // which the 210 pixels are counted.
    EXPECT_EQ(window->placeInWindow(bar).top(), panel.bottom() + 1 - 210);
    // Far up: not above 300.
    mouse(bar, QEvent::MouseMove, -900, Qt::LeftButton);
    // No release was sent since the last press, so this move still belongs to the same drag.
    EXPECT_EQ(window->placeInWindow(bar).top(), 300);

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(bar, &enter);
    EXPECT_EQ(bar->cursor().shape(), Qt::SplitVCursor);
}

TEST_F(StatisticsWindowTest, ResizingGrowsThePanelAndSharesItBetweenTheCharts)
{
    WStatResult *window = open(*host);
    // From 660 x 700 to 760 x 760. The panel keeps 20 pixels free at the right (14 + 726 = 740)
    // and at the bottom (103 + 637 = 740), while the date areas stay as they were.
    window->resize(window->width() + 100, window->height() + 60);
    settle();
    const QRect panel = window->placeInWindow(window->TabPanel2());
    EXPECT_EQ(panel, QRect(14, 103, 726, 637));
    EXPECT_EQ(window->placeInWindow(window->Rectangle2()), QRect(332, 10, 319, 90));
    EXPECT_EQ(window->placeInWindow(window->LigneSeparatrice()).top(), 300);
    // The charts share the width equally and touch: 19 + 358 = 377, where the second begins.
    EXPECT_EQ(window->placeInWindow(window->GraphiqueDebit()), QRect(19, 310, 358, 425));
    EXPECT_EQ(window->placeInWindow(window->GraphiqueCredit()), QRect(377, 310, 358, 425));
    window->TabPanel2()->setCurrentIndex(2);
    // With no charts on this page, the list reaches down to 735, the same lower edge as the charts
    // of the first page.
    EXPECT_EQ(window->placeInWindow(window->ListResultatDescription()), QRect(20, 141, 714, 594));
}

TEST_F(StatisticsWindowTest, CountsEndFivePixelsAndAmountsTwentyPixelsShortOfTheirColumnsEdge)
{
    WStatResult *window = open(*host);
    // The page must be in front and laid out before its list is grabbed, since the measure reads
    // pixels.
    window->TabPanel2()->setCurrentIndex(1);
    settle();
    // "CB": 4 operations, 10.30 of debits.
    QTableView *types = window->ListResultatType();
    // Makes sure that row 1 is the expected one before its pixels are measured.
    ASSERT_EQ(types->model()->index(1, 1).data().toString(), "4");
    const int count = roomAfterText(types, 1, 1);
    const int amount = roomAfterText(types, 1, 2);
    // A digit's own blank margin can add to the distance, so the count is held to at least 5,
    // which also rules out the -1 of an empty cell. The amounts are checked by the difference, 20
    // - 5 = 15.
    ASSERT_GE(count, 5);
    EXPECT_EQ(amount - count, 15);
    window->TabPanel2()->setCurrentIndex(0);
    settle();
    EXPECT_EQ(roomAfterText(window->ListResultatCategory(), 0, 1), amount);
}
