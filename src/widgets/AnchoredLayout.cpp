/*
 * Places widgets from rectangles drawn for one design size, moving or stretching each by the
 * difference between that size and the actual one. The designed rectangles are kept apart from the
 * placed ones, so each pass starts from them and repeated resizing adds up no drift.
 */
#include "widgets/AnchoredLayout.h"

#include <QWidget>

AnchoredLayout::AnchoredLayout(const QSize &designSize, QWidget *parent)
    : QLayout(parent), m_designSize(designSize)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    setSizeConstraint(QLayout::SetMinimumSize);
}

AnchoredLayout::~AnchoredLayout()
{
    // The layout owns its items; deleting a QWidgetItem leaves its widget alive.
    for (const Entry &entry : std::as_const(m_entries))
        delete entry.item;
}

void AnchoredLayout::addWidget(QWidget *widget, const QRect &designed, Edges edges)
{
    addChildWidget(widget);
    m_entries.append(Entry{new QWidgetItem(widget), designed, edges});
    invalidate();
}

void AnchoredLayout::setDesigned(QWidget *widget, const QRect &designed)
{
    for (Entry &entry : m_entries) {
        if (entry.item->widget() != widget || entry.designed == designed)
            continue;
        entry.designed = designed;
        // Once the layout has been given a geometry the change shows at once; before that, it
        // waits for the first pass.
        if (geometry().isValid())
            setGeometry(geometry());
        else
            invalidate();
    }
}

void AnchoredLayout::addItem(QLayoutItem *item)
{
    // Items added the ordinary way stay where they were designed.
    const QRect designed = item->widget() ? item->widget()->geometry() : item->geometry();
    m_entries.append(Entry{item, designed, Edges(Left | Top)});
}

// With a design 400 wide shown at 500, a rectangle at left 350, width 40, moves to 450 if held by
// Right alone, and widens to 140 if held by Left and Right. Without Right it stays put. A smaller
// size gives negative growth.
QRect AnchoredLayout::place(const QRect &designed, Edges edges, const QSize &designSize, const QSize &size)
{
    const int grownX = size.width() - designSize.width();
    const int grownY = size.height() - designSize.height();
    QRect placed = designed;
    if (edges.testFlag(Right)) {
        if (edges.testFlag(Left))
            placed.setWidth(designed.width() + grownX);
        else
            placed.moveLeft(designed.left() + grownX);
    }
    if (edges.testFlag(Bottom)) {
        if (edges.testFlag(Top))
            placed.setHeight(designed.height() + grownY);
        else
            placed.moveTop(designed.top() + grownY);
    }
    return placed;
}

void AnchoredLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    for (const Entry &entry : std::as_const(m_entries)) {
        const QRect placed = place(entry.designed, entry.edges, m_designSize, rect.size()).translated(rect.topLeft());
        // Straight to the widget: a layout item would bend the rectangle to
        // the widget's size hints.
        if (QWidget *widget = entry.item->widget())
            widget->setGeometry(placed);
        else
            entry.item->setGeometry(placed);
    }
}

QLayoutItem *AnchoredLayout::itemAt(int index) const
{
    // Qt walks a layout until it gets null, so an index past the end must answer that.
    return index >= 0 && index < m_entries.size() ? m_entries.at(index).item : nullptr;
}

QLayoutItem *AnchoredLayout::takeAt(int index)
{
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    // The caller now owns the item; the destructor no longer reaches it.
    return m_entries.takeAt(index).item;
}
