#pragma once

#include "account/AutoOperationModel.h"

// The monthly list as the window shows it: the account's cells, with the
// column titles of the settings' language and the amounts aligned right.
class MonthlyListModel : public AutoOperationModel
{
    Q_OBJECT

public:
    // withHeader false for the total row beneath the list, which has none.
    explicit MonthlyListModel(bool withHeader, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    bool m_withHeader;
};
