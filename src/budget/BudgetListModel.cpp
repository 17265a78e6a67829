/*
 * Serves the budget rows to a table view, with drawn text and stored text kept apart: DisplayRole
 * goes through ShownText, EditRole gives the cell as it is. Both data and headerData read through
 * cell, which answers an empty string for a position outside the list. The rows change through
 * setRows and setAmounts, which also notify the views.
 */
#include "budget/BudgetListModel.h"

#include "numbers/WholeFigures.h"
#include "texts/ShownText.h"
#include "texts/TextTable.h"

BudgetListModel::BudgetListModel(QObject *parent) : QAbstractTableModel(parent)
{
}

int BudgetListModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and a cell has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int BudgetListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BudgetListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return ShownText::of(cell(index.row(), index.column()));
    if (role == Qt::EditRole)
        return cell(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return int((index.column() == Category ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    return {};
}

QVariant BudgetListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A role beyond Qt's own, answered from the full text of every row in the column, not from the
    // part that ShownText draws.
    if (orientation == Qt::Horizontal && role == WholeFigures::WidestFigureRole) {
        WholeFigures::WidestText widest;
        for (int row = 0; row < rowCount(); ++row)
            widest.add(cell(row, section));
        return widest.text();
    }
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The titles are one tab-separated text; value gives an empty string for a section past the
    // last title.
    return mFenetre1::efentetebudget().split(u'\t').value(section);
}

void BudgetListModel::setRows(std::vector<BudgetLines::Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

QString BudgetListModel::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    const BudgetLines::Row &shown = m_rows[size_t(row)];
    switch (column) {
    case Category:
        return shown.category;
    case Monthly:
        return shown.monthly;
    case Yearly:
        return shown.yearly;
    default:
        return QString();
    }
}

void BudgetListModel::setAmounts(int row, const QString &monthly, const QString &yearly)
{
    if (row < 0 || row >= rowCount())
        return;
    BudgetLines::Row &shown = m_rows[size_t(row)];
    shown.monthly = monthly;
    shown.yearly = yearly;
    // One signal covers both cells, as Yearly directly follows Monthly.
    emit dataChanged(index(row, Monthly), index(row, Yearly));
}
