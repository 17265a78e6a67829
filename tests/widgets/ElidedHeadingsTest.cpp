// A heading that its column cuts ends in "…" and tells its whole title.
#include "support/DrawnTexts.h"
#include "widgets/ElidedHeadings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolTip>

// Lays out three columns so that one cuts its title, one has room for it, and one carries a
// tooltip set in the model. Once elideHeadings has been applied to the header and the view is on
// screen, the title reported by cutHeadingTitle is compared with the texts really painted. A
// tooltip event is then sent over each heading in turn, and what QToolTip shows is read back.
TEST(ElidedHeadings, ACutHeadingShowsItsWholeTitleAsItsTooltipAndAWholeOneNone)
{
    QStandardItemModel model(1, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("Description of the operation"), QStringLiteral("Debit"),
                                     QStringLiteral("Accumulated balance")});
    // A tooltip of the model's own is kept.
    model.setHeaderData(2, Qt::Horizontal, QStringLiteral("Balance after each row"), Qt::ToolTipRole);
    QTableView view;
    view.setModel(&model);
    QHeaderView *header = view.horizontalHeader();
    elideHeadings(header);
    view.resize(400, 200);
    view.setColumnWidth(0, 60);
    view.setColumnWidth(1, 150);
    view.setColumnWidth(2, 40);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    EXPECT_EQ(cutHeadingTitle(header, 0), QStringLiteral("Description of the operation"));
    EXPECT_EQ(cutHeadingTitle(header, 1), QString());
    const QStringList drawn = drawnTexts(header);
    EXPECT_TRUE(drawn.contains(QStringLiteral("Debit"))) << drawn.join(u'|').toStdString();
    EXPECT_FALSE(drawn.contains(QStringLiteral("Description of the operation")));

    const struct {
        int section;
        const char *tooltip; // nullptr: none shows
    } cases[] = {
        {0, "Description of the operation"},
        {1, nullptr},
        {2, "Balance after each row"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.section);
        // QToolTip is one tip for the whole program and may stay up briefly after hideText, so the
        // loop waits for it to go. Otherwise the tip of section 0 could still be visible when
        // section 1 is expected to show none.
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        // The point is in viewport coordinates, as is the event's target. With widths 60, 150 and
        // 40 the sections start at 0, 60 and 210, giving x = 5, 65 and 215.
        const QPoint at(header->sectionViewportPosition(c.section) + 5, header->height() / 2);
        QHelpEvent help(QEvent::ToolTip, at, header->viewport()->mapToGlobal(at));
        QApplication::sendEvent(header->viewport(), &help);
        if (c.tooltip) {
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_EQ(QToolTip::text(), QString::fromLatin1(c.tooltip));
        } else {
            EXPECT_FALSE(QToolTip::isVisible());
        }
    }
    QToolTip::hideText();
}
