// A figure too wide for its room is set in the largest type that fits it.
#include "numbers/WholeFigures.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

TEST(FittingType, AFigureTooWideForItsRoomShrinksJustEnoughToFitInFontsOfPixelsOrPoints)
{
    const QString figure = QStringLiteral("-9,000,000,000,000,000.00");
    QFont pixels = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    pixels.setPixelSize(12);
    // One font is sized in pixels and the other in points, because QFont keeps only one of the two
    // sizes and reports -1 for the other.
    QFont points;
    points.setPointSizeF(11);
    for (const QFont &font : {pixels, points}) {
        const qreal natural = QFontMetricsF(font).horizontalAdvance(figure);
        for (const qreal share : {1.5, 1.0, 0.8, 0.5, 0.2}) {
            const qreal room = natural * share;
            SCOPED_TRACE(room);
            const QFont fitting = WholeFigures::fittingFont(font, figure, room);
            const qreal width = QFontMetricsF(fitting).horizontalAdvance(figure);
            EXPECT_LE(width, room);
            if (share >= 1.0) {
                EXPECT_EQ(fitting, font) << "a figure that fits keeps its type";
            } else {
                // QFontInfo gives a point size even for the font set in pixels, where
                // QFont::pointSizeF() would return -1.
                EXPECT_LT(QFontInfo(fitting).pointSizeF(), QFontInfo(font).pointSizeF());
                // Half a point larger would no longer fit.
                QFont larger = fitting;
                // This relies on the shrunk font being sized in points. With a size of -1 the sum
                // would be -0.5, which QFont refuses, and the type would not grow.
                larger.setPointSizeF(fitting.pointSizeF() + 0.5);
                EXPECT_GT(QFontMetricsF(larger).horizontalAdvance(figure), room);
            }
        }
    }
}
