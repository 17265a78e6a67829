#include "automatic/AmountColumnDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include <algorithm>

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
    const QFontMetrics metrics(shown.font);
    // The margin gives way to a long amount; an amount wider than its cell
    // is shown cut with an ellipsis, never with its leading digits silently
    // clipped, which would read as another number.
    const int needed = metrics.horizontalAdvance(text);
    textArea.setRight(textArea.right() - std::clamp(textArea.width() - needed, 0, m_rightMargin));
    const QString shownText = metrics.elidedText(text, Qt::ElideRight, textArea.width());
    const QPalette::ColorRole role =
        (shown.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    style->drawItemText(painter, textArea, int(shown.displayAlignment), shown.palette,
                        shown.state & QStyle::State_Enabled, shownText, role);
}
