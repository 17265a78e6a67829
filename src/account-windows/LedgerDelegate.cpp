/*
 * Draws the ledger's cells in layers: the style paints the background and selection, then come the
 * text, the grid lines and the bar for today. Amounts are lined up by a right margin worked out
 * from the width of their decimals. The width asked for a column uses that same margin, so
 * measuring and painting have to change together.
 */
#include "account-windows/LedgerDelegate.h"

#include "ledger/LedgerModel.h"
#include "numbers/Locale.h"
#include "numbers/WholeFigures.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace {

constexpr int kDecimalOffset = 20;
constexpr int kTextMargin = 2;
constexpr int kTodayMarkWidth = 3;

bool isAmountColumn(int column)
{
    return column == LedgerColumn::Debit || column == LedgerColumn::Credit || column == LedgerColumn::Balance;
}

// Dates count as figures because they must not be cut short, but they keep the left alignment and
// plain margin of a text.
bool isFigureColumn(int column)
{
    return column == LedgerColumn::Date || isAmountColumn(column);
}

} // namespace

LedgerDelegate::LedgerDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

// Only stores the choice: the caller has to have the view repainted for it to show.
void LedgerDelegate::setGridLines(bool horizontal, bool vertical)
{
    m_horizontal = horizontal;
    m_vertical = vertical;
}

// Takes the width of the separator and decimals away from the 20 pixels. If ",56" is 17 pixels
// wide, the margin is 3. An amount with no separator gets the full 20, so it ends where the others
// have their separator; decimals wider than 19 pixels still leave a margin of 1.
int LedgerDelegate::amountMargin(const QString &text, const QFontMetrics &metrics)
{
    const QString separator = routines::localeSeparators().decimal;
    const int position = separator.isEmpty() ? -1 : text.lastIndexOf(separator);
    const QString tail = position >= 0 ? text.mid(position) : QString();
    return std::max(1, kDecimalOffset - metrics.horizontalAdvance(tail));
}

int LedgerDelegate::cellWidthFor(int column, const QString &text, const QFont &font, const QWidget *) const
{
    // Zero means that a text column asks for no width of its own.
    if (!isFigureColumn(column))
        return 0;
    const int right = isAmountColumn(column) ? amountMargin(text, QFontMetrics(font)) : kTextMargin;
    // A 48 pixel amount whose decimals take 17 needs 2 + 48 + 3 = 53 pixels.
    return kTextMargin + WholeFigures::figureWidth(text, font) + right;
}

void LedgerDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // Kept before the option's text is cleared, since everything below measures and draws this
    // copy.
    const QString text = cell.text;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();

    // Background, selection and focus from the style; the text is ours, so
    // that the amounts can keep their decimal separators in line.
    cell.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

    painter->save();
    const bool selected = cell.state.testFlag(QStyle::State_Selected);
    const QPalette::ColorGroup group = cell.state.testFlag(QStyle::State_Active) ? QPalette::Active
                                                                                  : QPalette::Inactive;
    painter->setPen(cell.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(cell.font);
    const QFontMetrics metrics(cell.font);
    const int right = isAmountColumn(index.column()) ? amountMargin(text, metrics) : kTextMargin;
    const QRect textRect = cell.rect.adjusted(kTextMargin, 0, -right, 0);
    const Qt::Alignment alignment = (isAmountColumn(index.column()) ? Qt::AlignRight : Qt::AlignLeft)
                                    | Qt::AlignVCenter;
    if (isFigureColumn(index.column())) {
        // Short of room, the decimal separator leaves its place before the
        // type shrinks.
        const QRect room = cell.rect.adjusted(kTextMargin, 0, -1, 0);
        // In a 60 pixel cell, a 50 pixel amount without decimals has only 60 - 2 - 20 = 38 pixels
        // in textRect, so it takes room, which offers 57.
        const QRect area = metrics.horizontalAdvance(text) <= textRect.width() ? textRect : room;
        WholeFigures::drawWhole(painter, area, alignment, text);
    } else {
        painter->drawText(textRect, int(alignment), metrics.elidedText(text, Qt::ElideRight, textRect.width()));
    }

    if (m_horizontal || m_vertical) {
        painter->setPen(cell.palette.color(QPalette::Mid));
        if (m_horizontal)
            painter->drawLine(cell.rect.bottomLeft(), cell.rect.bottomRight());
        if (m_vertical)
            painter->drawLine(cell.rect.topRight(), cell.rect.bottomRight());
    }
    // QRect::right() is the last pixel inside the cell, hence the + 1: in a cell covering 0 to 99,
    // the bar covers 97 to 99.
    if (index.data(LedgerModel::TodayMarkRole).toBool())
        painter->fillRect(QRect(cell.rect.right() - kTodayMarkWidth + 1, cell.rect.top(), kTodayMarkWidth,
                                cell.rect.height()),
                          Qt::black);
    painter->restore();
}
