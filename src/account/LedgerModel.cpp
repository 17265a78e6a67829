/*
 * Holds the ledger's rows for the views, and beside their texts the numbers parsed from them. An
 * operation sits in a slot, the same index in m_texts and m_numbers, while m_order lists the slots
 * in shown order, so removing a row shifts slot numbers and not cells. Single edits go through
 * writeCell, which keeps text and number in step; loadRows takes both from its caller. Slots given
 * back wait in m_freeSlots for newSlot, so an operation is known over time by its id and not by
 * its slot or row.
 */
#include "account/LedgerModel.h"

#include "account/LedgerColours.h"
#include "account/RowIds.h"
#include "app/SettingsStore.h"
#include "foundations/Amounts.h"
#include "foundations/Dates.h"
#include "foundations/Locale.h"
#include "foundations/TextTable.h"

#include <QBrush>

#include <algorithm>
#include <utility>

namespace {

// Stored texts never hold TAB, CR or LF: the document and the exchange
// formats are TAB- and line-structured. Most texts hold none, so the copy
// is made only when one is there.
QString cleanText(const QString &text)
{
    for (const QChar c : text) {
        if (c == u'\t' || c == u'\r' || c == u'\n')
            return routines::withoutLineBreaks(text);
    }
    return text;
}

qint64 amountCents(const QString &text)
{
    // An empty cell counts as zero without being parsed, which spares work since an operation
    // often fills just one of the two amount columns.
    return text.isEmpty() ? 0 : routines::toCents(routines::Util2Dble(text));
}

// The order within a date is written "1", "2", ... by the ledger, and in the
// display form of an amount ("1.00", "1,000.00") by older readers: its value
// is the leading number once the locale's grouping is set aside.
int orderNumberOf(const QString &text)
{
    // Nine digits at most, so the value (up to 999999999) fits an int and toInt cannot overflow.
    // Empty or longer texts take the slower path below.
    bool digitsOnly = !text.isEmpty() && text.size() < 10;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            digitsOnly = false;
            break;
        }
    }
    if (digitsOnly)
        return text.toInt();
    // With "," as grouping, "1,000.00" becomes "1000.00" and gives 1000; left in, the comma would
    // end the leading number at 1.
    QString plain = text;
    const QString grouping = routines::localeSeparators().grouping;
    if (!grouping.isEmpty())
        plain.remove(grouping);
    return routines::leadingInteger(plain);
}

// The most separate runs that removeRowsAt takes out one by one before it turns to a single reset.
constexpr int kMaxRemovalSteps = 32;

} // namespace

LedgerModel::LedgerModel(QObject *parent) : QAbstractTableModel(parent) {}

LedgerModel::~LedgerModel() = default;

int LedgerModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows: Qt asks with a valid parent when it looks for children of a cell,
    // and the answer must be 0.
    return parent.isValid() ? 0 : int(m_order.size());
}

int LedgerModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : LedgerColumn::Count;
}

QVariant LedgerModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= LedgerColumn::Count)
        return QVariant();
    const quint32 slot = slotOf(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return readCell(slot, column);
    case Qt::BackgroundRole:
        return QBrush(LedgerColours::background(m_numbers[slot], index.row(), column));
    case Qt::ForegroundRole:
        if (const auto colour = LedgerColours::foreground(m_texts[slot].mark, column))
            return QBrush(*colour);
        return QVariant();
    case Qt::TextAlignmentRole:
        if (column == LedgerColumn::Debit || column == LedgerColumn::Credit
            || column == LedgerColumn::Balance)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    case RowIdRole:
        return QVariant::fromValue(m_numbers[slot].id);
    case TodayMarkRole:
        // True in the mark column of today's row alone, and only while the setting is on. The
        // setting is read at each call, so a repaint is enough to show a change of it.
        return column == LedgerColumn::Mark && index.row() == m_todayRow && routines::gRepereDateJour;
    case PointedRole:
        return m_numbers[slot].pointed;
    default:
        return QVariant();
    }
}

QVariant LedgerModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    // The headings are one TAB-separated text, in column order; a section beyond the last heading
    // gets an empty one.
    const QStringList headings = mFenetre1::efentete().split(u'\t');
    return section >= 0 && section < headings.size() ? headings.at(section) : QString();
}

