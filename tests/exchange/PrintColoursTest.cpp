// Row backgrounds of printouts from the colour settings.
#include "exchange/PrintColours.h"

#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

namespace {

class PrintColoursTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        routines::resetSettingsToLoadValues();
        routines::gColorDebit = QColor(255, 200, 200);
        routines::gColorCredit = QColor(200, 255, 200);
        routines::gColorPaires = QColor(230, 240, 250);
        routines::gColorPointees = QColor(200, 255, 200);
    }
    void TearDown() override { routines::resetSettingsToLoadValues(); }
};

} // namespace

TEST_F(PrintColoursTest, TintsByDebitOrCreditThenEvenRowsThenPointedRows)
{
    struct Case
    {
        bool debit;
        bool credit;
        int rowNumber;
        bool pointed;
        QColor expected;
    };
    const Case cases[] = {
        {true, false, 1, false, QColor(255, 200, 200)},
        {false, true, 1, false, QColor(200, 255, 200)},
        // Both, or neither: white before the tints.
        {true, true, 1, false, QColor(255, 255, 255)},
        {false, false, 1, false, QColor(255, 255, 255)},
        // Rows counted from 1: the second is even, the first never is.
        {false, false, 2, false, QColor(230, 240, 250)},
        {false, false, 3, false, QColor(255, 255, 255)},
        // Even and pointed: the stripe first, then the pointed tint.
        {false, false, 4, true, QColor(175, 240, 195)},
        {true, false, 5, true, QColor(200, 200, 145)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PrintColours::rowBackground(c.debit, c.credit, c.rowNumber, c.pointed), c.expected)
            << c.debit << c.credit << " row " << c.rowNumber << " pointed " << c.pointed;
}

TEST_F(PrintColoursTest, NoBackgroundColoursLeavesEveryRowWhite)
{
    routines::gNoPrintColor = true;
    for (const int row : {1, 2})
        EXPECT_EQ(PrintColours::rowBackground(true, false, row, true), QColor(255, 255, 255));
}

TEST_F(PrintColoursTest, DarkTintsStopAtBlack)
{
    routines::gColorDebit = QColor(40, 40, 40);
    routines::gColorPaires = QColor(100, 100, 100);
    EXPECT_EQ(PrintColours::rowBackground(true, false, 2), QColor(0, 0, 0));
}
