#pragma once

#include <QStyledItemDelegate>

// Draws a text cell of the detail list with one pixel of margin on each
// side, so that a date in the list's fixed-pitch font fits the narrow
// column the design gives it; a longer text ends with an ellipsis.
class DetailTextDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int kMargin = 1;
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
