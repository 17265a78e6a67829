// What a pie chart's legend says: the names that its height holds, the
// count of the others on its last line, each text cut to the legend's width.
#include "statistics/PieLegendLines.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>

namespace {

// Names count from 1 while slices count from 0: slice 0 is "Category number 1".
QStringList numbered(int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("Category number %1").arg(i);
    return names;
}

QFontMetricsF metrics()
{
    // A size in pixels keeps the text from growing with the screen's resolution.
    QFont font;
    font.setPixelSize(11);
    return QFontMetricsF(font);
}

} // namespace

TEST(PieLegendLines, NameTheSlicesThatFitAndCountTheOthersOnTheLastLine)
{
    const QFontMetricsF fm = metrics();
    struct Case
    {
        const char *what;
        QStringList names;
        // A number of lines, not a height in pixels.
        int lineRoom;
        QStringList expected; // the texts, in order
        QList<int> slices;    // what each line names, -1 the others
    };
    const QStringList five = numbered(5);
    const QStringList fortyOne = numbered(41);
    // The count takes a line of its own: 15 lines hold 14 names, which leaves 41 - 14 = 27 slices
    // to count.
    QStringList fourteen = fortyOne.first(14);
    fourteen << QStringLiteral("and 27 more");
    QList<int> fourteenSlices;
    for (int i = 0; i < 14; ++i)
        fourteenSlices << i;
    fourteenSlices << PieLegendLines::kMore;
    // When the names outnumber the lines, the last line is given up to the count, which includes
    // the slice it displaced. Five names on 4 lines show 3 and "and 2 more"; on a single line no
    // name is left, only "and 5 more".
    const Case cases[] = {
        {"fewer slices than lines", five, 8, five, {0, 1, 2, 3, 4}},
        {"as many slices as lines", five, 5, five, {0, 1, 2, 3, 4}},
        {"one slice more than lines", five, 4, {five.at(0), five.at(1), five.at(2), "and 2 more"}, {0, 1, 2, -1}},
        {"41 slices on 15 lines", fortyOne, 15, fourteen, fourteenSlices},
        {"room for one line only", five, 1, {"and 5 more"}, {-1}},
        {"room for no line", five, 0, {}, {}},
        {"no slice", {}, 5, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A width of 1000 is ample for these short texts, so only the number of lines decides the
        // result.
        const PieLegendLines laid = PieLegendLines::lay(c.names, c.lineRoom, 1000, fm);
        QStringList texts;
        QList<int> slices;
        // Stays 0 when no line is laid, which is then the expected textWidth too.
        qreal widest = 0;
        for (const PieLegendLines::Line &line : laid.lines) {
            texts << line.text;
            slices << line.slice;
            widest = std::max(widest, fm.horizontalAdvance(line.text));
        }
        EXPECT_EQ(texts, c.expected);
        EXPECT_EQ(slices, c.slices);
        EXPECT_DOUBLE_EQ(laid.textWidth, widest) << "the width of the widest line";
    }
}

TEST(PieLegendLines, CutEveryTextToTheWidthGivenShowingTheBeginningOfALongOne)
{
    const QFontMetricsF fm = metrics();
    const QString ellipsis(QChar(0x2026));
    const QString longName = QStringLiteral("Repairs of the house, the garden and the garage");
    // Longer than any text is ever shown: measured and cut by its
    // beginning.
    const QString huge = QStringLiteral("Huge") + QString(100'000, u'w');
    // Wide enough for "Car" and "Tax" whole, too narrow for the two names between them.
    const qreal room = fm.horizontalAdvance(QStringLiteral("Repairs of the"));
    const PieLegendLines laid =
        PieLegendLines::lay({QStringLiteral("Car"), longName, huge, QStringLiteral("Tax")}, 4, room, fm);
    ASSERT_EQ(laid.lines.size(), 4);
    EXPECT_EQ(laid.lines.at(0).text, QStringLiteral("Car"));
    for (int i : {1, 2}) {
        const QString text = laid.lines.at(i).text;
        EXPECT_TRUE(text.endsWith(ellipsis)) << text.toStdString();
        // The ellipsis counts as one character, so at least five letters of the name remain.
        EXPECT_GE(text.size(), 6) << "as much of it as fits";
        // chopped(1) drops the ellipsis; what is left must be the unchanged beginning of the name.
        EXPECT_TRUE((i == 1 ? longName : huge).startsWith(text.chopped(1))) << text.toStdString();
        EXPECT_LE(fm.horizontalAdvance(text), room);
    }
    EXPECT_EQ(laid.lines.at(3).text, QStringLiteral("Tax"));
    EXPECT_LE(laid.textWidth, room);
    // The cut must not come too early: less than the width of two w's may stay unused.
    EXPECT_GT(laid.textWidth, room - fm.horizontalAdvance(QStringLiteral("ww")));

    // The line of the others too.
    const PieLegendLines narrow = PieLegendLines::lay(numbered(3), 2, fm.horizontalAdvance(QStringLiteral("and")), fm);
    // Three names on 2 lines give one name and "and 2 more", which is wider than the room for
    // "and" and so is cut as a name would be.
    ASSERT_EQ(narrow.lines.size(), 2);
    EXPECT_TRUE(narrow.lines.at(1).text.endsWith(ellipsis)) << narrow.lines.at(1).text.toStdString();
    EXPECT_TRUE(QStringLiteral("and 2 more").startsWith(narrow.lines.at(1).text.chopped(1)));
}
