/*
 * Holds the statistics detail rows in the order shown and rearranges them when a header is
 * pressed. StatDetail supplies the sort order and the running accumulation; the model applies that
 * order to m_rows, remembers a direction per column and moves the views' persistent indexes along.
 * Since the rows themselves are moved, rows(), cell and the row colours all follow the current
 * sort.
 */
#include "budget/DetailModel.h"

#include "ledger/LedgerColours.h"
#include "numbers/WholeFigures.h"
#include "settings/SettingsStore.h"
#include "texts/ShownText.h"
#include "texts/TextTable.h"

#include <QStringList>

DetailModel::DetailModel(QObject *parent) : QAbstractTableModel(parent)
{
    m_directions.fill(Qt::AscendingOrder);
}

int DetailModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DetailModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : StatDetail::ColumnCount;
}

QVariant DetailModel::data(const QModelIndex &index, int role) const
{
    // m_rows is indexed directly below, so an index past the end of the list has to be stopped
    // here.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= StatDetail::ColumnCount)
        return {};
    const StatDetail::Row &row = m_rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return ShownText::of(row.text(index.column()));
    case Qt::EditRole:
        return row.text(index.column());
    case Qt::BackgroundRole:
        return background(row, index.row());
    case Qt::TextAlignmentRole:
        if (index.column() >= StatDetail::Debit)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant DetailModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == WholeFigures::WidestFigureRole) {
        if (section == StatDetail::Accumulation) {
            // Kept as numbers, written out only when shown.
            return WholeFigures::widestByNumber(
                rowCount(),
                [&](int row) {
                    const StatDetail::Row &r = m_rows[size_t(row)];
                    return r.marker ? 0 : r.accumulationCents;
                },
                [&](int row) { return cell(row, section); });
        }
        // cells is indexed directly below, so only the columns before Accumulation may pass.
        if (section < 0 || section >= StatDetail::Accumulation)
            return QVariant();
        WholeFigures::WidestText widest;
        for (const StatDetail::Row &r : m_rows)
            widest.add(r.cells[size_t(section)]);
        return widest.text();
    }
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return mDialogs::efenteteDetailStat().split(u'\t').value(section);
}

void DetailModel::setRows(std::vector<StatDetail::Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // With no column sorted on, the next press on any header sorts in that column's kept direction
    // instead of reversing it.
    m_sortColumn = -1;
    endResetModel();
}

QString DetailModel::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= StatDetail::ColumnCount)
        return QString();
    return m_rows[size_t(row)].text(column);
}

Qt::SortOrder DetailModel::direction(int column) const
{
    if (column < 0 || column >= StatDetail::ColumnCount)
        return Qt::AscendingOrder;
    return m_directions[size_t(column)];
}

Qt::SortOrder DetailModel::headerPressed(int column)
{
    if (column < 0 || column >= StatDetail::ColumnCount)
        return Qt::AscendingOrder;
    Qt::SortOrder &order = m_directions[size_t(column)];
    // Pressing Date twice on a new model sorts ascending, then descending. After a press on
    // another column, a return to Date is still descending, since only a press on the current sort
    // column reverses.
    if (column == m_sortColumn)
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_sortColumn = column;
    const std::vector<int> sorted = StatDetail::sortedOrder(m_rows, column, order == Qt::AscendingOrder);
    // Views may save their selection as persistent indexes on this signal, so it must go out
    // before the rows move and before those indexes are listed.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRowOf(sorted.size());
    std::vector<StatDetail::Row> rows;
    rows.reserve(m_rows.size());
    for (size_t place = 0; place < sorted.size(); ++place) {
        // sorted gives the old row for each new place; this builds the inverse. With sorted = {2,
        // 0, 1}, newRowOf becomes {1, 2, 0}: old row 0 now stands at row 1.
        newRowOf[size_t(sorted[place])] = int(place);
        rows.push_back(std::move(m_rows[size_t(sorted[place])]));
    }
    m_rows = std::move(rows);
    if (column == StatDetail::Date && order == Qt::AscendingOrder)
        StatDetail::accumulate(m_rows);
    // The selection follows its rows.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &old : before)
        after.append(index(newRowOf[size_t(old.row())], old.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    return order;
}

void DetailModel::CalCumul()
{
    StatDetail::accumulate(m_rows);
    // Without rows the last index would be row -1, so nothing is announced.
    if (!m_rows.empty())
        emit dataChanged(index(0, StatDetail::Accumulation), index(rowCount() - 1, StatDetail::Accumulation));
}

QColor DetailModel::background(const StatDetail::Row &row, int index)
{
    QColor colour(255, 255, 255);
    if (row.debitCents != 0 && row.creditCents == 0)
        colour = routines::gColorDebit;
    else if (row.debitCents == 0 && row.creditCents != 0)
        colour = routines::gColorCredit;
    // The stripe depends on the place in the list, not on the row's content, so it stays regular
    // after a sort.
    if (index % 2 == 0)
        colour = LedgerColours::tint(colour, routines::gColorPaires);
    return colour;
}