bool LedgerModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount())
        return false;
    setCell(index.row(), index.column(), value.toString());
    return true;
}

Qt::ItemFlags LedgerModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Without ItemIsEditable the views open no editor in a cell, although setData accepts an edit
    // made by code.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

QString LedgerModel::readCell(quint32 slot, int column) const
{
    const Texts &texts = m_texts[slot];
    switch (column) {
    case LedgerColumn::Mark: return texts.mark;
    case LedgerColumn::Date: return texts.date;
    case LedgerColumn::Type: return texts.type;
    case LedgerColumn::Description: return texts.description;
    case LedgerColumn::Category: return texts.category;
    case LedgerColumn::Debit: return texts.debit;
    case LedgerColumn::Credit: return texts.credit;
    case LedgerColumn::Balance:
        // A balance not computed since its text was last written shows that text as it stands.
        if (!m_numbers[slot].balanceComputed)
            return texts.balance;
        // Formatted when read, in the locale of that moment: a view reads
        // only the rows it shows.
        if (texts.formattedGeneration != m_generation || texts.balanceFormatted.isNull()) {
            // The formatted text is kept with the generation it was made in. It is made again when
            // m_generation has moved on, or when writing the balance cell has set it back to null.
            texts.balanceFormatted = routines::formatCents(m_numbers[slot].balanceCents, false);
            texts.formattedGeneration = m_generation;
        }
        return texts.balanceFormatted;
    case LedgerColumn::Order: return texts.order;
    default: return QString();
    }
}

void LedgerModel::writeCell(quint32 slot, int column, const QString &text)
{
    // Writes one cell and whatever number hangs on it, without telling the views: callers notify,
    // or work inside an insertion or a reset.
    Texts &texts = m_texts[slot];
    LedgerNumbers &numbers = m_numbers[slot];
    const QString clean = cleanText(text);
    switch (column) {
    case LedgerColumn::Mark:
        texts.mark = clean;
        // The bank balance sums the rows flagged here; a mark other than a lone "X" or "x" does
        // not count as pointed.
        numbers.pointed = clean == QLatin1String("X") || clean == QLatin1String("x");
        break;
    case LedgerColumn::Date:
        texts.date = clean;
        numbers.dateKey = routines::DateNum(clean);
        break;
    case LedgerColumn::Type: texts.type = clean; break;
    case LedgerColumn::Description: texts.description = clean; break;
    case LedgerColumn::Category: texts.category = clean; break;
    case LedgerColumn::Debit:
        texts.debit = clean;
        numbers.debitCents = amountCents(clean);
        break;
    case LedgerColumn::Credit:
        texts.credit = clean;
        numbers.creditCents = amountCents(clean);
        break;
    case LedgerColumn::Balance:
        texts.balance = clean;
        // Both steps are needed for the new text to show: the cached format is dropped, and the
        // flag makes readCell return the text itself until balances are computed again.
        texts.balanceFormatted = QString();
        numbers.balanceComputed = false;
        numbers.balanceCents = amountCents(clean);
        break;
    case LedgerColumn::Order:
        texts.order = clean;
        numbers.orderNumber = orderNumberOf(clean);
        break;
    default: break;
    }
}

quint32 LedgerModel::newSlot(const LedgerCells &cells, quint64 id)
{
    // Takes a slot given back earlier if there is one, else adds one at the end of both arrays,
    // which must grow together. The slot belongs to no row until the caller puts it in m_order.
    quint32 slot = 0;
    if (!m_freeSlots.empty()) {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
        m_texts[slot] = Texts();
        m_numbers[slot] = LedgerNumbers();
    } else {
        slot = quint32(m_texts.size());
        m_texts.emplace_back();
        m_numbers.emplace_back();
    }
    for (int column = 0; column < LedgerColumn::Count; ++column)
        writeCell(slot, column, cells[size_t(column)]);
    // An id of 0 means none given, and a fresh one is drawn; any other is kept, so an operation
    // put back can keep its identity.
    m_numbers[slot].id = id != 0 ? id : RowIds::next();
    return slot;
}

void LedgerModel::releaseSlot(quint32 slot)
{
    // Emptying the slot frees its texts at once and sets its id to 0, which no look-up matches.
    // The caller must also take the slot out of m_order, or a row would share it with the next new
    // operation.
    m_texts[slot] = Texts();
    m_numbers[slot] = LedgerNumbers();
    m_freeSlots.push_back(slot);
}

