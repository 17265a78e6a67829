#pragma once

#include "widgets/FigureColumns.h"

#include <QStyledItemDelegate>

// Paints the cells of the ledger: the background and text colours that the
// ledger serves for each cell, amounts right-aligned with their decimal
// separator 20 pixels from the cell's right edge, the grid lines chosen in
// the settings, and a black bar on the right of the mark cell of today's row.
// Dates and amounts are drawn whole, in a smaller type where their column is
// too narrow; the texts end in "…".
class LedgerDelegate : public QStyledItemDelegate, public FigureCell
{
    Q_OBJECT

public:
    explicit LedgerDelegate(QObject *parent = nullptr);

    void setGridLines(bool horizontal, bool vertical);
    bool horizontalLines() const { return m_horizontal; }
    bool verticalLines() const { return m_vertical; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    int cellWidthFor(int column, const QString &text, const QFont &font, const QWidget *view) const override;

    // Right margin that puts the decimal separator of an amount 20 pixels
    // from the right edge, for a text drawn with those metrics.
    static int amountMargin(const QString &text, const QFontMetrics &metrics);

private:
    bool m_horizontal = false;
    bool m_vertical = false;
};
