/*
 * Exercises the day, month and year fields of the entry window, which hold free text and can
 * therefore show impossible dates. The tests put a date in with showDate, act on it by arrow,
 * wheel, key or change of focus, and read the three texts back with shown. Each way of acting has
 * its own rule: stepping carries over into the next month or year, leaving the day or month pulls
 * it into range, and editing the month or year can only shorten the day.
 */
#include "EntryFixtures.h"

#include <QWindow>

using namespace entrytest;

namespace {

enum Step { DayUp, DayDown, MonthUp, MonthDown, YearUp, YearDown };

struct Date
{
    // Texts rather than numbers, so that a case can hold an empty field, letters or a leading
    // zero.
    const char *jour, *mois, *annee;
};

} // namespace

class EntryDatesTest : public EntryTest
{
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        openEntry();
    }

    // Writes a date as code does, leaving exactly these texts.
    void showDate(const Date &date)
    {
        // The day goes in last, so that no reaction to a new month or year can change it.
        window->FieldMois()->setText(QString::fromLatin1(date.mois));
        window->FieldAnnee()->setText(QString::fromLatin1(date.annee));
        window->FieldJour()->setText(QString::fromLatin1(date.jour));
        // Run once all three texts are in place. It leaves an impossible day such as 45 as it is,
        // which the test on leaving a field relies on.
        window->NbreJoursSaisie();
    }

    // Presses an arrow with the mouse.
    void press(Step step)
    {
        UpDownArrows *arrows = step == DayUp || step == DayDown       ? window->ArrowsJour()
                               : step == MonthUp || step == MonthDown ? window->ArrowsMois()
                                                                      : window->ArrowsAnnee();
        const bool up = step == DayUp || step == MonthUp || step == YearUp;
        QTest::mouseClick(up ? arrows->upButton() : arrows->downButton(), Qt::LeftButton);
    }

    QStringList shown() const
    {
        return {window->FieldJour()->text(), window->FieldMois()->text(), window->FieldAnnee()->text()};
    }
};