QString LedgerModel::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    return readCell(slotOf(row), column);
}

void LedgerModel::setCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= LedgerColumn::Count)
        return;
    writeCell(slotOf(row), column, text);
    // Amounts and marks change the colours of the whole row.
    if (column == LedgerColumn::Mark || column == LedgerColumn::Debit || column == LedgerColumn::Credit)
        notifyRows(row, row, 0, LedgerColumn::Count - 1);
    else
        notifyRows(row, row, column, column);
}

LedgerCells LedgerModel::cells(int row) const
{
    // A row out of range gives a full set of empty cells. The balance cell comes out as displayed,
    // formatted if it was computed.
    LedgerCells result;
    if (row < 0 || row >= rowCount())
        return result;
    for (int column = 0; column < LedgerColumn::Count; ++column)
        result[size_t(column)] = readCell(slotOf(row), column);
    return result;
}

quint64 LedgerModel::rowId(int row) const
{
    return row >= 0 && row < rowCount() ? numbers(row).id : 0;
}

int LedgerModel::rowOfId(quint64 id) const
{
    if (id == 0)
        return -1;
    // Walks the rows as shown, so the cost grows with the ledger. Searching m_order rather than
    // m_numbers gives a row index and passes over free slots.
    for (size_t row = 0; row < m_order.size(); ++row) {
        if (m_numbers[m_order[row]].id == id)
            return int(row);
    }
    return -1;
}

void LedgerModel::setRows(const std::vector<LedgerCells> &rows)
{
    beginResetModel();
    m_texts.clear();
    m_numbers.clear();
    m_order.clear();
    // The free list must be emptied along with the arrays: newSlot would otherwise hand out
    // indexes into slots that no longer exist.
    m_freeSlots.clear();
    m_texts.reserve(rows.size());
    m_numbers.reserve(rows.size());
    m_order.reserve(rows.size());
    for (const LedgerCells &cells : rows)
        m_order.push_back(newSlot(cells, 0));
    endResetModel();
}

void LedgerModel::loadRows(int count, const std::function<void(LedgerCells &, LedgerNumbers &)> &fill)
{
    // Fills the ledger in bulk, calling fill once per row in order. Nothing is cleaned or parsed
    // here, so fill must supply numbers that agree with its texts, without TAB or line breaks in
    // them. It runs inside the reset, when views must not yet read the model.
    count = std::max(count, 0);
    beginResetModel();
    m_texts.clear();
    m_numbers.clear();
    m_freeSlots.clear();
    m_order.clear();
    m_texts.resize(size_t(count));
    m_numbers.resize(size_t(count));
    m_order.resize(size_t(count));
    LedgerCells cells;
    for (int slot = 0; slot < count; ++slot) {
        LedgerNumbers &numbers = m_numbers[size_t(slot)];
        fill(cells, numbers);
        Texts &texts = m_texts[size_t(slot)];
        // Exchanging moves the text out without a copy and leaves the cell null, so a column that
        // fill does not set for the next row stays empty instead of repeating this one.
        texts.mark = std::exchange(cells[LedgerColumn::Mark], QString());
        texts.date = std::exchange(cells[LedgerColumn::Date], QString());
        texts.type = std::exchange(cells[LedgerColumn::Type], QString());
        texts.description = std::exchange(cells[LedgerColumn::Description], QString());
        texts.category = std::exchange(cells[LedgerColumn::Category], QString());
        texts.debit = std::exchange(cells[LedgerColumn::Debit], QString());
        texts.credit = std::exchange(cells[LedgerColumn::Credit], QString());
        texts.balance = std::exchange(cells[LedgerColumn::Balance], QString());
        texts.order = std::exchange(cells[LedgerColumn::Order], QString());
        // Set after fill, so an id that fill may have written is replaced.
        numbers.id = RowIds::next();
        m_order[size_t(slot)] = quint32(slot);
    }
    endResetModel();
}

void LedgerModel::appendRows(const std::vector<LedgerCells> &rows)
{
    // Qt expects a non-empty range: with no rows, the last index announced would fall before the
    // first.
    if (rows.empty())
        return;
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
    m_order.reserve(m_order.size() + rows.size());
    for (const LedgerCells &cells : rows)
        m_order.push_back(newSlot(cells, 0));
    endInsertRows();
}

