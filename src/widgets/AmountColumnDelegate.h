#pragma once

#include "widgets/FigureColumns.h"

#include <QStyledItemDelegate>

// Draws the cells of a column of figures (amounts, dates) whole: never cut
// with "…", never clipped, but in a smaller type where the column is too
// narrow (see WholeFigures). The text stands in the style's text area, in
// the alignment given, or the model's when none is.
class FigureDelegate : public QStyledItemDelegate, public FigureCell
{
    Q_OBJECT

public:
    explicit FigureDelegate(QObject *parent = nullptr, Qt::Alignment alignment = {}, int rightMargin = 0);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    int cellWidthFor(int column, const QString &text, const QFont &font, const QWidget *view) const override;

private:
    Qt::Alignment m_alignment;
    int m_rightMargin;
};

// Draws a cell of an amount column aligned right, 20 pixels short of the
// column's right edge (or the margin given), so that amounts line up on
// their decimals; the margin gives way to an amount too wide for it.
class AmountColumnDelegate : public FigureDelegate
{
    Q_OBJECT

public:
    static constexpr int kRightMargin = 20;
    explicit AmountColumnDelegate(QObject *parent = nullptr, int rightMargin = kRightMargin)
        : FigureDelegate(parent, Qt::AlignRight, rightMargin)
    {
    }
};
