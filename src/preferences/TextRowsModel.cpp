/*
 * Holds rows of texts and presents them to Qt's views as a flat, read-only table; changes come
 * through the model's own methods. Each change of the rows is announced by the matching begin and
 * end calls, which keep the views' selections and persistent indexes in step. Rows are padded to
 * the number of headings as they enter, and setCell relies on that. A drag of several rows ends in
 * moveRowsBefore, which breaks it into single calls of moveRows.
 */
#include "preferences/TextRowsModel.h"

#include "texts/ShownText.h"

#include <algorithm>

TextRowsModel::TextRowsModel(const QStringList &headings, QObject *parent)
    : QAbstractTableModel(parent), m_headings(headings),
      m_alignments(headings.size(), Qt::AlignLeft | Qt::AlignVCenter)
{
}

int TextRowsModel::rowCount(const QModelIndex &parent) const
{
    // A table has no children: a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TextRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headings.size());
}

QVariant TextRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // Only the display goes through ShownText; cell() returns the text as held.
    if (role == Qt::DisplayRole)
        return ShownText::of(cell(index.row(), index.column()));
    if (role == Qt::TextAlignmentRole)
        return int(m_alignments.value(index.column()));
    return {};
}

QVariant TextRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_headings.value(section);
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags TextRowsModel::flags(const QModelIndex &index) const
{
    // Drops land between rows (the invalid parent), never onto a row.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

Qt::DropActions TextRowsModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

bool TextRowsModel::moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                             const QModelIndex &destinationParent, int destinationChild)
{
    if (sourceParent.isValid() || destinationParent.isValid() || count <= 0 || sourceRow < 0
        || sourceRow + count > m_rows.size() || destinationChild < 0 || destinationChild > m_rows.size())
        return false;
    // A block can't move into itself. With rows 2 to 4 (sourceRow 2, count 3), destinations 2 and
    // 5 change nothing and succeed, while 3 and 4 are refused. This comes before beginMoveRows,
    // which rejects them all.
    if (destinationChild >= sourceRow && destinationChild <= sourceRow + count)
        return destinationChild == sourceRow || destinationChild == sourceRow + count;
    if (!beginMoveRows(QModelIndex(), sourceRow, sourceRow + count - 1, QModelIndex(), destinationChild))
        return false;
    const QList<QStringList> moved = m_rows.mid(sourceRow, count);
    m_rows.remove(sourceRow, count);
    // The destination counts rows as they were before the removal. Moving rows 1 and 2 before row
    // 5 inserts at 3, since two rows above it have gone.
    const int insertAt = destinationChild > sourceRow ? destinationChild - count : destinationChild;
    for (int i = 0; i < count; ++i)
        m_rows.insert(insertAt + i, moved.at(i));
    endMoveRows();
    return true;
}

QString TextRowsModel::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return QString();
    return m_rows.at(row).value(column);
}

QStringList TextRowsModel::firstColumn() const
{
    QStringList texts;
    texts.reserve(m_rows.size());
    for (const QStringList &cells : m_rows)
        texts << cells.value(0);
    return texts;
}

QStringList TextRowsModel::completed(QStringList cells) const
{
    // Only fills up: cells beyond the last heading are kept, though no view shows them.
    while (cells.size() < m_headings.size())
        cells << QString();
    return cells;
}

void TextRowsModel::setRows(const QList<QStringList> &rows)
{
    // A reset makes the views drop their selection and invalidates persistent indexes, unlike the
    // row-by-row changes below.
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(rows.size());
    for (const QStringList &cells : rows)
        m_rows << completed(cells);
    endResetModel();
}

void TextRowsModel::appendRow(const QStringList &cells)
{
    const int at = int(m_rows.size());
    beginInsertRows(QModelIndex(), at, at);
    m_rows << completed(cells);
    endInsertRows();
}

void TextRowsModel::setCell(int row, int column, const QString &text)
{
    // The column is checked against the headings, which each row is at least as long as, so the
    // write below stays within the row.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_headings.size())
        return;
    m_rows[row][column] = text;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed);
}

void TextRowsModel::removeRowAt(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

void TextRowsModel::moveRowsBefore(QList<int> rows, int before)
{
    // Sorting gives the moved rows their present order; duplicates must go, or a row would be
    // listed twice in `wanted` and the places would no longer match.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int r) { return r < 0 || r >= m_rows.size(); }),
               rows.end());
    if (rows.isEmpty())
        return;
    before = std::clamp(before, 0, int(m_rows.size()));
    // The order wanted: the other rows above `before`, the moved ones, the
    // other rows from `before` on. It is reached by filling the places from
    // the top, each move bringing up a row from further down, so that the
    // views keep their selection on the rows themselves.
    QList<QPersistentModelIndex> wanted;
    for (int r = 0; r < before; ++r) {
        if (!rows.contains(r))
            wanted << QPersistentModelIndex(index(r, 0));
    }
    for (int r : rows)
        wanted << QPersistentModelIndex(index(r, 0));
    for (int r = before; r < m_rows.size(); ++r) {
        if (!rows.contains(r))
            wanted << QPersistentModelIndex(index(r, 0));
    }
    // Persistent indexes follow their rows through each move, so row() is the current place. With
    // A B C D E, moving rows 1 and 3 before 5 wants A C E B D: C goes from 2 to 1, then E from 4
    // to 2, and the rest already stand right. Places above `place` are filled, so `from` is never
    // smaller.
    for (int place = 0; place < wanted.size(); ++place) {
        const int from = wanted.at(place).row();
        if (from != place)
            moveRows(QModelIndex(), from, 1, QModelIndex(), place);
    }
}

void TextRowsModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    if (column < 0 || column >= m_alignments.size())
        return;
    m_alignments[column] = alignment;
    // Without rows there is no last index to name, and nothing to repaint.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, column), index(int(m_rows.size()) - 1, column), {Qt::TextAlignmentRole});
}
