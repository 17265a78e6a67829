/*
 * Checks how a year-and-month mark, compared with today's date, decides whether automatic
 * operations are written, asked about or refused. The decision takes the day as an argument, so no
 * clock has to be set.
 */
#include "ledger/AutoCatchUp.h"

#include <gtest/gtest.h>

using AutoCatchUp::Action;

TEST(AutoCatchUp, DecidesFromWholeMonthsBehind)
{
    // Marks are year times 100 plus month, so today counts as 202502. From 190001 that is 125
    // years and one month: 125 * 12 + 1 = 1501.
    const QDate today(2025, 2, 15);
    struct Case { qint64 mark; bool hasOperations; Action action; qint64 behind; };
    const Case cases[] = {
        {202502, true, Action::Nothing, 0},
        {202503, true, Action::Nothing, 0},
        {202501, true, Action::WriteWithoutAsking, 1},
        {202412, true, Action::Ask, 2},
        {202500, true, Action::Ask, 2},          // month 00: December 2024
        {202411, true, Action::Ask, 3},
        {201502, true, Action::Ask, 120},
        {190001, true, Action::Ask, 1501},
        {0, true, Action::InvalidMonth, 0},
        {-5, true, Action::InvalidMonth, 0},
        {2502, true, Action::InvalidMonth, 0},   // two-digit year
        {189912, true, Action::InvalidMonth, 0},
        {202413, true, Action::InvalidMonth, 0},
        {202499, true, Action::InvalidMonth, 0},
        {0, false, Action::Nothing, 0},          // no automatic operation: no question
        {202401, false, Action::Nothing, 0},
    };
    for (const Case &c : cases) {
        const AutoCatchUp::Decision decision = AutoCatchUp::decide(c.mark, today, c.hasOperations);
        EXPECT_EQ(decision.action, c.action) << c.mark;
        // The count of months is checked only where something may be written; the zeros of the
        // other cases are fillers.
        if (c.action == Action::Ask || c.action == Action::WriteWithoutAsking) {
            EXPECT_EQ(decision.monthsBehind, c.behind) << c.mark;
        }
    }
}

TEST(AutoCatchUp, MonthZeroOfAYearIsDecemberOfTheYearBefore)
{
    EXPECT_EQ(AutoCatchUp::monthIndex(202400), AutoCatchUp::monthIndex(202312));
    // 202400 stands for 202312, one month before January 2024, and a single month is written
    // without a question.
    EXPECT_EQ(AutoCatchUp::decide(202400, QDate(2024, 1, 3), true).action, Action::WriteWithoutAsking);
}
