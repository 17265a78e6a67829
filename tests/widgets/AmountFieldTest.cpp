// A field that shows an amount never hides any of its digits or its sign.
#include "support/DrawnTexts.h"
#include "widgets/AmountField.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

TEST(AmountField, AWideAmountIsDrawnWholeInASmallerTypeExceptWhileTheUserTypesIt)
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
    EXPECT_FALSE(field->isShrunk());
    EXPECT_LE(field->widthFor(field->text()), field->width());

    const QString wide = QStringLiteral("-53,848,860.99");
    field->setText(wide);
    EXPECT_GT(field->widthFor(wide), field->width());
    EXPECT_TRUE(field->isShrunk());
    const QList<DrawnText> drawn = drawnTextItems(field);
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_EQ(drawn.first().text, wide);
    EXPECT_LT(drawn.first().pixelSize(), QFontInfo(field->font()).pixelSize());
    EXPECT_GE(drawn.first().rect.left(), field->textArea().left() - 0.5);
    EXPECT_LE(drawn.first().rect.right(), field->textArea().left() + field->textArea().width() + 0.5);
    EXPECT_EQ(field->text(), wide); // only the drawing is smaller

    // Typing in it: it scrolls as any field does.
    field->setFocus();
    EXPECT_FALSE(field->isShrunk());
    // Read-only, it is never typed in.
    field->setReadOnly(true);
    EXPECT_TRUE(field->isShrunk());
}
