/*
 * Adds to the plain operation model the look of a list and the dragging of its rows, both settled
 * by the Look given at construction. Other cell data still comes from AutoOperationModel. A drag
 * carries row identities rather than row numbers or contents: mimeData writes them, and
 * dropMimeData finds the row again by its identity and passes the move to moveRows. A list that is
 * not reorderable offers no drag action and refuses drops.
 */
#include "automatic/AutoListModel.h"

#include "numbers/WholeFigures.h"

#include <QDataStream>
#include <QFont>
#include <QIODevice>
#include <QMimeData>

namespace {

const QString kRowsType = QStringLiteral("application/x-tallivor-automatic-rows");

} // namespace

AutoListModel::AutoListModel(int columns, Look look, QObject *parent)
    : AutoOperationModel(columns, parent), m_look(std::move(look))
{
}

QVariant AutoListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int column = index.column();
    if (role == Qt::TextAlignmentRole) {
        Qt::Alignment horizontal = Qt::AlignLeft;
        // A column listed both as right-aligned and as centred is drawn right-aligned.
        if (m_look.rightAligned.contains(column))
            horizontal = Qt::AlignRight;
        else if (m_look.centred.contains(column))
            horizontal = Qt::AlignHCenter;
        return QVariant::fromValue(horizontal | Qt::AlignVCenter);
    }
    if (role == Qt::FontRole) {
        if (!m_look.bold.contains(column))
            return QVariant();
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return AutoOperationModel::data(index, role);
}

QVariant AutoListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Answered before the test on titles, so that a list without titles can still have its columns
    // measured.
    if (orientation == Qt::Horizontal && role == WholeFigures::WidestFigureRole) {
        // A list of automatic operations is short: its texts are read.
        WholeFigures::WidestText widest;
        for (int row = 0; row < rowCount(); ++row)
            widest.add(cell(row, section));
        return widest.text();
    }
    if (m_look.titles.isEmpty() || orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_look.titles.value(section);
    if (role == Qt::TextAlignmentRole && m_look.centred.contains(section))
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return QVariant();
}

Qt::ItemFlags AutoListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = AutoOperationModel::flags(index);
    if (!m_look.reorderable)
        return result;
    // Rows are dragged; a drop lands between rows, never on one.
    return index.isValid() ? result | Qt::ItemIsDragEnabled : Qt::ItemIsDropEnabled;
}

Qt::DropActions AutoListModel::supportedDragActions() const
{
    return m_look.reorderable ? Qt::MoveAction : Qt::IgnoreAction;
}

Qt::DropActions AutoListModel::supportedDropActions() const
{
    return supportedDragActions();
}

QStringList AutoListModel::mimeTypes() const
{
    return {kRowsType};
}

QMimeData *AutoListModel::mimeData(const QModelIndexList &indexes) const
{
    QList<quint64> ids;
    // A selected row gives one index per selected column, so each identity is taken once; rows of
    // identity 0 are left out, as a drop could not tell them apart.
    for (const QModelIndex &index : indexes) {
        const quint64 id = rowId(index.row());
        if (id != 0 && !ids.contains(id))
            ids.append(id);
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << ids;
    auto *data = new QMimeData;
    data->setData(kRowsType, bytes);
    return data;
}

bool AutoListModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int /*column*/,
                                 const QModelIndex &parent)
{
    if (!m_look.reorderable || action != Qt::MoveAction || !data || !data->hasFormat(kRowsType))
        return false;
    QList<quint64> ids;
    QDataStream in(data->data(kRowsType));
    in >> ids;
    // Only the first identity carried is moved, even when the drag held several.
    const int source = ids.isEmpty() ? -1 : rowOfId(ids.first());
    if (source < 0)
        return false;
    int destination = row;
    if (destination < 0)
        destination = parent.isValid() ? parent.row() : rowCount();
    // A row put back where it stood moves nothing and is no change.
    if (destination == source || destination == source + 1)
        return false;
    // The destination is counted before the row is taken out: with rows 0 to 3, row 1 dropped at 4
    // ends as row 3, while 1 or 2 would leave it in place.
    return moveRows(QModelIndex(), source, 1, QModelIndex(), destination);
}
