#pragma once

#include "statistics/StatisticsComputation.h"

#include <QAbstractTableModel>
#include <QString>

#include <array>
#include <vector>

// One result list of the statistics window (categories, types or
// descriptions): four columns over the rows of a computation, amounts in
// display form with zero as empty text, counts as plain digits with zero as
// empty text. The three lists are this one model in one of two layouts.
//
// A press on a column header sorts the rows: the first two number columns
// as numbers, the name and the last column as text (letter case ignored).
// Equal keys keep their order. Every column keeps its own direction, and a
// second press on the column sorted on reverses it. Stripes belong to row
// positions, so they stay where they are when the rows move.
class StatResultModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class Layout {
        Category, // name, real debit, real credit, budgeted debit
        Counted,  // name, number of operations, debit, credit
    };
    static constexpr int kColumns = 4;

    explicit StatResultModel(Layout layout, QObject *parent = nullptr);

    Layout layout() const { return m_layout; }
    // The widths of the columns, as one text (see ColumnWidths): the name
    // takes what the number columns leave.
    QString columnWidths() const;

    // Replaces every row (one reset); the rows are in computation order
    // until the next header press.
    void setRows(std::vector<Statistics::ResultRow> rows);
    void clear();
    const std::vector<Statistics::ResultRow> &rows() const { return m_rows; }

    // The text shown in a cell; empty text outside the list.
    QString cell(int row, int column) const;

    // Column titles: the fields of one TAB-separated text, from the left;
    // fields beyond the fourth head no column.
    void setHeaderText(const QString &text);
    QString headerText() const { return m_headerText; }

    // The press on a column header.
    void sortByColumn(int column);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder columnDirection(int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    // DisplayRole: the part of the cell text that is drawn (ShownText);
    // EditRole: the cell text. BackgroundRole: even rows (from 0) in the
    // settings' tint of alternate rows, odd rows white. TextAlignmentRole:
    // numbers and amounts to the right.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // DisplayRole: the titles. WholeFigures::WidestFigureRole: the widest
    // text of a number column.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    // The number a cell of a number column shows.
    routines::WideCents columnNumber(const Statistics::ResultRow &row, int column) const;
    // The number a column sorts on, for the two columns that sort as numbers.
    routines::WideCents numberKey(const Statistics::ResultRow &row, int column) const;

    Layout m_layout;
    std::vector<Statistics::ResultRow> m_rows;
    QString m_headerText;
    QStringList m_titles;
    int m_sortColumn = -1;
    std::array<Qt::SortOrder, kColumns> m_directions;
};
