/*
 * Keeps a list of automatic operations as rows of text cells, all as wide as the column count
 * fixed at construction, each row with an identity that stays with it when it is edited or moved.
 * Texts from callers pass through makeRow for new rows or setCell for edits, and both take out
 * line breaks. Row numbers shift with every insertion, removal or move, so code that must find a
 * row again keeps its identity and asks rowOfId. Changes are announced through the Qt model
 * signals so that attached views follow.
 */
#include "ledger/AutoOperationModel.h"

#include "ledger/RowIds.h"
#include "texts/ShownText.h"
#include "texts/StoredTexts.h"

#include <algorithm>

AutoOperationModel::AutoOperationModel(int columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::max(columns, 1))
{
}

int AutoOperationModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int AutoOperationModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant AutoOperationModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= m_columns)
        return QVariant();
    // The list draws the part of a text that is ever shown; the commands
    // and the document read the cells.
    if (role == Qt::DisplayRole)
        return ShownText::of(cell(index.row(), index.column()));
    if (role == Qt::EditRole)
        return cell(index.row(), index.column());
    if (role == RowIdRole)
        return QVariant::fromValue(m_rows[size_t(index.row())].id);
    return QVariant();
}

bool AutoOperationModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount())
        return false;
    setCell(index.row(), index.column(), value.toString());
    return true;
}

Qt::ItemFlags AutoOperationModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QString AutoOperationModel::cell(int row, int column) const
{
    // Out-of-range positions read as empty text, so recordOfRow and the ledger writing can ask for
    // a fixed column without checking the list's width.
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_columns)
        return QString();
    return m_rows[size_t(row)].cells.at(column);
}

void AutoOperationModel::setCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_columns)
        return;
    m_rows[size_t(row)].cells[column] = routines::withoutLineBreaks(text);
    emit dataChanged(index(row, column), index(row, column));
}

QStringList AutoOperationModel::rowCells(int row) const
{
    // A row that does not exist still gives one empty text per column, so the result can be
    // indexed like a real row.
    if (row < 0 || row >= rowCount())
        return QStringList(m_columns);
    return m_rows[size_t(row)].cells;
}

QList<QStringList> AutoOperationModel::rows() const
{
    QList<QStringList> result;
    result.reserve(rowCount());
    for (const Row &row : m_rows)
        result.append(row.cells);
    return result;
}

quint64 AutoOperationModel::rowId(int row) const
{
    // 0 stands for "no row": rowOfId never finds it and makeRow takes it as a request for a new
    // identity.
    return row >= 0 && row < rowCount() ? m_rows[size_t(row)].id : 0;
}

int AutoOperationModel::rowOfId(quint64 id) const
{
    if (id == 0)
        return -1;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].id == id)
            return int(i);
    }
    return -1;
}

AutoOperationModel::Row AutoOperationModel::makeRow(const QStringList &cells, quint64 id) const
{
    Row row;
    // A caller's nonzero identity is kept without checking that it is unique in the list; rowOfId
    // would return the first match.
    row.id = id != 0 ? id : RowIds::next();
    row.cells.reserve(m_columns);
    // Pads short input and drops surplus texts: with 9 columns, 7 texts gain two empty cells.
    // cell() relies on this full width when it indexes the row.
    for (int column = 0; column < m_columns; ++column)
        row.cells.append(column < cells.size() ? routines::withoutLineBreaks(cells.at(column)) : QString());
    return row;
}

quint64 AutoOperationModel::appendRow(const QStringList &cells)
{
    return insertRowAt(rowCount(), cells);
}

quint64 AutoOperationModel::insertRowAt(int index, const QStringList &cells, quint64 id)
{
    index = std::clamp(index, 0, rowCount());
    Row row = makeRow(cells, id);
    // Read before the row is moved into the vector.
    const quint64 given = row.id;
    beginInsertRows(QModelIndex(), index, index);
    m_rows.insert(m_rows.begin() + index, std::move(row));
    endInsertRows();
    return given;
}

void AutoOperationModel::removeRowAt(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

bool AutoOperationModel::moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                                  const QModelIndex &destinationParent, int destination)
{
    const int rows = rowCount();
    // The destination is counted before the rows are taken out. One from sourceRow to sourceRow +
    // count would leave the order as it is, and beginMoveRows does not accept it, so it is refused
    // here first.
    if (sourceParent.isValid() || destinationParent.isValid() || count < 1 || sourceRow < 0
        || sourceRow + count > rows || destination < 0 || destination > rows
        || (destination >= sourceRow && destination <= sourceRow + count))
        return false;
    beginMoveRows(QModelIndex(), sourceRow, sourceRow + count - 1, QModelIndex(), destination);
    const auto first = m_rows.begin() + sourceRow;
    const auto last = first + count;
    // Rotating moves whole rows, identities included. With A B C D, moving row 0 to destination 3
    // gives B C A D; moving row 3 to destination 1 gives A D B C.
    if (destination < sourceRow)
        std::rotate(m_rows.begin() + destination, first, last);
    else
        std::rotate(first, last, m_rows.begin() + destination);
    endMoveRows();
    return true;
}

void AutoOperationModel::clear()
{
    if (m_rows.empty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void AutoOperationModel::setRows(const QList<QStringList> &rows)
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(size_t(rows.size()));
    // Passing 0 gives every row a new identity, even where its texts are unchanged, so identities
    // noted before the call should not be used afterwards.
    for (const QStringList &cells : rows)
        m_rows.push_back(makeRow(cells, 0));
    endResetModel();
}

void AutoOperationModel::assign(const AutoOperationModel &other)
{
    // Without this, clearing m_rows would empty the source before it is copied.
    if (&other == this)
        return;
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(other.m_rows.size());
    for (const Row &source : other.m_rows) {
        Row row;
        // Unlike setRows, the copy keeps the identities, so a row can be matched between the two
        // lists with rowOfId. The cells are fitted to this list's own column count.
        row.id = source.id;
        for (int column = 0; column < m_columns; ++column)
            row.cells.append(column < source.cells.size() ? source.cells.at(column) : QString());
        m_rows.push_back(std::move(row));
    }
    endResetModel();
}

bool AutoOperationModel::hasSameCells(const AutoOperationModel &other) const
{
    if (other.m_rows.size() != m_rows.size())
        return false;
    // Compares texts in row order and ignores identities: the same rows in another order count as
    // different, and two empty lists as equal.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].cells != other.m_rows[i].cells)
            return false;
    }
    return true;
}

oLigne recordOfRow(const AutoOperationModel &list, int row)
{
    oLigne ligne;
    ligne.pointage = list.cell(row, 0);
    // Only the first two characters of the day cell are taken, so "15/03" gives "15". Month and
    // year are not filled from the list; the ledger writing sets them for the period it writes.
    ligne.jour = list.cell(row, 1).left(2);
    ligne.nature = list.cell(row, 2);
    ligne.description = list.cell(row, 3);
    ligne.code = list.cell(row, 4);
    ligne.debit = list.cell(row, 5);
    ligne.credit = list.cell(row, 6);
    return ligne;
}