quint64 LedgerModel::insertRowAt(int index, const LedgerCells &cells, quint64 id)
{
    // An index outside the ledger is brought to its nearer end: -1 inserts at the top, anything
    // past the last row appends.
    index = std::clamp(index, 0, rowCount());
    const quint32 slot = newSlot(cells, id);
    beginInsertRows(QModelIndex(), index, index);
    m_order.insert(m_order.begin() + index, slot);
    endInsertRows();
    return m_numbers[slot].id;
}

void LedgerModel::removeRowsAt(QList<int> rows)
{
    const int count = rowCount();
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [count](int row) { return row < 0 || row >= count; }),
               rows.end());
    if (rows.isEmpty())
        return;
    // Sorted and without repeats, the rows can be joined into runs, and no slot is released twice,
    // which would let two operations share it. Rows 5, 2, 3, 9, 3 become 2, 3, 5, 9, then the runs
    // 2-3, 5-5 and 9-9.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());

    // Runs of consecutive rows, each removed in one step from the last to
    // the first, so that earlier runs keep their indexes.
    std::vector<std::pair<int, int>> runs;
    for (const int row : rows) {
        if (!runs.empty() && runs.back().second + 1 == row)
            runs.back().second = row;
        else
            runs.emplace_back(row, row);
    }
    if (runs.size() <= size_t(kMaxRemovalSteps)) {
        for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
            beginRemoveRows(QModelIndex(), run->first, run->second);
            // The slots are looked up through m_order, so they are released before the erase
            // shifts the later rows.
            for (int row = run->first; row <= run->second; ++row)
                releaseSlot(slotOf(row));
            m_order.erase(m_order.begin() + run->first, m_order.begin() + run->second + 1);
            endRemoveRows();
        }
        return;
    }
    // A selection in many pieces: one pass and one reset rather than a
    // removal (and a move of every later row) per piece.
    beginResetModel();
    // Marks by row as numbered before the removal; m_order stays untouched until every slot has
    // been released.
    std::vector<bool> removed(m_order.size(), false);
    for (const int row : rows) {
        removed[size_t(row)] = true;
        releaseSlot(slotOf(row));
    }
    size_t kept = 0;
    for (size_t row = 0; row < m_order.size(); ++row) {
        // kept never passes row, so entries move down in place and the remaining rows keep their
        // order.
        if (!removed[row])
            m_order[kept++] = m_order[row];
    }
    m_order.resize(kept);
    endResetModel();
}

void LedgerModel::clear()
{
    if (m_order.empty())
        return;
    beginResetModel();
    m_texts.clear();
    m_numbers.clear();
    m_order.clear();
    m_freeSlots.clear();
    endResetModel();
}

void LedgerModel::setMarks(const QList<int> &rows, const QString &mark)
{
    // Starting values outside any row: last stays at -1 when no given row is valid, and nothing is
    // then announced.
    int first = rowCount();
    int last = -1;
    for (const int row : rows) {
        if (row < 0 || row >= rowCount())
            continue;
        writeCell(slotOf(row), LedgerColumn::Mark, mark);
        first = std::min(first, row);
        last = std::max(last, row);
    }
    // One notice spans the lowest to the highest marked row, unmarked ones between included: rows
    // 7, 2 and 4 announce 2 to 7. It covers every column because a mark also colours its row.
    if (last >= 0)
        notifyRows(first, last, 0, LedgerColumn::Count - 1);
}

void LedgerModel::setTodayRow(int row)
{
    const int previous = m_todayRow;
    // Stored before the notices, so a view that reads again at once finds the mark gone from the
    // old row and present on the new one.
    m_todayRow = row;
    if (previous == row)
        return;
    // The earlier row may have been removed since, hence the check against the present count. A
    // row of -1 takes the mark away.
    if (previous >= 0 && previous < rowCount())
        notifyRows(previous, previous, LedgerColumn::Mark, LedgerColumn::Mark);
    if (row >= 0 && row < rowCount())
        notifyRows(row, row, LedgerColumn::Mark, LedgerColumn::Mark);
}

void LedgerModel::notifyRows(int first, int last, int firstColumn, int lastColumn)
{
    // Both ends are inclusive and must exist; callers check their rows first.
    emit dataChanged(index(first, firstColumn), index(last, lastColumn));
}
