/*
 * Paints a cell in two passes, the style's background first and the text over it, and works out
 * the width a date needs from the same margin the painting leaves.
 */
#include "budget-windows/DetailTextDelegate.h"

#include "budget/StatDetail.h"
#include "numbers/WholeFigures.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

void DetailTextDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // Taken before the clearing below, or there would be nothing left to draw; left in the cell,
    // the text would be painted twice.
    const QString text = cell.text;
    cell.text.clear();
    QStyle *style = cell.widget ? cell.widget->style() : QApplication::style();
    // Background and selection from the style, the text ours.
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
    const QRect area = cell.rect.adjusted(kMargin, 0, -kMargin, 0);
    const QPalette::ColorRole role =
        (cell.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    if (index.column() == StatDetail::Date) {
        // The font and pen set for the date must not carry over to the cells painted next.
        painter->save();
        painter->setFont(cell.font);
        painter->setPen(cell.palette.color(role));
        WholeFigures::drawWhole(painter, area, Qt::AlignLeft | Qt::AlignVCenter, text);
        painter->restore();
        return;
    }
    const QFontMetrics metrics(cell.font);
    style->drawItemText(painter, area, int(Qt::AlignLeft | Qt::AlignVCenter), cell.palette,
                        cell.state & QStyle::State_Enabled, metrics.elidedText(text, Qt::ElideRight, area.width()),
                        role);
}

int DetailTextDelegate::cellWidthFor(int column, const QString &text, const QFont &font, const QWidget *) const
{
    // Adds back the margins paint takes off: a 60-pixel date needs 62.
    return column == StatDetail::Date ? WholeFigures::figureWidth(text, font) + 2 * kMargin : 0;
}
