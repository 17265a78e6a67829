#pragma once

#include <QStyledItemDelegate>

// Draws a cell of an amount column aligned right, 20 pixels short of the
// column's right edge (or the margin given), so that amounts line up on
// their decimals.
class AmountColumnDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int kRightMargin = 20;
    explicit AmountColumnDelegate(QObject *parent = nullptr, int rightMargin = kRightMargin)
        : QStyledItemDelegate(parent), m_rightMargin(rightMargin)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int m_rightMargin;
};