TEST_F(EntryDatesTest, ArrowsStepTheDateCarryingOverMonthsAndYears)
{
    struct Case
    {
        Date from;
        std::vector<Step> steps;
        QStringList expected;
    };
    // A step starts from the value pulled into range: month 13 or 99 counts as 12, so up gives
    // January 2025, while 0 or empty counts as 1, so down gives December 2023. Day 45 of April
    // goes up to 1 May. A day cut to fit stays cut: 31/1 goes to 28/2, then 28/3. Stepped texts
    // lose a leading zero, and years stop at neither 9999 nor 0.
    const Case cases[] = {
        {{"1", "3", "2024"}, {DayDown}, {"29", "2", "2024"}},
        {{"1", "3", "2023"}, {DayDown}, {"28", "2", "2023"}},
        {{"1", "1", "2024"}, {DayDown}, {"31", "12", "2023"}},
        {{"31", "12", "2023"}, {DayUp}, {"1", "1", "2024"}},
        {{"31", "1", "2023"}, {MonthUp}, {"28", "2", "2023"}},
        {{"31", "1", "2023"}, {MonthUp, MonthUp}, {"28", "3", "2023"}},
        {{"29", "2", "2024"}, {YearUp}, {"28", "2", "2025"}},
        {{"29", "2", "2024"}, {YearUp, YearDown}, {"28", "2", "2024"}},
        {{"10", "12", "2024"}, {MonthUp}, {"10", "1", "2025"}},
        {{"10", "1", "2024"}, {MonthDown}, {"10", "12", "2023"}},
        {{"10", "13", "2024"}, {MonthUp}, {"10", "1", "2025"}},
        {{"10", "99", "2024"}, {MonthUp}, {"10", "1", "2025"}},
        {{"10", "0", "2024"}, {MonthDown}, {"10", "12", "2023"}},
        {{"10", "", "2024"}, {MonthDown}, {"10", "12", "2023"}},
        {{"45", "4", "2024"}, {DayUp}, {"1", "5", "2024"}},
        {{"0", "4", "2024"}, {DayDown}, {"31", "3", "2024"}},
        {{"09", "4", "2024"}, {DayUp}, {"10", "4", "2024"}},
        {{"09", "4", "2024"}, {DayDown}, {"8", "4", "2024"}},
        {{"5", "4", "9999"}, {YearUp}, {"5", "4", "10000"}},
        {{"5", "4", "0"}, {YearDown}, {"5", "4", "-1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringList({c.from.jour, c.from.mois, c.from.annee}).join(u'/').toStdString());
        showDate(c.from);
        for (Step step : c.steps)
            press(step);
        EXPECT_EQ(shown(), c.expected);
        EXPECT_EQ(shownAlert(), QString()) << "stepping never shows a message";
    }
    // The insertion point stands after the stepped text, nothing selected.
    showDate({"9", "4", "2024"});
    press(DayUp);
    EXPECT_EQ(window->FieldJour()->cursorPosition(), 2);
    EXPECT_FALSE(window->FieldJour()->hasSelectedText());
}

TEST_F(EntryDatesTest, TheWheelStepsOnceAndOnlyOverTheDateControls)
{
    struct Case
    {
        const char *target;
        int vertical, horizontal;
        QStringList expected;
    };
    // Only the sign of the vertical turn counts: 600, 120 and 3 each step by one. A horizontal
    // turn steps nothing, yet is still taken.
    const Case cases[] = {
        {"FieldJour", 120, 0, {"11", "4", "2024"}},
        {"FieldJour", 600, 0, {"11", "4", "2024"}},
        {"FieldJour", 3, 0, {"11", "4", "2024"}},
        {"FieldJour", -120, 0, {"9", "4", "2024"}},
        {"FieldJour", 0, 120, {"10", "4", "2024"}},
        {"ArrowsJour", 120, 0, {"11", "4", "2024"}},
        {"FieldMois", 120, 0, {"10", "5", "2024"}},
        {"ArrowsMois", -120, 0, {"10", "3", "2024"}},
        {"FieldAnnee", 120, 0, {"10", "4", "2025"}},
        {"ArrowsAnnee", -120, 0, {"10", "4", "2023"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + std::to_string(c.vertical));
        showDate({"10", "4", "2024"});
        auto *target = window->findChild<QWidget *>(QString::fromLatin1(c.target));
        ASSERT_NE(target, nullptr);
        // Taken here, so the window does not step a second time.
        EXPECT_TRUE(turnWheel(target, c.vertical, c.horizontal));
        EXPECT_EQ(shown(), c.expected);
    }
    // Over the arrow buttons themselves the turn reaches the arrows once.
    showDate({"10", "4", "2024"});
    // The event starts at the button and passes up to the arrows; handled at both levels it would
    // give 12.
    turnWheel(window->ArrowsJour()->upButton(), 120);
    EXPECT_EQ(shown(), (QStringList{"11", "4", "2024"}));
}

TEST_F(EntryDatesTest, LeavingTheDayOrMonthPullsThemIntoRange)
{
    struct Case
    {
        Date from;
        const char *left; // the field left
        QStringList expected;
    };
    // Text that is empty or no number becomes 1. Day 45 becomes 30, the length of April, and month
    // 13 becomes 12, where day 31 fits. Values in range are not rewritten, so 07 keeps its zero.
    const Case cases[] = {
        {{"45", "4", "2024"}, "FieldJour", {"30", "4", "2024"}},
        {{"0", "4", "2024"}, "FieldJour", {"1", "4", "2024"}},
        {{"-3", "4", "2024"}, "FieldJour", {"1", "4", "2024"}},
        {{"ab", "4", "2024"}, "FieldJour", {"1", "4", "2024"}},
        {{"", "4", "2024"}, "FieldJour", {"1", "4", "2024"}},
        {{"07", "4", "2024"}, "FieldJour", {"07", "4", "2024"}},
        {{"10", "0", "2024"}, "FieldMois", {"10", "1", "2024"}},
        {{"10", "", "2024"}, "FieldMois", {"10", "1", "2024"}},
        {{"31", "13", "2024"}, "FieldMois", {"31", "12", "2024"}},
        {{"10", "07", "2024"}, "FieldMois", {"10", "07", "2024"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.left + std::string(" ") + c.from.jour + "/" + c.from.mois);
        auto *field = window->findChild<QLineEdit *>(QString::fromLatin1(c.left));
        // The field needs the focus first, or the Tab below would leave some other field.
        field->setFocus(Qt::MouseFocusReason);
        showDate(c.from);
        // Typed while in the field: nothing is corrected yet.
        EXPECT_EQ(shown(), (QStringList{c.from.jour, c.from.mois, c.from.annee}));
        QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
        EXPECT_EQ(shown(), c.expected);
    }
}

TEST_F(EntryDatesTest, ChangingTheMonthOrYearPullsTheDayInAndNeverBack)
{
    showDate({"31", "1", "2023"});
    typeInto(window->FieldMois(), "1");
    EXPECT_EQ(window->FieldJour()->text(), "31");
    // A second 1 after the first makes month 11: November has 30 days, and December does not bring
    // the 31 back.
    QTest::keyClicks(window->FieldMois(), "1");
    EXPECT_EQ(window->FieldJour()->text(), "30");
    typeInto(window->FieldMois(), "12");
    EXPECT_EQ(window->FieldJour()->text(), "30");

    // Typing the year passes through years 2, 20 and 202, none of them leap.
    showDate({"29", "2", "2024"});
    typeInto(window->FieldAnnee(), "2024");
    EXPECT_EQ(window->FieldJour()->text(), "28");
    EXPECT_EQ(window->FieldAnnee()->text(), "2024");
}

TEST_F(EntryDatesTest, TypingIsLimitedWhereTheFieldsAreShort)
{
    struct Case { const char *field; const char *typed; const char *kept; };
    // The limit holds for typing: the arrows take the year to 10000 in the stepping test, so a
    // plain maxLength of 4, which also cuts texts set by code, would not do.
    const Case cases[] = {
        {"FieldJour", "123", "12"},
        {"FieldMois", "123", "12"},
        {"FieldAnnee", "20245", "2024"},
        {"FieldDebit", "1234567890.12", "1234567890.12"},
        {"FieldCheque", "0000000012345", "0000000012345"},
    };
    for (const Case &c : cases) {
        auto *field = window->findChild<QLineEdit *>(QString::fromLatin1(c.field));
        typeInto(field, QString::fromLatin1(c.typed));
        EXPECT_EQ(field->text(), QString::fromLatin1(c.kept)) << c.field;
    }
}

TEST_F(EntryDatesTest, TheMonthLengthFollowsTheFields)
{
    struct Case { const char *mois, *annee; qint64 days; };
    // 2000 divides by 400 and is a leap year; 1900 divides by 100 but not by 400 and is not. Month
    // 13 gets the length of December, an empty one that of January.
    const Case cases[] = {
        {"2", "2024", 29}, {"2", "2000", 29}, {"2", "2023", 28}, {"2", "1900", 28},
        {"4", "2024", 30}, {"13", "2024", 31}, {"", "2024", 31},
    };
    for (const Case &c : cases) {
        showDate({"1", c.mois, c.annee});
        EXPECT_EQ(window->NbreJoursDuMoisSaisie(), c.days) << c.mois << "/" << c.annee;
    }
}
