// The screens' areas as a real X server with two monitors and a window
// manager gives them: the program's windows are placed on these.
#include "widgets/ScreenArea.h"

#include "support/XServerSupport.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

TEST(ScreenAreaOnXServer, EachMonitorIsADisplayOfItsOwnAndAPointFindsTheOneHoldingIt)
{
    ASSERT_EQ(QGuiApplication::screens().size(), 2);

    const struct
    {
        QPoint point;
        QRect area;
    } cases[] = {
        {{100, 100}, {0, 0, 800, 600}},
        {{799, 599}, {0, 0, 800, 600}},
        {{800, 0}, {800, 0, 1920, 1080}},
        {{2000, 900}, {800, 0, 1920, 1080}},
        // Below the small monitor, beside the large one: no display holds
        // it, and the window comes to the first.
        {{100, 900}, {0, 0, 800, 600}},
        {{5000, 5000}, {0, 0, 800, 600}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ScreenArea::around(c.point), c.area) << c.point.x() << "," << c.point.y();
    EXPECT_EQ(ScreenArea::first(), QRect(0, 0, 800, 600));
}

TEST(ScreenAreaOnXServer, TheWindowManagerFramesAWindowOnTheSecondMonitor)
{
    QWidget window;
    window.setGeometry(1000, 200, 300, 200);
    window.show();
    ASSERT_TRUE(waitForFrame(&window));

    const QMargins margins = frameMargins(&window);
    EXPECT_GT(margins.top(), 0) << "a title bar";
    const QRect frame = frameOnScreen(&window);
    EXPECT_TRUE(frame.contains(window.geometry()));
    EXPECT_EQ(window.screen()->geometry(), QRect(800, 0, 1920, 1080));
}
