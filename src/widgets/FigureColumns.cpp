/*
 * Lays out the columns of a list so that its figures show whole where there is room. A change of
 * the viewport's width calls apply at once, while changes in the model go through rowsChanged to a
 * queued refresh, which calls apply only if the needed widths differ from those last laid out.
 * Linked lists read each other's ownNeeds, so their figure columns are given the same needs.
 */
#include "widgets/FigureColumns.h"

#include "widgets/ColumnWidths.h"
#include "numbers/WholeFigures.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace {

// The text column keeps room for this many characters of the list's font.
constexpr int kKeptCharacters = 6;

} // namespace

// The view needs its model before this runs: the signals are connected here only, and a model set
// later would not be watched.
FigureColumns::FigureColumns(QTableView *view, std::function<QString()> widths, QList<int> figureColumns)
    : QObject(view), m_view(view), m_viewport(view->viewport()), m_widths(std::move(widths)),
      m_figureColumns(std::move(figureColumns))
{
    m_viewport->installEventFilter(this);
    // Columns take exactly the widths laid out, however narrow.
    m_view->horizontalHeader()->setMinimumSectionSize(0);
    QAbstractItemModel *model = m_view->model();
    if (!model)
        return;
    const auto changed = [this] { rowsChanged(); };
    connect(model, &QAbstractItemModel::modelReset, this, changed);
    connect(model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                // A change over columns 2 to 4 counts when column 3 is a figure column. One hit is
                // enough, as the refresh measures them all.
                for (const int column : std::as_const(m_figureColumns)) {
                    if (column >= topLeft.column() && column <= bottomRight.column()) {
                        rowsChanged();
                        return;
                    }
                }
            });
}

void FigureColumns::shareFiguresWith(FigureColumns *other)
{
    if (!other || other == this)
        return;
    // The link goes both ways but no further: a list linked to the other one does not count here
    // unless it is linked too.
    m_sharing.append(other);
    other->m_sharing.append(this);
}

QList<int> FigureColumns::ownNeeds() const
{
    const QAbstractItemModel *model = m_view->model();
    QList<int> needs(model ? model->columnCount() : 0, 0);
    for (const int column : m_figureColumns) {
        // Columns the model does not have are passed over, so the list of needs keeps one entry
        // per model column.
        if (column < 0 || column >= needs.size())
            continue;
        const QString widest = model->headerData(column, Qt::Horizontal, WholeFigures::WidestFigureRole).toString();
        if (widest.isEmpty())
            continue;
        QAbstractItemDelegate *delegate = m_view->itemDelegateForColumn(column);
        if (!delegate)
            delegate = m_view->itemDelegate();
        // The delegate may implement FigureCell beside its Qt base class, so only a run-time cast
        // finds it.
        if (const auto *cell = dynamic_cast<const FigureCell *>(delegate)) {
            needs[column] = cell->cellWidthFor(column, widest, m_view->font(), m_view);
        } else {
            // The style's own item keeps its text this far from both edges.
            const int margin = m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1;
            // With a metric of 2 the margin is 3, and a figure 50 pixels wide needs 56.
            needs[column] = WholeFigures::figureWidth(widest, m_view->font()) + 2 * margin;
        }
    }
    return needs;
}

QList<int> FigureColumns::neededWidths() const
{
    QList<int> needs = ownNeeds();
    for (const QPointer<FigureColumns> &other : m_sharing) {
        if (!other)
            continue;
        // ownNeeds and not neededWidths: two linked lists would otherwise call each other without
        // end.
        const QList<int> theirs = other->ownNeeds();
        for (int column = 0; column < needs.size() && column < theirs.size(); ++column)
            needs[column] = std::max(needs.at(column), theirs.at(column));
    }
    return needs;
}

void FigureColumns::apply()
{
    const QAbstractItemModel *model = m_view->model();
    if (!model)
        return;
    const int columns = model->columnCount();
    const QString text = m_widths();
    // A viewport without a width yet is replaced by the view's own width less its frame on both
    // sides.
    const int available = m_view->viewport()->width() > 0 ? m_view->viewport()->width()
                                                          : m_view->width() - 2 * m_view->frameWidth();
    QList<int> widths = ColumnWidths::compute(text, available, columns);
    for (const int column : std::as_const(m_keptHidden)) {
        if (column >= 0 && column < columns)
            widths[column] = 0;
    }
    const int kept = kKeptCharacters * m_view->fontMetrics().averageCharWidth();
    // Kept for refresh, which compares the next needs with these.
    m_laidOutNeeds = neededWidths();
    // The raw viewport width, not the fallback above, because eventFilter compares it with the
    // viewport's width.
    m_laidOutWidth = m_view->viewport()->width();
    widths = WholeFigures::widen(widths, m_laidOutNeeds, ColumnWidths::sharingColumns(text, columns), kept);

    // The header reports each resize while the loop runs, so the flag has to cover all of it.
    m_applying = true;
    QHeaderView *header = m_view->horizontalHeader();
    for (int column = 0; column < columns; ++column) {
        const bool hidden = widths.at(column) == 0;
        m_view->setColumnHidden(column, hidden);
        if (!hidden)
            header->resizeSection(column, widths.at(column));
    }
    m_applying = false;
}

void FigureColumns::rowsChanged()
{
    if (m_refreshQueued)
        return;
    // A change of many rows comes as several signals: one measure after them.
    m_refreshQueued = true;
    // Being queued on this object, the call is dropped if the object is destroyed first.
    QMetaObject::invokeMethod(this, &FigureColumns::refresh, Qt::QueuedConnection);
}

void FigureColumns::refresh()
{
    // Cleared before measuring, so that a later change can queue another refresh.
    m_refreshQueued = false;
    // With the same needs nothing is laid out, and widths the user dragged stay as they are.
    if (neededWidths() == m_laidOutNeeds)
        return;
    apply();
    for (const QPointer<FigureColumns> &other : std::as_const(m_sharing)) {
        // apply also records the other list's new needs, so a refresh queued there finds nothing
        // left to do.
        if (other)
            other->apply();
    }
}

// The recorded width starts at -1, so the first resize always lays out. The event is passed on and
// still reaches the viewport.
bool FigureColumns::eventFilter(QObject *watched, QEvent *event)
{
    // Only a change of width lays the columns out again: columns that the
    // user resized keep their widths while the list grows taller. The list
    // is not asked which widget is its viewport: it may be being destroyed.
    if (event->type() == QEvent::Resize && watched == m_viewport && m_viewport->width() != m_laidOutWidth)
        apply();
    return QObject::eventFilter(watched, event);
}
