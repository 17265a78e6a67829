#pragma once

#include "widgets/FigureColumns.h"

#include <QStyledItemDelegate>

// Draws a text cell of the detail list with one pixel of margin on each
// side, so that a date in the list's fixed-pitch font fits the narrow
// column the design gives it. A date is always drawn whole, in a smaller
// type where its column is too narrow; a longer text ends with an ellipsis.
class DetailTextDelegate : public QStyledItemDelegate, public FigureCell
{
    Q_OBJECT

public:
    static constexpr int kMargin = 1;
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    int cellWidthFor(int column, const QString &text, const QFont &font, const QWidget *view) const override;
};
