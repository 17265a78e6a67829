#pragma once

#include "budget/StatDetail.h"

#include <QAbstractTableModel>
#include <QColor>

#include <array>
#include <vector>

// The rows of the statistics detail list: the operations, the separator and
// the Total row (see StatDetail), sorted when the user presses a column
// header. Each column keeps its own direction, which a second press on the
// column sorted on reverses.
class DetailModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit DetailModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    // DisplayRole: the part of the cell text that is drawn (ShownText);
    // EditRole: the cell text. BackgroundRole: the row's colour from the
    // settings (see background). TextAlignmentRole: amounts to the right.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The titles of the detail header, one per column.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Replaces every row (one reset); no column is sorted on any more, each
    // keeps its direction.
    void setRows(std::vector<StatDetail::Row> rows);
    const std::vector<StatDetail::Row> &rows() const { return m_rows; }
    QString cell(int row, int column) const;

    // A press on a column header: sorts on that column in its direction, a
    // second press on the column already sorted on first reversing it. An
    // ascending date order recomputes the accumulation from the top; any
    // other order moves the accumulation cells with their rows. Returns the
    // direction sorted in.
    Qt::SortOrder headerPressed(int column);
    // Column sorted on, -1 before any press.
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder direction(int column) const;

    // Recomputes the Accumulation column in the current order.
    void CalCumul();

    // The colour of a row's cells in the list: white, the debit tint for a
    // row with a debit and no credit, the credit tint for one with a credit
    // and no debit, then the stripe on the first, third, fifth... row
    // (index 0, 2, 4...).
    static QColor background(const StatDetail::Row &row, int index);

private:
    std::vector<StatDetail::Row> m_rows;
    std::array<Qt::SortOrder, StatDetail::ColumnCount> m_directions;
    int m_sortColumn = -1;
};
