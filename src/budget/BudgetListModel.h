#pragma once

#include "budget/BudgetLines.h"

#include <QAbstractTableModel>

#include <vector>

// The budget window's category list: one row per category with its monthly
// and yearly amounts. A working copy: the account's budget lines change only
// when the window writes the rows back.
class BudgetListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Category = 0, Monthly = 1, Yearly = 2, ColumnCount = 3 };

    explicit BudgetListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The three titles of the budget list's header.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Replaces every row (one reset).
    void setRows(std::vector<BudgetLines::Row> rows);
    const std::vector<BudgetLines::Row> &rows() const { return m_rows; }
    // Text of a cell; empty outside the list.
    QString cell(int row, int column) const;
    // Sets both amounts of a row; nothing outside the list.
    void setAmounts(int row, const QString &monthly, const QString &yearly);

private:
    std::vector<BudgetLines::Row> m_rows;
};
