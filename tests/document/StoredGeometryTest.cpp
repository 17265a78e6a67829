#include "document/StoredGeometry.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

const QRect kArea(0, 25, 1440, 875);

TEST(StoredGeometry, KeepsTheAccountWindowOnTheScreen)
{
    const struct
    {
        QRect stored;
        QRect opened;
    } cases[] = {
        {QRect(-100, 0, 600, 200), QRect(0, 48, 750, 300)},
        {QRect(1000, 500, 800, 600), QRect(640, 323, 800, 600)},
        {QRect(100, 100, 1600, 900), QRect(0, 71, 1440, 852)},
        {QRect(100, 100, 800, 400), QRect(100, 100, 800, 400)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(StoredGeometry::accountWindow(c.stored.x(), c.stored.y(), c.stored.width(),
                                                c.stored.height(), kArea),
                  c.opened)
            << c.stored.x() << "," << c.stored.y();
    }
}

TEST(StoredGeometry, ExtremeValuesFromADamagedFileStayOnTheScreen)
{
    for (const int value : {INT_MIN, -1, 0, INT_MAX}) {
        const QRect window = StoredGeometry::accountWindow(value, value, value, value, kArea);
        EXPECT_GE(window.x(), 0) << value;
        EXPECT_GE(window.y(), 48) << value;
        EXPECT_LE(window.x() + window.width(), 1440) << value;
        EXPECT_GE(window.width(), 750) << value;
        EXPECT_GE(window.height(), 300) << value;
        int top = value;
        StoredGeometry::height(value, top, kArea, StoredGeometry::kAutomaticList);
        EXPECT_LE(StoredGeometry::left(value, kArea), 1390);
        EXPECT_GE(StoredGeometry::top(value, kArea), 48);
    }
}

TEST(StoredGeometry, KeepsOtherWindowsReachable)
{
    EXPECT_EQ(StoredGeometry::left(5000, kArea), 1390);
    EXPECT_EQ(StoredGeometry::top(5000, kArea), 825);
    EXPECT_EQ(StoredGeometry::left(-20, kArea), 0);
    EXPECT_EQ(StoredGeometry::top(3, kArea), 48);
    EXPECT_EQ(StoredGeometry::left(5000, kArea, 660), 780);
    EXPECT_EQ(StoredGeometry::top(5000, kArea, 700), 175);
}

TEST(StoredGeometry, SizesRiseToTheirMinimumAndListsEndNearTheBottom)
{
    using namespace StoredGeometry;
    int top = 600;
    EXPECT_EQ(width(700, kAutomaticList), 750);
    EXPECT_EQ(height(500, top, kArea, kAutomaticList), 873);
    EXPECT_EQ(top, 50);

    top = 100;
    EXPECT_EQ(height(200, top, kArea, kAutomaticList), 300);
    EXPECT_EQ(top, 100);

    top = 100;
    EXPECT_EQ(height(500, top, kArea, kStatistics), 700);
    top = 100;
    EXPECT_EQ(height(500, top, kArea, kBudget), 606);
    EXPECT_EQ(width(600, kBudget), 650);
    EXPECT_EQ(width(700, kDetail), 750);
    top = 5000;
    EXPECT_EQ(height(1200, top, kArea, kStatistics), 1200) << "the statistics window is not held by the screen";
}

// A size read from a damaged file is never larger than a screen shows: a
// window drawn at a million pixels would cost its memory at once.
TEST(StoredGeometry, SizesStayWithinWhatAScreenShows)
{
    using namespace StoredGeometry;
    const QRect wide(0, 0, 100000, 100000);
    for (const SizeRule &rule : {kAutomaticList, kStatistics, kDetail, kBudget}) {
        EXPECT_EQ(width(1000000, rule), kLargestExtent);
        int top = 50;
        EXPECT_EQ(height(1000000, top, wide, rule), kLargestExtent);
        EXPECT_EQ(width(kLargestExtent, rule), kLargestExtent);
    }
    EXPECT_EQ(accountWindow(0, 0, 1000000, 1000000, wide).size(), QSize(kLargestExtent, kLargestExtent));
    EXPECT_EQ(accountWindow(0, 0, 2000, 1000, wide).size(), QSize(2000, 1000));
}

// Every other window opens through the account window's rule, with its own
// minimum; one larger than the area keeps its title bar on it.
TEST(StoredGeometry, AnyWindowOpensWithinTheAreaAtLeastAtItsMinimum)
{
    const struct
    {
        const char *name;
        QRect stored;
        QSize minimum;
        QRect area;
        QRect opened;
    } cases[] = {
        {"as the account window", QRect(100, 100, 1600, 900), QSize(750, 300), kArea, QRect(0, 71, 1440, 852)},
        {"its own minimum", QRect(100, 100, 100, 100), QSize(660, 725), kArea, QRect(100, 100, 660, 725)},
        {"a size no screen shows", QRect(50, 50, 16384, 16384), QSize(660, 725), kArea, QRect(0, 50, 1440, 852)},
        {"a place past the area", QRect(5000, 5000, 422, 289), QSize(422, 289), kArea, QRect(1018, 634, 422, 289)},
        {"on a second display", QRect(1500, 100, 800, 400), QSize(750, 300), QRect(1440, 0, 1920, 1080),
         QRect(1500, 100, 800, 400)},
        {"a minimum larger than the area", QRect(300, 300, 100, 100), QSize(660, 725),
         QRect(0, 0, 640, 480), QRect(0, 23, 660, 725)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(StoredGeometry::onScreen(c.stored.x(), c.stored.y(), c.stored.width(), c.stored.height(),
                                           c.minimum, c.area),
                  c.opened)
            << c.name;
    }
}

TEST(StoredGeometry, SplittersTooLowGoToTheMiddle)
{
    EXPECT_EQ(StoredGeometry::splitter(650, 800, 200), 400);
    EXPECT_EQ(StoredGeometry::splitter(600, 800, 200), 400);
    EXPECT_EQ(StoredGeometry::splitter(599, 800, 200), 599);
    EXPECT_EQ(StoredGeometry::splitter(-5, 800, 200), -5);
    EXPECT_EQ(StoredGeometry::splitter(506, 606, 100), 303);
    EXPECT_EQ(StoredGeometry::splitter(505, 606, 100), 505);
}

} // namespace
