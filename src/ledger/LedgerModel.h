#pragma once

#include "ledger/LargeVector.h"
#include "ledger/LedgerAmounts.h"
#include "ledger/LedgerRow.h"
#include "ledger/LedgerTexts.h"
#include "ledger/SortScratch.h"

#include <QAbstractTableModel>
#include <QByteArrayView>
#include <QList>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

// The ledger of one account: its operations as the rows of the account
// window's list, nine cells each, in the order shown. The row order is the
// ledger order that saving, selection, search and row numbers rely on, so no
// proxy ever sorts it: sorting rearranges the rows themselves.
//
// Rows are counted from 0 here. The account's own operations (Account) speak
// in rows counted from 1 where the program always has.
//
// A million rows stay small and quick: each text (mark, type, description,
// category) is stored once in the ledger's table of texts and rows refer to
// it; dates, amounts, balances and orders are kept as numbers, their texts
// made when a cell is read (painted, written, searched). Sorting ranks the
// distinct texts once, then places the rows by rank; a search looks at each
// distinct text once.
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
    // DisplayRole: the part of the cell text that is drawn (ShownText);
    // EditRole: the whole cell text. BackgroundRole: the colour of
    // the cell from the settings (tints, stripes, pointed rows, sign of the
    // balance). ForegroundRole: red text for a row marked "x" (exactly),
    // except its balance. TextAlignmentRole: amounts to the right.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // DisplayRole: the column titles. WholeFigures::WidestFigureRole: for
    // the date, amount and balance columns, the widest text their rows show
    // (see widestFigure).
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

    // Replaces every row (one model reset).
    void setRows(const std::vector<LedgerCells> &rows);
    // Appends rows at the end in one insertion.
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
    void writeRunningBalances(routines::WideCents initialCents, qint64 direction);
    // Initial balance plus the pointed rows.
    routines::WideCents bankBalanceCents(routines::WideCents initialCents) const;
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

    // The widest text that the date, debit, credit or balance column shows:
    // of the rows of its lowest and highest number, and of the cells kept
    // as written. One pass over the numbers, kept until the rows change, so
    // that laying the list out never formats a million amounts. Empty text
    // for another column or an empty ledger.
    QString widestFigure(int column) const;

    // ---- For readers and writers of whole ledgers --------------------------

    // Bumped by every change of the rows, their order or their cells: equal
    // numbers mean a ledger that saves to the same bytes.
    quint64 revision() const { return m_revision; }

    // The index of a text in the ledger's table of texts (a TAB, CR or LF
    // becomes a blank), for LoadedRow.
    quint32 internText(const QString &text);
    // One row as a reader of many rows hands it over: its numbers, the table
    // indexes of its mark, type, description and category, and the texts of
    // its date, amounts, balance and order only where the row does not show
    // the texts that its numbers make (null texts: made from the numbers;
    // a balance not computed and without text shows empty text).
    struct LoadedRow
    {
        LedgerNumbers numbers;
        quint32 mark = 0;
        quint32 type = 0;
        quint32 description = 0;
        quint32 category = 0;
        QString date;
        QString debit;
        QString credit;
        QString balance;
        QString order;
    };
    // Replaces every row by count rows, each filled in turn by fill and
    // given a fresh identity: the document reader's load (one model reset).
    // Room is kept for the rows the user adds next.
    void loadRows(qsizetype count, const std::function<void(LoadedRow &row)> &fill);
    // Appends count rows after the last one, each filled in turn by fill as
    // loadRows fills it and given a fresh identity: what an import or a
    // paste adds, in one insertion. Room is kept for the rows added next.
    void appendLoadedRows(qsizetype count, const std::function<void(LoadedRow &row)> &fill);

    // What writing a date or an amount cell stores for a text, for readers
    // that hand rows over as LoadedRow: the date key, the cents (in the
    // locale in force). An amount beyond the largest kept counts as a text
    // that holds none: 0, its text kept as written.
    static int dateKeyOf(const QString &text);
    static qint64 centsOf(const QString &text);
    // The same for a balance cell, which may hold any sum.
    static routines::WideCents balanceCentsOf(const QString &text);
    // Whether a mark cell, as stored, says the operation is pointed.
    static bool isPointingMark(QStringView mark) { return mark == u"X" || mark == u"x"; }
    // The form of the debit and credit texts that the rows show from their
    // cents: a LoadedRow amount in another form needs its text.
    const AmountFormatter &amountFormatter() const { return m_amounts; }

    // The text of a cell in UTF-8, for writers of every row: a view into
    // the table of texts, or into scratch for a text made from numbers.
    using CellBuffer = std::array<char, 128>;
    QByteArrayView cellUtf8(int row, int column, CellBuffer &scratch) const;
    // "dd/mm/yyyy" of a date key (the text a row shows for it) into buffer;
    // false for a key that no such text reads as.
    static bool writeDate(int key, char (&buffer)[10]);

