/*
 * Pins down from which value a stored splitter position gives way to half of the second argument.
 */
#include "document/StoredGeometry.h"

#include <gtest/gtest.h>

namespace {

TEST(StoredGeometry, SplittersTooLowGoToTheMiddle)
{
    EXPECT_EQ(StoredGeometry::splitter(650, 800, 200), 400);
    // 800 - 200 = 600 is already too low.
    EXPECT_EQ(StoredGeometry::splitter(600, 800, 200), 400);
    EXPECT_EQ(StoredGeometry::splitter(599, 800, 200), 599);
    EXPECT_EQ(StoredGeometry::splitter(-5, 800, 200), -5);
    EXPECT_EQ(StoredGeometry::splitter(506, 606, 100), 303);
    EXPECT_EQ(StoredGeometry::splitter(505, 606, 100), 505);
}

} // namespace
