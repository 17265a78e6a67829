// A field that shows an amount never hides the amount's beginning.
#include "foundations/AmountField.h"
#include "support/DrawnTexts.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

TEST(AmountField, AWideAmountIsDrawnCutAtItsEndExceptWhileTheUserTypesIt)
{
    QWidget window;
    auto *field = new AmountField(&window);
    auto *other = new AmountField(&window);
    field->setGeometry(10, 10, 80, 25);
    other->setGeometry(10, 40, 80, 25);
    window.resize(200, 80);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();

    field->setText(QStringLiteral("12.50"));
    EXPECT_FALSE(field->isElided());
    EXPECT_LE(field->widthFor(field->text()), field->width());

    const QString wide = QStringLiteral("-53,848,860.99");
    field->setText(wide);
    EXPECT_GT(field->widthFor(wide), field->width());
    EXPECT_TRUE(field->isElided());
    const QStringList drawn = drawnTexts(field);
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_TRUE(drawn.first().startsWith(QStringLiteral("-53,8")) && drawn.first().endsWith(QChar(0x2026)))
        << drawn.first().toStdString();
    EXPECT_EQ(field->text(), wide); // only the drawing is cut

    // Typing in it: it scrolls as any field does.
    field->setFocus();
    EXPECT_FALSE(field->isElided());
    // Read-only, it is never typed in.
    field->setReadOnly(true);
    EXPECT_TRUE(field->isElided());
}
