#include "widgets/AmountColumnDelegate.h"

#include "numbers/WholeFigures.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace {

constexpr Qt::Alignment kHorizontal = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify;

} // namespace

FigureDelegate::FigureDelegate(QObject *parent, Qt::Alignment alignment, int rightMargin)
    : QStyledItemDelegate(parent), m_alignment(alignment & kHorizontal), m_rightMargin(rightMargin)
{
}

void FigureDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem shown = option;
    initStyleOption(&shown, index);
    if (m_alignment)
        shown.displayAlignment = m_alignment | Qt::AlignVCenter;
    // The background (and its selection highlight) spans the whole cell;
    // only the text keeps its distance from the edge.
    const QString text = shown.text;
    shown.text.clear();
    QStyle *style = shown.widget ? shown.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &shown, painter, shown.widget);
    QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &shown, shown.widget);
    if (shown.displayAlignment & Qt::AlignRight) {
        // The margin gives way to a long figure before its type shrinks.
        const int needed = QFontMetrics(shown.font).horizontalAdvance(text);
        area.setRight(area.right() - std::clamp(area.width() - needed, 0, m_rightMargin));
    }
    const QPalette::ColorGroup group = !(shown.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (shown.state & QStyle::State_Active) ? QPalette::Normal
                                                                              : QPalette::Inactive;
    const QPalette::ColorRole role =
        (shown.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    painter->setFont(shown.font);
    painter->setPen(shown.palette.color(group, role));
    WholeFigures::drawWhole(painter, area, shown.displayAlignment, text);
    painter->restore();
}

int FigureDelegate::cellWidthFor(int, const QString &text, const QFont &font, const QWidget *view) const
{
    // The style keeps an item's text this far from both edges of its cell.
    const QStyle *style = view ? view->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return WholeFigures::figureWidth(text, font) + 2 * margin + m_rightMargin;
}
