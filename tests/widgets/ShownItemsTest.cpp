// The rows of a pop-up menu show a long text as the lists do, and keep it
// whole for everything that reads them.
#include "texts/ShownText.h"
#include "widgets/ShownItems.h"

#include <gtest/gtest.h>

#include <QComboBox>

TEST(ShownItems, ARowShowsTheBeginningOfALongTextAndAnEllipsisAndKeepsItWhole)
{
    const QString ellipsis(QChar(0x2026));
    const QString longest(ShownText::kLength, u'a');
    const QString longer = QString(ShownText::kLength, u'b') + QStringLiteral("end");
    const QString pair = QString(ShownText::kLength - 1, u'c') + QStringLiteral(u"\U0001F600") + u'c';
    QComboBox menu;
    ShownItems::add(&menu, {QStringLiteral("Food"), longest, longer});
    ShownItems::insert(&menu, 1, pair);
    ShownItems::insert(&menu, 99, longer + u'2');

    struct Row
    {
        QString whole;
        QString shown;
    };
    const Row rows[] = {
        {QStringLiteral("Food"), QStringLiteral("Food")},
        {pair, QString(ShownText::kLength - 1, u'c') + ellipsis},
        {longest, longest},
        {longer, QString(ShownText::kLength, u'b') + ellipsis},
        {longer + u'2', QString(ShownText::kLength, u'b') + ellipsis},
    };
    ASSERT_EQ(menu.count(), int(std::size(rows)));
    for (int row = 0; row < menu.count(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(menu.itemText(row) == rows[row].shown);
        EXPECT_TRUE(ShownItems::text(&menu, row) == rows[row].whole);
        EXPECT_EQ(ShownItems::find(&menu, rows[row].whole), row);
    }
    // Two texts of one beginning are two rows: look-ups read the whole text.
    EXPECT_EQ(ShownItems::findSame(&menu, (longer + u'2').toUpper()), 4);
    EXPECT_EQ(ShownItems::find(&menu, rows[3].shown), -1);
    menu.setCurrentIndex(3);
    EXPECT_TRUE(ShownItems::current(&menu) == longer);
}
