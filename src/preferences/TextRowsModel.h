#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// The rows of one of the preferences dialog's lists (types, categories,
// preset descriptions): a fixed number of text columns under their headings.
// The rows are the dialog's working copy of a setting, in the order the user
// gave them, which is the order they are stored in.
class TextRowsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    TextRowsModel(const QStringList &headings, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDropActions() const override;

    // Rows are moved by the list itself when the user drags them; the
    // model only has to allow the drop between its rows.
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count, const QModelIndex &destinationParent,
                  int destinationChild) override;

    // Cells outside the rows read as empty text; a row shorter than the
    // columns is completed with empty cells.
    QString cell(int row, int column) const;
    QStringList row(int row) const { return m_rows.value(row); }
    // Column 0 of every row, in order.
    QStringList firstColumn() const;

    void setRows(const QList<QStringList> &rows);
    void appendRow(const QStringList &cells);
    void setCell(int row, int column, const QString &text);
    // Rows outside the list are ignored.
    void removeRowAt(int row);
    // Moves the rows given (in any order, each once) so that they stand
    // together, in their present order, before the row that is now at
    // `before` (the row count: at the end).
    void moveRowsBefore(QList<int> rows, int before);

    // The alignment of a column's cells (left by default).
    void setColumnAlignment(int column, Qt::Alignment alignment);

private:
    QStringList completed(QStringList cells) const;

    QStringList m_headings;
    QList<QStringList> m_rows;
    QList<Qt::Alignment> m_alignments;
};
