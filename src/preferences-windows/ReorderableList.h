#pragma once

#include <QList>
#include <QTableView>

class TextRowsModel;

// A list of the preferences dialog: rows of texts under a header, several
// rows selectable at once, and rows that the user drags into another order
// within the list (never out of it).
class ReorderableList : public QTableView
{
    Q_OBJECT

public:
    ReorderableList(TextRowsModel *rows, QWidget *parent);

    TextRowsModel *rows() const { return m_rows; }

    // The selected rows, lowest first.
    QList<int> selectedRowNumbers() const;
    int selectedCount() const { return int(selectedRowNumbers().size()); }
    // "The" selected row when several are: the lowest; -1 for none.
    int selectedRow() const;

    // What a drop does: the selected rows go, in their order, before the
    // row now at `before` (the row count: to the end).
    void moveSelectedRowsBefore(int before);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dropEvent(QDropEvent *event) override;

private:
    TextRowsModel *m_rows;
};
