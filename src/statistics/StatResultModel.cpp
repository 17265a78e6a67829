/*
 * Holds the rows of one result list and serves them to a table view. setRows replaces the rows and
 * forgets which column was sorted, while sortByColumn reorders them in place and keeps the
 * selection on its rows. Drawing and text sorting both go through cell(), where the layout decides
 * which field a column shows. The number functions repeat that choice of fields, so a change to
 * the columns must be made in all of them.
 */
#include "statistics/StatResultModel.h"

#include "numbers/Amounts.h"
#include "numbers/WholeFigures.h"
#include "settings/SettingsStore.h"
#include "texts/ShownText.h"
#include "texts/TextCompare.h"

#include <QColor>

#include <algorithm>
#include <numeric>

using Statistics::ResultRow;

StatResultModel::StatResultModel(Layout layout, QObject *parent) : QAbstractTableModel(parent), m_layout(layout)
{
    m_directions.fill(Qt::AscendingOrder);
}

void StatResultModel::setRows(std::vector<ResultRow> rows)
{
    beginResetModel();
    // The sorted column is reset between the begin and end signals, so a view that reads the model
    // after the reset finds both in step.
    m_rows = std::move(rows);
    // The rows come in computation order: no column is sorted on any more
    // (each keeps its direction).
    m_sortColumn = -1;
    endResetModel();
}

void StatResultModel::clear()
{
    setRows({});
}

QString StatResultModel::columnWidths() const
{
    return m_layout == Layout::Category ? QStringLiteral("1*,15%,15%,15%") : QStringLiteral("1*,10%,15%, 15%");
}

// The full text of a cell, before ShownText shortens it for drawing. In the Counted layout the
// amounts stand one column further right, after the count.
QString StatResultModel::cell(int row, int column) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return QString();
    const ResultRow &r = m_rows[size_t(row)];
    const auto amount = [](routines::WideCents cents) { return routines::formatCents(cents, true); };
    switch (column) {
    case 0:
        return r.name;
    case 1:
        if (m_layout == Layout::Category)
            return amount(r.debitCents);
        return r.count == 0 ? QString() : QString::number(r.count);
    case 2:
        return amount(m_layout == Layout::Category ? r.creditCents : r.debitCents);
    case 3:
        return amount(m_layout == Layout::Category ? r.budgetCents : r.creditCents);
    default:
        return QString();
    }
}

void StatResultModel::setHeaderText(const QString &text)
{
    m_headerText = text;
    m_titles = text.split(u'\t');
    // Views keep the old titles until told, hence the signal for all four sections.
    emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
}

Qt::SortOrder StatResultModel::columnDirection(int column) const
{
    return column >= 0 && column < kColumns ? m_directions[size_t(column)] : Qt::AscendingOrder;
}

// Covers all three number columns, unlike numberKey, because the widest figure is also wanted for
// the last one.
routines::WideCents StatResultModel::columnNumber(const ResultRow &row, int column) const
{
    switch (column) {
    case 1:
        return m_layout == Layout::Category ? row.debitCents : routines::WideCents(row.count);
    case 2:
        return m_layout == Layout::Category ? row.creditCents : row.debitCents;
    case 3:
        return m_layout == Layout::Category ? row.budgetCents : row.creditCents;
    default:
        return 0;
    }
}

// Meant for columns 1 and 2 only: another column would get the key of column 2. sortByColumn keeps
// to this.
routines::WideCents StatResultModel::numberKey(const ResultRow &row, int column) const
{
    if (m_layout == Layout::Category)
        return column == 1 ? row.debitCents : row.creditCents;
    return column == 1 ? routines::WideCents(row.count) : row.debitCents;
}

void StatResultModel::sortByColumn(int column)
{
    if (column < 0 || column >= kColumns)
        return;
    // A reference, so the reversal below is remembered for the column. Press column 1 twice and it
    // is descending; press column 2, then column 1 again, and column 1 is still descending, as
    // only a repeated press reverses it.
    Qt::SortOrder &direction = m_directions[size_t(column)];
    if (column == m_sortColumn)
        direction = direction == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_sortColumn = column;

    // Keys computed once; a strict order and a stable sort, so that rows
    // with equal keys keep their order.
    std::vector<int> order(m_rows.size());
    // order[i] is the present row that will stand at position i. Only these numbers are sorted;
    // the rows move once, afterwards.
    std::iota(order.begin(), order.end(), 0);
    const bool descending = direction == Qt::DescendingOrder;
    if (column == 1 || column == 2) {
        std::vector<routines::WideCents> keys(m_rows.size());
        for (size_t i = 0; i < m_rows.size(); ++i)
            keys[i] = numberKey(m_rows[i], column);
        // Descending swaps the operands instead of negating the result. A negated comparison would
        // call equal keys smaller than each other, which std::stable_sort does not allow.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return descending ? keys[size_t(b)] < keys[size_t(a)] : keys[size_t(a)] < keys[size_t(b)];
        });
    } else {
        // The name and the last column sort on their cell text, so an amount in column 3 is
        // compared as text there.
        std::vector<QString> keys(m_rows.size());
        for (size_t i = 0; i < m_rows.size(); ++i)
            keys[i] = cell(int(i), column);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int compared = routines::compareText(keys[size_t(a)], keys[size_t(b)]);
            return descending ? compared > 0 : compared < 0;
        });
    }

    // Sent before any row moves, so that views can save what they hold by the old positions. The
    // persistent indexes are listed after it, which takes in those that views create in answer to
    // it.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<ResultRow> sorted;
    sorted.reserve(m_rows.size());
    std::vector<int> newRowOf(m_rows.size());
    // newRowOf is the inverse of order: with order {2, 0, 1}, old row 0 goes to 1, old row 1 to 2
    // and old row 2 to 0, giving {1, 2, 0}.
    for (size_t i = 0; i < order.size(); ++i) {
        sorted.push_back(std::move(m_rows[size_t(order[i])]));
        newRowOf[size_t(order[i])] = int(i);
    }
    m_rows = std::move(sorted);
    // The selection follows its rows.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after.append(index.isValid() ? createIndex(newRowOf[size_t(index.row())], index.column()) : index);
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int StatResultModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int StatResultModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant StatResultModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return ShownText::of(cell(index.row(), index.column()));
    case Qt::EditRole:
        return cell(index.row(), index.column());
    case Qt::BackgroundRole:
        return index.row() % 2 == 0 ? routines::gColorPaires : QColor(Qt::white);
    case Qt::TextAlignmentRole:
        if (index.column() == 0)
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QVariant StatResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == WholeFigures::WidestFigureRole) {
        // Column 0 holds names, so it has no widest figure.
        if (section < 1 || section >= kColumns)
            return QVariant();
        return WholeFigures::widestByNumber(
            rowCount(), [&](int row) { return columnNumber(m_rows[size_t(row)], section); },
            [&](int row) { return cell(row, section); });
    }
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // value() gives an empty title when the header text had fewer fields than there are columns.
    return m_titles.value(section);
}

Qt::ItemFlags StatResultModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
