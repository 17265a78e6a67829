#pragma once

#include "ledger/AutoOperationModel.h"
#include "texts/oLigne.h"

#include <QList>
#include <QStringList>

#include <algorithm>

// The two kinds of lists of automatic operations of an account.
enum class AutoKind { Monthly, Yearly };

// Where an operation went in a list: its 0-based row and its identity.
struct PlacedRow
{
    int row = -1;
    quint64 id = 0;
};

// The 1-based place of a new row of that key in a list whose rows give
// their keys through keyOf(0-based row): a search by halves over the rows as
// they stand, which stops at the first row it probes with the same key and
// puts the new row in front of it. Always a real place, from 1 to the row
// count plus 1, also for a key of 0, which stops the search before any
// probe.
template <typename KeyOf>
int placeByKey(int count, qint64 key, KeyOf keyOf)
{
    int low = 1;
    int high = count;
    int middle = 0;
    qint64 found = 0;
    while (key != found && low <= high) {
        middle = (low + high) / 2;
        found = keyOf(middle - 1);
        if (key < found)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return std::clamp(key > found ? middle + 1 : middle, 1, count + 1);
}

// A list of automatic operations as a window shows it: the account's cells
// under column titles of the settings' language, some columns aligned
// right or centred, some in bold. A list that the user may reorder lets
// its rows be dragged; a drop moves the row, identity and all.
class AutoListModel : public AutoOperationModel
{
    Q_OBJECT

public:
    struct Look
    {
        QStringList titles; // none: no header
        QList<int> rightAligned;
        QList<int> centred;
        QList<int> bold;
        bool reorderable = false;
    };

    AutoListModel(int columns, Look look, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Dragging rows: a drag carries the identities of its rows; a drop
    // before a row (or past the last one) moves the first of them there.
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

private:
    Look m_look;
};