private:
    // Table indexes of a row's texts. Date, amounts, balance and order are
    // shown from the row's numbers unless the row has unusual texts: a cell
    // written with a text that its number does not make again ("5/1/2024",
    // "1.5", "abc"), kept as written.
    struct RowTexts
    {
        quint32 mark = LedgerTexts::kEmpty;
        quint32 type = LedgerTexts::kEmpty;
        quint32 description = LedgerTexts::kEmpty;
        quint32 category = LedgerTexts::kEmpty;
        quint32 unusual = 0; // 0: none; else 1 + its place in m_unusual
    };
    static constexpr quint32 kFromNumbers = 0xFFFFFFFFu;
    struct UnusualTexts
    {
        quint32 date = kFromNumbers;
        quint32 debit = kFromNumbers;
        quint32 credit = kFromNumbers;
        quint32 balance = kFromNumbers;
        quint32 order = kFromNumbers;
    };

    // Rows live in slots that never move; m_order lists the slots in the
    // order shown. Inserting, removing and sorting move only these 32-bit
    // slot numbers.
    quint32 slotOf(int row) const { return m_order[size_t(row)]; }
    // A free slot emptied, or a new one at the end.
    quint32 takeSlot();
    quint32 newSlot(const LedgerCells &cells, quint64 id);
    // Stores a row handed over by a reader in a slot, with a fresh identity.
    quint32 placeLoadedRow(const LoadedRow &row);
    // count rows filled by fill, each placed after the last one shown.
    void placeLoadedRows(qsizetype count, const std::function<void(LoadedRow &row)> &fill);
    void releaseSlot(quint32 slot);
    // Every row and text gone, without telling the view (callers reset it).
    void dropRows();
    void reserveSlots(size_t rows);
    // Room for more rows than there are, kept ahead so that adding rows
    // again and again does not copy the ledger each time.
    void reserveMore(size_t rows);
    void writeCell(quint32 slot, int column, const QString &text);
    // The table index of a cell's text, or kFromNumbers.
    quint32 textIndex(quint32 slot, int column) const;
    quint32 &unusualText(quint32 slot, int column);
    void setUnusualText(quint32 slot, int column, quint32 index);
    QString readCell(quint32 slot, int column) const;
    // Whether a cell shows its numbers' text: the text they make again.
    bool madeFromNumbers(const LedgerNumbers &numbers, int column, const QString &text) const;
    void notifyRows(int first, int last, int firstColumn, int lastColumn);
    void changed() { ++m_revision; }
    // The count slots of order, sorted stably on a text column, into result.
    void sortTextColumn(int column, bool ascending, const quint32 *order, size_t count, quint32 *result) const;
    // Sorts slots stably on their date key (dateKey is
    // &LedgerNumbers::fullDateKey) or, when it is null, on their balance,
    // into sortedOrder; false, leaving sortedOrder as it was, when order is
    // sorted already.
    bool sortByNumber(const quint32 *order, size_t count, LargeVector<quint32> &sortedOrder,
                      qint64 (LedgerNumbers::*dateKey)() const, bool ascending) const;
    // Whether every balance of the count slots of order fits in 64 bits,
    // the keys of the quick sorts.
    bool balancesFit64Bits(const quint32 *order, size_t count) const;
    // sortByNumber on balances of any size.
    bool sortByWideBalance(const quint32 *order, size_t count, LargeVector<quint32> &sortedOrder,
                           bool ascending) const;
    struct Matcher;
    int find(const QString &text, int start, bool forward) const;

    LedgerTexts m_texts;
    LargeVector<LedgerNumbers> m_numbers;
    LargeVector<RowTexts> m_rowTexts;
    std::vector<UnusualTexts> m_unusual;
    std::vector<quint32> m_freeUnusual;
    LargeVector<quint32> m_order;
    std::vector<quint32> m_freeSlots;
    // The sorts' working arrays and the order they build, kept for the next
    // sort once there has been one.
    mutable SortScratch m_scratch;
    mutable LargeVector<quint32> m_sortedOrder;
    // The debit and credit texts that the ledger shows from numbers are
    // those of the locale it was made in, as texts written then would be.
    AmountFormatter m_amounts;
    quint64 m_revision = 0;
    int m_todayRow = -1;
    // widestFigure's texts, for the revision they were measured at.
    struct WidestFigures
    {
        bool measured = false;
        quint64 revision = 0;
        std::array<QString, LedgerColumn::Count> texts;
    };
    mutable WidestFigures m_widestFigures;
};
