#pragma once

#include "account/LedgerRow.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include <functional>
#include <vector>

// The ledger of one account: its operations as the rows of the account
// window's list, nine cells each, in the order shown. The row order is the
// ledger order that saving, selection, search and row numbers rely on, so no
// proxy ever sorts it: sorting rearranges the rows themselves.
//
// Rows are counted from 0 here. The account's own operations (Account) speak
// in rows counted from 1 where the program always has.
class LedgerModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role {
        // quint64: the row's identity for the run (never saved).
        RowIdRole = Qt::UserRole + 1,
        // bool, column 0: the row carries the mark of today's date.
        TodayMarkRole,
        // bool: the row is pointed ("X" or "x").
        PointedRole,
    };

    explicit LedgerModel(QObject *parent = nullptr);
    ~LedgerModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    // DisplayRole and EditRole: the cell text. BackgroundRole: the colour of
    // the cell from the settings (tints, stripes, pointed rows, sign of the
    // balance). ForegroundRole: red text for a row marked "x" (exactly),
    // except its balance. TextAlignmentRole: amounts to the right.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Cells. Reads outside the ledger give empty text; writes outside it do
    // nothing. A TAB, CR or LF written into a cell becomes a blank.
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    LedgerCells cells(int row) const;
    // The numbers of a row (cents, date key, order number, pointed), for
    // writers and totals that must not parse text. row must be valid.
    const LedgerNumbers &numbers(int row) const { return m_numbers[m_order[size_t(row)]]; }

    quint64 rowId(int row) const;
    // Row of that identity, or -1 when no row has it.
    int rowOfId(quint64 id) const;

    // Replaces every row (one model reset): the document reader's load.
    void setRows(const std::vector<LedgerCells> &rows);
    // Replaces every row by count rows, each filled in turn by fill with its
    // texts and the numbers that agree with them (cents, date key, order
    // number, pointed, computed balance), and given a fresh identity: the
    // document reader's load, which reads the numbers from the file instead
    // of parsing each cell again. The balance text is used only where the
    // balance is not a computed one.
    void loadRows(int count, const std::function<void(LedgerCells &cells, LedgerNumbers &numbers)> &fill);
    // Appends rows at the end in one insertion (import).
    void appendRows(const std::vector<LedgerCells> &rows);
    // Inserts one row before index (index == rowCount() appends; anything
    // else is clamped). Returns the new row's identity; a non-zero id is
    // taken as the identity instead of a fresh one.
    quint64 insertRowAt(int index, const LedgerCells &cells, quint64 id = 0);
    // Removes the given rows, in any order and with repeats; rows outside
    // the ledger are ignored. Contiguous runs go in one step each, so that
    // removing a large selection does not cost one step per row.
    void removeRowsAt(QList<int> rows);
    void clear();
    // Sets the mark of each given row (pointing a selection).
    void setMarks(const QList<int> &rows, const QString &mark);

    // Sorts the rows on one column with the ledger's keys: the date column
    // on date then order within the date; the balance on its amount; the
    // text columns (mark, type, description, category, debit, credit) on the
    // cell followed by the date key, ignoring letter case, so equal texts
    // fall in date order; the order column on its text. Equal keys keep
    // their order. One layout change.
    void sortByColumn(int column, Qt::SortOrder order);

    // Number of rows dated on or before key (ascending ledger) or of rows
    // dated after it (descending ledger), found by the ledger's binary
    // searches; the results are 1-based insertion positions.
    int insertionPositionAscending(qint64 key) const;
    int insertionPositionDescending(qint64 key) const;

    // Running balances: from initialCents, accumulated in date order, oldest
    // first (the date order key; rows of equal key in the order shown, read
    // top-down when direction > 0, bottom-up when < 0). direction 0 writes
    // nothing. One change notification for the balance column.
    void writeRunningBalances(qint64 initialCents, qint64 direction);
    // Initial balance plus the pointed rows.
    qint64 bankBalanceCents(qint64 initialCents) const;
    // Empties every balance cell.
    void clearBalances();

    // The row (0-based) that carries today's mark; any value outside the
    // ledger marks none.
    void setTodayRow(int row);
    int todayRow() const { return m_todayRow; }

    // Forward and backward search with wrap-around, from a 1-based start row
    // (itself the first candidate): the 1-based row whose shown cells
    // (columns 0 to 7) contain the text, ignoring case; -1 when none.
    int findForward(const QString &text, int start) const;
    int findBackward(const QString &text, int start) const;
    bool rowContains(int row, const QString &text) const;

    // The distinct descriptions in ascending order; of descriptions that
    // differ only in letter case, the first in sorted order stays.
    QStringList distinctDescriptions() const;

private:
    // The texts of a row; its numbers live in m_numbers at the same slot.
    struct Texts
    {
        QString mark;
        QString date;
        QString type;
        QString description;
        QString category;
        QString debit;
        QString credit;
        QString balance; // shown when the balance is not a computed one
        QString order;
        // The computed balance as last formatted, valid for one computation.
        mutable QString balanceFormatted;
        mutable quint32 formattedGeneration = 0;
    };

    // Rows live in slots that never move; m_order lists the slots in the
    // order shown. Inserting, removing and sorting move only these 32-bit
    // slot numbers, whatever the texts hold.
    quint32 slotOf(int row) const { return m_order[size_t(row)]; }
    quint32 newSlot(const LedgerCells &cells, quint64 id);
    void releaseSlot(quint32 slot);
    void writeCell(quint32 slot, int column, const QString &text);
    bool matches(int row, const QString &text, bool searchBalance) const;
    QString readCell(quint32 slot, int column) const;
    void notifyRows(int first, int last, int firstColumn, int lastColumn);

    std::vector<Texts> m_texts;
    std::vector<LedgerNumbers> m_numbers;
    std::vector<quint32> m_order;
    std::vector<quint32> m_freeSlots;
    // Bumped by every computation of the balances, so that formatted
    // balances of an earlier one are never shown.
    quint32 m_generation = 1;
    int m_todayRow = -1;
};
