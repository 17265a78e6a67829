/*
 * Shows text rows in a table and lets the user reorder them by dragging within the same list. The
 * rows belong to the model passed in, which also carries out the moves. A drop only works out a
 * target row, then moves whatever is selected at that moment; the dragged data is not read back.
 */
#include "preferences-windows/ReorderableList.h"

#include "preferences/TextRowsModel.h"

#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>

#include <algorithm>

ReorderableList::ReorderableList(TextRowsModel *rows, QWidget *parent) : QTableView(parent), m_rows(rows)
{
    setModel(rows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setShowGrid(false);
    setWordWrap(false);
    setSortingEnabled(false);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropOverwriteMode(false);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
}

QList<int> ReorderableList::selectedRowNumbers() const
{
    QList<int> numbers;
    if (!selectionModel())
        return numbers;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        numbers << index.row();
    // The selection model promises no order, so the numbers are sorted from top to bottom.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Gives the topmost selected row, or -1 when none is: with rows 5 and 2 selected, it gives 2.
int ReorderableList::selectedRow() const
{
    const QList<int> numbers = selectedRowNumbers();
    return numbers.isEmpty() ? -1 : numbers.first();
}

void ReorderableList::moveSelectedRowsBefore(int before)
{
    m_rows->moveRowsBefore(selectedRowNumbers(), before);
}

void ReorderableList::startDrag(Qt::DropActions supportedActions)
{
    const QModelIndexList dragged = selectionModel()->selectedRows();
    if (dragged.isEmpty() || !(supportedActions & Qt::MoveAction))
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(m_rows->mimeData(dragged));
    // The drop has already put the rows in their new places: nothing is
    // removed here, whatever the drag reports.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

void ReorderableList::dropEvent(QDropEvent *event)
{
    // The drop moves this view's own selection, so a drag from elsewhere has no rows to offer
    // here.
    if (event->source() != this) {
        event->ignore();
        return;
    }
    const QModelIndex under = indexAt(event->position().toPoint());
    // Row count stands for the end, kept when the drop lands below the last row.
    int before = m_rows->rowCount();
    switch (dropIndicatorPosition()) {
    case QAbstractItemView::AboveItem:
        before = under.row();
        break;
    case QAbstractItemView::BelowItem:
        // Below row 2 means before row 3.
        before = under.row() + 1;
        break;
    case QAbstractItemView::OnItem:
        before = under.isValid() ? under.row() : before;
        break;
    case QAbstractItemView::OnViewport:
        break;
    }
    moveSelectedRowsBefore(before);
    event->setDropAction(Qt::MoveAction);
    event->accept();
    // The base class handler is not called, so its closing steps are done here.
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
}
