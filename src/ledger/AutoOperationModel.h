#pragma once

#include "texts/oLigne.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include <vector>

// A list of automatic operations of an account: rows of text cells, each
// with an identity for the run. The monthly list has 8 columns (mark, day,
// type, description, category, debit, credit, an empty balance); the yearly
// list 9 (beep mark, day with the twelve month marks, type, description,
// category, debit, credit, yearly total, the chosen months as two-digit
// numbers run together).
class AutoOperationModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int kMonthlyColumns = 8;
    static constexpr int kYearlyColumns = 9;
    enum Role { RowIdRole = Qt::UserRole + 1 };

    AutoOperationModel(int columns, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Reads outside the list give empty text; writes outside it do nothing.
    // A TAB, CR or LF written into a cell becomes a blank.
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    // The cells of a row, always as many as the list has columns.
    QStringList rowCells(int row) const;
    QList<QStringList> rows() const;

    quint64 rowId(int row) const;
    int rowOfId(quint64 id) const;

    // Missing cells are empty, extra ones dropped. Return the new identity.
    // A row may take over the identity of a row of another list (a working
    // copy rebuilt from the list it is written back to); 0 issues a new one.
    quint64 appendRow(const QStringList &cells);
    quint64 insertRowAt(int index, const QStringList &cells, quint64 id = 0);
    void removeRowAt(int row);
    // Moves count rows from sourceRow to stand before the row destination
    // (counted before the move; the row count puts them last). Rows keep
    // their identities. A move outside the list, or onto itself, does
    // nothing and answers false.
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count, const QModelIndex &destinationParent,
                  int destination) override;
    void clear();
    // Replaces every row by the given ones (fresh identities).
    void setRows(const QList<QStringList> &rows);
    // Becomes a copy of another list, identities included: a working copy
    // and the list it is written back to then name their rows alike.
    void assign(const AutoOperationModel &other);
    // Whether both lists hold the same cells in the same order.
    bool hasSameCells(const AutoOperationModel &other) const;

private:
    struct Row
    {
        QStringList cells;
        quint64 id = 0;
    };
    Row makeRow(const QStringList &cells, quint64 id) const;

    int m_columns;
    std::vector<Row> m_rows;
};

// The operation of a row as the entry dialog receives it: the mark, the
// first two characters of the date cell (the day), type, description,
// category, debit and credit; the same columns in both kinds of lists.
oLigne recordOfRow(const AutoOperationModel &list, int row);
