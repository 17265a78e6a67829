// Laying out columns of figures: which figure is widest, and how the room a
// figure lacks is taken from the text column.
#include "numbers/WholeFigures.h"

#include <gtest/gtest.h>

#include <vector>

using WholeFigures::widen;

TEST(WholeFigures, FigureColumnsTakeWhatTheyLackFromTheTextColumnDownToWhatItKeeps)
{
    // The three lists of widths run by column. A needed width of 0 asks for nothing, sharing holds
    // the indexes of the text columns, and kept is the width below which those are not reduced.
    struct Case {
        const char *what;
        QList<int> widths;
        QList<int> needed;
        QList<int> sharing;
        int kept;
        QList<int> expected;
    };
    // In the second case the figures lack 50 and 15, so the text column goes from 300 to 235. In
    // the last one 80 is lacking, but the two text columns can give only 10 and 20 before reaching
    // 40, so the figure column stops at 130.
    const Case cases[] = {
        {"every figure fits: nothing moves", {20, 300, 80, 80}, {0, 0, 70, 80}, {1}, 40, {20, 300, 80, 80}},
        {"what is lacking, exactly", {20, 300, 80, 80}, {0, 0, 130, 95}, {1}, 40, {20, 235, 130, 95}},
        // 100 to give, 150 lacking: 2/3 of what each lacks.
        {"too little room: shared as they lack", {20, 140, 80, 80}, {0, 0, 170, 140}, {1}, 40, {20, 40, 140, 120}},
        {"a text column already narrower than it keeps", {20, 30, 80}, {0, 0, 200}, {1}, 40, {20, 30, 80}},
        {"no text column to take from", {100, 100, 100}, {0, 200, 200}, {}, 40, {100, 100, 100}},
        {"a column that shares gives, never takes", {200, 100, 100}, {0, 300, 300}, {0, 1, 2}, 40, {200, 100, 100}},
        {"a hidden column stays hidden", {20, 300, 0, 80}, {0, 0, 150, 80}, {1}, 40, {20, 300, 0, 80}},
        {"several text columns, in their order", {50, 60, 100}, {0, 0, 180}, {0, 1}, 40, {40, 40, 130}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QList<int> widths = widen(c.widths, c.needed, c.sharing, c.kept);
        EXPECT_EQ(widths, c.expected);
        // Whatever one column gains another must lose, even when the shares are rounded, so both
        // sums have to agree.
        qint64 before = 0, after = 0;
        for (int i = 0; i < widths.size(); ++i) {
            before += c.widths.at(i);
            after += widths.at(i);
        }
        EXPECT_EQ(after, before) << "the list's width is kept";
    }
}

TEST(WholeFigures, TheWidestFigureIsTheLongestThenTheOneOfMoreDigits)
{
    WholeFigures::WidestText widest;
    EXPECT_TRUE(widest.text().isEmpty());
    // Three of these texts are nine characters long. "12,345.67" has seven digits against six in
    // the two negative ones, so it wins whether it comes after or before them.
    for (const char *text : {"12.00", "-1,234.56", "", "12,345.67", "-2,345.67", "1.00"})
        widest.add(QString::fromLatin1(text));
    EXPECT_EQ(widest.text(), QStringLiteral("12,345.67"));
}

TEST(WholeFigures, TheWidestOfNumberedRowsIsThatOfTheLowestOrTheHighestNumber)
{
    const auto text = [](qint64 n) { return QString::number(n); };
    struct Case {
        std::vector<qint64> numbers;
        const char *widest;
    };
    // The lowest number can be the wider one because of its sign or its size: -10000 takes six
    // characters and 9999 four. Equal numbers and an empty list are covered too; no rows give an
    // empty text.
    const Case cases[] = {
        {{5, 1000, -20, 999}, "1000"},
        {{5, -10000, 9999}, "-10000"},
        {{-5, -5}, "-5"},
        {{}, ""},
    };
    for (const Case &c : cases) {
        // Counts the calls that turn a number into text, since the search should compare the
        // numbers themselves and format no more than the lowest and the highest.
        int formatted = 0;
        const QString widest = WholeFigures::widestByNumber(
            int(c.numbers.size()), [&](int row) { return c.numbers[size_t(row)]; },
            [&](int row) {
                ++formatted;
                return text(c.numbers[size_t(row)]);
            });
        EXPECT_EQ(widest, QString::fromLatin1(c.widest));
        EXPECT_LE(formatted, 2) << "only the two ends are written out";
    }
}
