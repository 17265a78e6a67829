#include "automatic/MonthlyListModel.h"

#include "automatic/MonthlyList.h"
#include "foundations/TextTable.h"

MonthlyListModel::MonthlyListModel(bool withHeader, QObject *parent)
    : AutoOperationModel(kMonthlyColumns, parent), m_withHeader(withHeader)
{
}

QVariant MonthlyListModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::TextAlignmentRole && index.isValid()) {
        const int column = index.column();
        if (column == MonthlyList::Debit || column == MonthlyList::Credit)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    }
    return AutoOperationModel::data(index, role);
}

QVariant MonthlyListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!m_withHeader || orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::DisplayRole)
        return mDialogs::efenteteOpAutoMois().split(u'\t').value(section);
    return QVariant();
}
