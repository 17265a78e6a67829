#include "automatic/AmountColumnDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

void AmountColumnDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    QStyleOptionViewItem shown = option;
    initStyleOption(&shown, index);
    shown.displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    // The background (and its selection highlight) spans the whole cell;
    // only the text keeps its distance from the edge.
    const QString text = shown.text;
    shown.text.clear();
    QStyle *style = shown.widget ? shown.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &shown, painter, shown.widget);
    QRect textArea = style->subElementRect(QStyle::SE_ItemViewItemText, &shown, shown.widget);
    textArea.setRight(textArea.right() - kRightMargin);
    const QPalette::ColorRole role =
        (shown.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    style->drawItemText(painter, textArea, int(shown.displayAlignment), shown.palette,
                        shown.state & QStyle::State_Enabled, text, role);
}
