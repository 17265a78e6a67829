/*
 * Checks where a window opens when the place kept for it may no longer suit the screen. The first
 * test gives ScreenFit::fit() plain rectangles and needs no window; the others put real main
 * windows through ScreenFit::place(), show them, and compare the result with the first display's
 * area. The places passed in and handed back are those of the window without its frame, while the
 * frame is what must lie within the area. A menu bar's height, where one is passed, is left out of
 * the kept height and added to the window's.
 */
#include "widgets/ScreenArea.h"
#include "widgets/ScreenFit.h"
#include "widgets/ScrolledContent.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <climits>
#include <optional>

namespace {

const QRect kArea(0, 25, 1440, 875); // bottom edge at 899
// A window manager's frame: a title bar of 20, borders of 1 and a bottom
// handle of 5.
const QMargins kFrame(1, 20, 1, 5);
// Qt's own default maximum, which stands for no limit.
const QSize kUnbounded(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

// The inverse of the room left for the window: with kFrame, a window at 1,45 of 1438 x 850 has a
// frame at 0,25 of 1440 x 875, which is kArea exactly.
QRect frameOf(const QRect &client, const QMargins &frame)
{
    return client.marginsAdded(frame);
}

TEST(ScreenFit, TheWholeFrameLiesWithinTheAreaAndTheWindowMovesNoFurtherThanItMust)
{
    const struct
    {
        const char *name;
        // Any rectangle at all, as read from a file: with INT_MIN, taking the frame's left border
        // off in int would already overflow.
        QRect kept;
        // Wins over the area: 660 x 725 stays so on a 640 x 480 screen, at 1,20, so that the
        // frame's top left corner is at 0,0 and what is cut off is at the right and the bottom.
        QSize minimum;
        QSize maximum;
        QMargins frame;
        QRect area;
        // Within kArea and kFrame the window may cover x 1 to 1438 and y 45 to 894. So 800 x 600
        // kept at 1000,500 comes to x = 1438 - 800 + 1 = 639 and y = 894 - 600 + 1 = 295.
        QRect opened;
    } cases[] = {
        {"an ordinary place stays", QRect(100, 100, 800, 400), QSize(750, 300), kUnbounded, kFrame, kArea,
         QRect(100, 100, 800, 400)},
        {"past the right and the bottom: moved, its size kept", QRect(1000, 500, 800, 600), QSize(750, 300),
         kUnbounded, kFrame, kArea, QRect(639, 295, 800, 600)},
        {"without a frame, to the very edges", QRect(1000, 500, 800, 600), QSize(750, 300), kUnbounded,
         QMargins(), kArea, QRect(640, 300, 800, 600)},
        {"the title bar above the area", QRect(-100, 30, 800, 400), QSize(750, 300), kUnbounded, kFrame, kArea,
         QRect(1, 45, 800, 400)},
        {"larger than the area: the area's size", QRect(100, 100, 1600, 900), QSize(750, 300), kUnbounded, kFrame,
         kArea, QRect(1, 45, 1438, 850)},
        {"sizes and places no screen shows", QRect(99999999, 99999999, 99999999, 99999999), QSize(750, 300),
         kUnbounded, kFrame, kArea, QRect(1, 45, 1438, 850)},
        {"the smallest place an int holds", QRect(INT_MIN, INT_MIN, 800, 400), QSize(750, 300), kUnbounded,
         kFrame, kArea, QRect(1, 45, 800, 400)},
        {"a negative size: the minimum", QRect(50, 50, -5, -5), QSize(750, 300), kUnbounded, kFrame, kArea,
         QRect(50, 50, 750, 300)},
        {"a window of fixed size past the corner", QRect(5000, 5000, 422, 289), QSize(422, 289), QSize(422, 289),
         kFrame, kArea, QRect(1017, 606, 422, 289)},
        {"on a second display", QRect(1500, 100, 800, 400), QSize(750, 300), kUnbounded, kFrame,
         QRect(1440, 0, 1920, 1080), QRect(1500, 100, 800, 400)},
        {"a minimum larger than the area: its title bar and first controls on it", QRect(300, 300, 100, 100),
         QSize(660, 725), kUnbounded, kFrame, QRect(0, 0, 640, 480), QRect(1, 20, 660, 725)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QRect opened = ScreenFit::fit(c.kept, c.minimum, c.maximum, c.frame, c.area);
        EXPECT_EQ(opened, c.opened);
        // Lets off the last row alone, whose minimum no place could bring within its area.
        if (c.minimum.width() <= c.area.width() && c.minimum.height() <= c.area.height()) {
            EXPECT_TRUE(c.area.contains(frameOf(opened, c.frame)));
        }
        // Opened again from where it opened, it stays.
        EXPECT_EQ(ScreenFit::fit(opened, c.minimum, c.maximum, c.frame, c.area), opened);
    }
}

class ScreenFitWindowTest : public ::testing::Test
{
protected:
    // The kept places below are near the origin or beyond the displays, so the windows are
    // expected on the first one.
    QRect area() const { return ScreenArea::first(); }
};

// The window takes the fitted place with its menu bar over the kept height,
// and the keeper is told the place in the kept terms.
TEST_F(ScreenFitWindowTest, PlacesTheWindowAndKeepsWhereItOpens)
{
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("File"));
    auto *content = new QWidget;
    content->setMinimumSize(400, 200);
    window.setCentralWidget(content);
    // Asked of the size hint, since the menu bar has not been laid out before the window shows.
    const int menuBar = window.menuBar()->sizeHint().height();

    // Empty until the keeper is called, so a place never reported is told from any rectangle.
    std::optional<QRect> kept;
    ScreenFit::place(&window, {QRect(100000, 100000, 500, 300), menuBar, [&kept](const QRect &place) {
                                   kept = place;
                               }});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(kept.has_value());
    // Only the bottom edge differs: a kept height of 300 gives a window of 300 plus the menu bar,
    // at the same top left corner.
    EXPECT_EQ(window.geometry(), kept->adjusted(0, 0, 0, menuBar));
    EXPECT_EQ(kept->size(), QSize(500, 300));
    EXPECT_TRUE(area().contains(window.frameGeometry()));
    // Coming from far beyond both edges and moved no further than it must, the frame ends in the
    // very corner.
    EXPECT_EQ(window.frameGeometry().bottomRight(), area().bottomRight());
}

// A window whose content scrolls comes down to a screen smaller than its
// content, and every control can still be reached; on a screen that holds
// the content, it is no smaller than the content.
TEST_F(ScreenFitWindowTest, AWindowWhoseContentScrollsComesDownToTheScreen)
{
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("File"));
    auto *content = new QWidget;
    // Too tall for the display whatever its size, yet narrow enough that only the height has to
    // give way.
    const QSize tall(area().width() / 2, area().height() + 300);
    content->setMinimumSize(tall);
    auto *bottomButton = new QPushButton(QStringLiteral("OK"), content);
    // Placed by hand near the content's end, out of sight until scrolled to: in a content 900 tall
    // it starts at 870.
    bottomButton->setGeometry(10, tall.height() - 30, 80, 20);
    QScrollArea *scroll = ScrolledContent::set(&window, content);
    EXPECT_EQ(ScrolledContent::of(&window), content);

    ScreenFit::place(&window, {QRect(20, 20, tall.width(), tall.height()), 0, {}});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(area().contains(window.frameGeometry()));
    // Qt holds a window to its minimum size, so the content's height must not be passed on as the
    // window's minimum here.
    EXPECT_LE(window.minimumHeight(), area().height());
    EXPECT_EQ(content->size(), tall) << "the content keeps its size, and scrolls";
    // Room for the vertical scroll bar: no horizontal one.
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    scroll->ensureWidgetVisible(bottomButton);
    // Taken after the scrolling, which moves the content and with it the button's place in the
    // window.
    const QRect shown(bottomButton->mapTo(&window, QPoint(0, 0)), bottomButton->size());
    EXPECT_TRUE(window.rect().contains(shown)) << "the last control can be scrolled to";

    // Opened on a screen as large as the content, it is no smaller.
    content->setMinimumSize(200, 100);
    // The same window is placed again while shown, and its minimum is worked out anew from the
    // content's 200 x 100. The kept 100 x 50 is below it, so the window opens at the minimum.
    ScreenFit::place(&window, {QRect(20, 20, 100, 50), 0, {}});
    EXPECT_EQ(window.minimumSize(), QSize(200, 100 + window.menuBar()->sizeHint().height()));
    EXPECT_EQ(window.size(), window.minimumSize());
}

} // namespace
