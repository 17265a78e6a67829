/*
 * Holds the ledger's rows in slots: m_numbers and m_rowTexts share the slot as index, and m_order
 * lists the slots in the order shown, so inserting or removing a row moves only slot numbers. Cell
 * text enters through writeCell, which parses it and keeps the text itself only where the numbers
 * would not give it back, and leaves through readCell, which makes it again. Bulk loading bypasses
 * writeCell and receives numbers already parsed. A released slot waits in m_freeSlots for reuse,
 * so a slot number does not identify a row for good; the id does.
 */
#include "ledger/LedgerModel.h"

#include "ledger/LedgerColours.h"
#include "ledger/RowIds.h"
#include "numbers/Amounts.h"
#include "numbers/Dates.h"
#include "numbers/Locale.h"
#include "numbers/WholeFigures.h"
#include "settings/SettingsStore.h"
#include "texts/ShownText.h"
#include "texts/StoredTexts.h"
#include "texts/TextTable.h"

#include <QBrush>

#include <algorithm>
#include <limits>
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
    // Text that cannot be read as an amount counts as 0 in the sums; writeCell still keeps the
    // text for display.
    return text.isEmpty() ? 0 : routines::utilCents(text).value_or(0);
}

routines::WideCents balanceCents(const QString &text)
{
    return text.isEmpty() ? 0 : routines::utilBalanceCents(text).value_or(0);
}

// The order within a date is written "1", "2", ... by the ledger, and in the
// display form of an amount ("1.00", "1,000.00") by older readers: its value
// is the leading number once the locale's grouping is set aside.
int orderNumberOf(const QString &text)
{
    // At most nine digits, so that toInt cannot overflow.
    bool digitsOnly = !text.isEmpty() && text.size() < 10;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            digitsOnly = false;
            break;
        }
    }
    if (digitsOnly)
        return text.toInt();
    QString plain = text;
    const QString grouping = routines::localeSeparators().grouping;
    if (!grouping.isEmpty())
        plain.remove(grouping);
    return routines::leadingInteger(plain);
}

// Up to this many separate runs, removeRowsAt announces each removal on its own; beyond it, the
// model is reset once.
constexpr int kMaxRemovalSteps = 32;

} // namespace

LedgerModel::LedgerModel(QObject *parent) : QAbstractTableModel(parent) {}

LedgerModel::~LedgerModel() = default;

int LedgerModel::rowCount(const QModelIndex &parent) const
{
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
        // What the list draws; search, sort, copy and save read the cells.
        return ShownText::of(readCell(slot, column));
    case Qt::EditRole:
        return readCell(slot, column);
    case Qt::BackgroundRole:
        return QBrush(LedgerColours::background(m_numbers[slot], index.row(), column));
    case Qt::ForegroundRole:
        // No colour of its own gives an invalid value, which leaves the choice to the view.
        if (const auto colour = LedgerColours::foreground(m_texts.text(m_rowTexts[slot].mark), column))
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
        // Only the mark cell of the row set by setTodayRow answers true, and only while the
        // setting is on.
        return column == LedgerColumn::Mark && index.row() == m_todayRow && routines::gRepereDateJour;
    case PointedRole:
        return m_numbers[slot].pointed;
    default:
        return QVariant();
    }
}

QVariant LedgerModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The layout asks the header for a column's widest text under this role; an invalid answer
    // means there is no figure to measure.
    if (orientation == Qt::Horizontal && role == WholeFigures::WidestFigureRole) {
        const QString widest = widestFigure(section);
        return widest.isEmpty() ? QVariant() : QVariant(widest);
    }
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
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
    // Cells are not flagged editable, so views open no editor on them, although setData accepts an
    // edit from code.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

// Writes a key as ten characters without a terminator: 20240105 splits into day 5, month 1 and
// year 2024 and gives "05/01/2024". A negative key or a year past 9999 does not fit the form; the
// answer is then false and the buffer is left untouched.
bool LedgerModel::writeDate(int key, char (&buffer)[10])
{
    if (key < 0)
        return false;
    const int day = key % 100;
    const int month = key / 100 % 100;
    const int year = key / 10000;
    if (year > 9999)
        return false;
    buffer[0] = char('0' + day / 10);
    buffer[1] = char('0' + day % 10);
    buffer[2] = '/';
    buffer[3] = char('0' + month / 10);
    buffer[4] = char('0' + month % 10);
    buffer[5] = '/';
    buffer[6] = char('0' + year / 1000);
    buffer[7] = char('0' + year / 100 % 10);
    buffer[8] = char('0' + year / 10 % 10);
    buffer[9] = char('0' + year % 10);
    return true;
}

// Where the text of a cell is kept in m_texts, or kFromNumbers when it has to be made from the
// row's numbers. The mark, type, description and category have an index in every row; the other
// columns have one only through an entry of m_unusual.
quint32 LedgerModel::textIndex(quint32 slot, int column) const
{
    const RowTexts &texts = m_rowTexts[slot];
    switch (column) {
    case LedgerColumn::Mark: return texts.mark;
    case LedgerColumn::Type: return texts.type;
    case LedgerColumn::Description: return texts.description;
    case LedgerColumn::Category: return texts.category;
    default: break;
    }
    // unusual is the entry's position plus one, which leaves 0 to say that the row has no entry.
    if (texts.unusual == 0)
        return kFromNumbers;
    const UnusualTexts &unusual = m_unusual[texts.unusual - 1];
    switch (column) {
    case LedgerColumn::Date: return unusual.date;
    case LedgerColumn::Debit: return unusual.debit;
    case LedgerColumn::Credit: return unusual.credit;
    case LedgerColumn::Balance: return unusual.balance;
    case LedgerColumn::Order: return unusual.order;
    default: return kFromNumbers;
    }
}

// Gives the row an entry in m_unusual if it has none, a freed one first, and returns the field of
// the column. The reference holds only until m_unusual grows again. A column without a field of
// its own here ends up in the order field.
quint32 &LedgerModel::unusualText(quint32 slot, int column)
{
    RowTexts &texts = m_rowTexts[slot];
    if (texts.unusual == 0) {
        if (!m_freeUnusual.empty()) {
            texts.unusual = m_freeUnusual.back() + 1;
            m_freeUnusual.pop_back();
            // A freed entry may still hold the texts of its former row, so it is reset before use.
            m_unusual[texts.unusual - 1] = UnusualTexts();
        } else {
            m_unusual.emplace_back();
            texts.unusual = quint32(m_unusual.size());
        }
    }
    UnusualTexts &unusual = m_unusual[texts.unusual - 1];
    switch (column) {
    case LedgerColumn::Date: return unusual.date;
    case LedgerColumn::Debit: return unusual.debit;
    case LedgerColumn::Credit: return unusual.credit;
    case LedgerColumn::Balance: return unusual.balance;
    default: return unusual.order;
    }
}

// Sets or removes the kept text of a cell. An entry exists only while at least one of its five
// fields differs from kFromNumbers, so that ordinary rows take no room in m_unusual.
void LedgerModel::setUnusualText(quint32 slot, int column, quint32 index)
{
    RowTexts &texts = m_rowTexts[slot];
    // Nothing to remove; going on would create an entry only to free it again.
    if (index == kFromNumbers && texts.unusual == 0)
        return;
    unusualText(slot, column) = index;
    const UnusualTexts &unusual = m_unusual[texts.unusual - 1];
    if (unusual.date == kFromNumbers && unusual.debit == kFromNumbers && unusual.credit == kFromNumbers
        && unusual.balance == kFromNumbers && unusual.order == kFromNumbers) {
        m_freeUnusual.push_back(texts.unusual - 1);
        texts.unusual = 0;
    }
}

// Whether readCell would make exactly this text from the numbers, so that it need not be stored.
// With a point as decimal separator, "1.50" is 150 cents and comes back as "1.50"; "1.5" is also
// 150 cents but would come back changed, so it is kept as written. The balance always answers
// false, its text being handled apart.
bool LedgerModel::madeFromNumbers(const LedgerNumbers &numbers, int column, const QString &text) const
{
    switch (column) {
    case LedgerColumn::Date: {
        char date[10];
        return writeDate(numbers.dateKey, date) && text == QLatin1StringView(date, 10);
    }
    case LedgerColumn::Debit:
        // Zero is made as empty text, so an empty cell needs no entry, while a written "0.00"
        // does.
        return text == m_amounts.format(numbers.debitCents, true);
    case LedgerColumn::Credit:
        return text == m_amounts.format(numbers.creditCents, true);
    case LedgerColumn::Order:
        return text == QString::number(numbers.orderNumber);
    default:
        return false;
    }
}

// A kept text goes before the numbers; only without one is the text made from them.
QString LedgerModel::readCell(quint32 slot, int column) const
{
    const quint32 index = textIndex(slot, column);
    if (index != kFromNumbers)
        return m_texts.text(index);
    const LedgerNumbers &numbers = m_numbers[slot];
    switch (column) {
    case LedgerColumn::Date: {
        char date[10];
        return writeDate(numbers.dateKey, date) ? QString::fromLatin1(date, 10) : QString();
    }
    case LedgerColumn::Debit: return m_amounts.format(numbers.debitCents, true);
    case LedgerColumn::Credit: return m_amounts.format(numbers.creditCents, true);
    case LedgerColumn::Balance:
        // A computed balance is formatted when read, in the locale of that
        // moment: a view reads only the rows it shows.
        return numbers.balanceComputed ? routines::formatCents(numbers.balanceCents(), false) : QString();
    case LedgerColumn::Order: return QString::number(numbers.orderNumber);
    default: return QString();
    }
}

// The bytes lie either in the text table or in scratch, so the view must be used before scratch is
// filled again or the texts change. A date is written straight from its key, without passing
// through a QString.
QByteArrayView LedgerModel::cellUtf8(int row, int column, CellBuffer &scratch) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const quint32 slot = slotOf(row);
    const quint32 index = textIndex(slot, column);
    if (index != kFromNumbers)
        return m_texts.utf8(index);
    if (column == LedgerColumn::Date) {
        char date[10];
        if (!writeDate(m_numbers[slot].dateKey, date))
            return {};
        std::copy(date, date + 10, scratch.begin());
        return QByteArrayView(scratch.data(), 10);
    }
    const QByteArray bytes = readCell(slot, column).toUtf8();
    const qsizetype size = std::min<qsizetype>(bytes.size(), qsizetype(scratch.size()));
    std::copy(bytes.cbegin(), bytes.cbegin() + size, scratch.begin());
    return QByteArrayView(scratch.data(), size);
}

// The one place where a cell's text becomes numbers and kept text together. It tells no view: the
// callers emit dataChanged, or write slots that m_order does not show yet.
void LedgerModel::writeCell(quint32 slot, int column, const QString &text)
{
    RowTexts &texts = m_rowTexts[slot];
    LedgerNumbers &numbers = m_numbers[slot];
    const QString clean = cleanText(text);
    switch (column) {
    case LedgerColumn::Mark:
        texts.mark = m_texts.intern(clean);
        // Kept in step with the mark, because the colours and the bank balance read this flag and
        // not the text.
        numbers.pointed = isPointingMark(clean);
        break;
    case LedgerColumn::Date:
        numbers.dateKey = dateKeyOf(clean);
        break;
    case LedgerColumn::Type: texts.type = m_texts.intern(clean); break;
    case LedgerColumn::Description: texts.description = m_texts.intern(clean); break;
    case LedgerColumn::Category: texts.category = m_texts.intern(clean); break;
    case LedgerColumn::Debit: numbers.debitCents = amountCents(clean); break;
    case LedgerColumn::Credit: numbers.creditCents = amountCents(clean); break;
    case LedgerColumn::Balance:
        // A written balance is shown as written until the running balances are computed again; its
        // value is still parsed because the background colour depends on its sign.
        numbers.balanceComputed = false;
        numbers.setBalanceCents(balanceCents(clean));
        setUnusualText(slot, column, clean.isEmpty() ? kFromNumbers : m_texts.intern(clean));
        break;
    case LedgerColumn::Order: numbers.orderNumber = orderNumberOf(clean); break;
    default: break;
    }
    // Has to follow the switch, since the comparison uses the number just stored.
    if (column == LedgerColumn::Date || column == LedgerColumn::Debit || column == LedgerColumn::Credit
        || column == LedgerColumn::Order)
        setUnusualText(slot, column, madeFromNumbers(numbers, column, clean) ? kFromNumbers : m_texts.intern(clean));
    changed();
}

quint32 LedgerModel::internText(const QString &text)
{
    return m_texts.intern(cleanText(text));
}

int LedgerModel::dateKeyOf(const QString &text)
{
    // "dd/mm/yyyy", the form of nearly every date, read without the detour
    // through number parsing that DateNum takes (the same key).
    if (text.size() == 10 && text.at(2) == u'/' && text.at(5) == u'/') {
        // "05/01/2024" gives 2024 * 10000 + 1 * 100 + 5 = 20240105, so keys compare in date order.
        // When a character is not a digit, the values read here are dropped and DateNum decides.
        int value[10] = {};
        bool plain = true;
        for (const int at : {0, 1, 3, 4, 6, 7, 8, 9}) {
            const char16_t c = text.at(at).unicode();
            plain = plain && c >= u'0' && c <= u'9';
            value[at] = c - u'0';
        }
        if (plain) {
            return ((value[6] * 10 + value[7]) * 100 + value[8] * 10 + value[9]) * 10000
                + (value[3] * 10 + value[4]) * 100 + value[0] * 10 + value[1];
        }
    }
    return routines::DateNum(cleanText(text));
}

qint64 LedgerModel::centsOf(const QString &text)
{
    return amountCents(cleanText(text));
}

routines::WideCents LedgerModel::balanceCentsOf(const QString &text)
{
    return balanceCents(cleanText(text));
}

// Adds an eighth and 256 rows to spare, so that repeated small additions do not copy the arrays
// each time: one row added to a full 1000 reserves 1001 + 125 + 256 = 1382.
void LedgerModel::reserveMore(size_t rows)
{
    const auto reserve = [rows](auto &items) {
        const size_t needed = items.size() + rows;
        if (items.capacity() < needed)
            items.reserve(needed + needed / 8 + 256);
    };
    reserve(m_numbers);
    reserve(m_rowTexts);
    reserve(m_order);
}

// Empties the storage without telling the views, so callers put it between beginResetModel and
// endResetModel. Text indexes taken before it no longer count.
void LedgerModel::dropRows()
{
    m_numbers.clear();
    m_rowTexts.clear();
    m_unusual.clear();
    m_freeUnusual.clear();
    m_order.clear();
    m_freeSlots.clear();
    m_texts.clear();
    m_scratch.clear();
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    LargeVector<quint32>().swap(m_sortedOrder);
}

void LedgerModel::reserveSlots(size_t rows)
{
    // Room for the rows the user adds next: the first insertion after
    // opening must not copy the whole ledger. Memory not written to yet
    // costs nothing.
    const size_t room = rows + rows / 8 + 256;
    m_numbers.reserve(room);
    m_rowTexts.reserve(room);
    m_order.reserve(room);
}

// Returns a blank slot, a released one if possible, otherwise a new one at the end of both arrays.
// Growing them can move the rows, so references into m_numbers or m_rowTexts must be taken after
// this call.
quint32 LedgerModel::takeSlot()
{
    if (!m_freeSlots.empty()) {
        const quint32 slot = m_freeSlots.back();
        m_freeSlots.pop_back();
        m_rowTexts[slot] = RowTexts();
        m_numbers[slot] = LedgerNumbers();
        return slot;
    }
    m_rowTexts.emplace_back();
    m_numbers.emplace_back();
    return quint32(m_numbers.size() - 1);
}

// Fills a slot from nine texts but does not show it: the row exists for the views only once the
// caller puts the slot into m_order.
quint32 LedgerModel::newSlot(const LedgerCells &cells, quint64 id)
{
    const quint32 slot = takeSlot();
    for (int column = 0; column < LedgerColumn::Count; ++column)
        writeCell(slot, column, cells[size_t(column)]);
    // An id of 0 asks for a new identity; another one is taken over as given, without a check that
    // no other row has it.
    m_numbers[slot].id = id != 0 ? id : RowIds::next();
    return slot;
}

// Blanks a slot and offers it for reuse. The caller still has to take it out of m_order, or a
// later row would appear in two places.
void LedgerModel::releaseSlot(quint32 slot)
{
    RowTexts &texts = m_rowTexts[slot];
    // The entry must be handed back before the texts are blanked, since they hold the only
    // reference to it.
    if (texts.unusual != 0)
        m_freeUnusual.push_back(texts.unusual - 1);
    texts = RowTexts();
    m_numbers[slot] = LedgerNumbers();
    m_freeSlots.push_back(slot);
    changed();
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
    // 0 stands for no row, as rowId answers outside the list.
    if (id == 0)
        return -1;
    // Slots in their own order, then the row that shows the slot: two
    // passes straight through memory rather than one jumping around it.
    const auto found = std::find_if(m_numbers.cbegin(), m_numbers.cend(),
                                    [id](const LedgerNumbers &numbers) { return numbers.id == id; });
    if (found == m_numbers.cend())
        return -1;
    const quint32 slot = quint32(found - m_numbers.cbegin());
    const auto row = std::find(m_order.cbegin(), m_order.cend(), slot);
    return row == m_order.cend() ? -1 : int(row - m_order.cbegin());
}

void LedgerModel::setRows(const std::vector<LedgerCells> &rows)
{
    beginResetModel();
    dropRows();
    reserveSlots(rows.size());
    for (const LedgerCells &cells : rows)
        m_order.push_back(newSlot(cells, 0));
    // Needed for an empty list of rows, where no cell is written that would report the change.
    changed();
    endResetModel();
}

// Replaces the ledger with count rows, calling fill once for each in order. The old rows and texts
// are already gone by then, so fill must intern its texts during the call and not before.
void LedgerModel::loadRows(qsizetype count, const std::function<void(LoadedRow &)> &fill)
{
    // A negative count becomes 0, and the upper bound keeps row numbers well within an int.
    count = std::clamp<qsizetype>(count, 0, std::numeric_limits<qint32>::max() / 2);
    beginResetModel();
    dropRows();
    reserveSlots(size_t(count));
    placeLoadedRows(count, fill);
    endResetModel();
}

void LedgerModel::appendLoadedRows(qsizetype count, const std::function<void(LoadedRow &)> &fill)
{
    // The bound covers the rows already there, so that the total stays under the same limit as in
    // loadRows.
    count = std::clamp<qsizetype>(count, 0, std::numeric_limits<qint32>::max() / 2 - rowCount());
    if (count == 0)
        return;
    reserveMore(size_t(count));
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + int(count) - 1);
    placeLoadedRows(count, fill);
    endInsertRows();
}

void LedgerModel::placeLoadedRows(qsizetype count, const std::function<void(LoadedRow &)> &fill)
{
    LoadedRow row;
    for (qsizetype at = 0; at < count; ++at) {
        // Starts each row blank, so that a field fill leaves alone does not carry over from the
        // row before.
        row = LoadedRow();
        fill(row);
        m_order.push_back(placeLoadedRow(row));
    }
    // Placing a loaded row does not report a change itself; once for the whole batch is enough.
    changed();
}

// Stores a row whose numbers are already parsed. The mark, type, description and category arrive
// as indexes into m_texts and are taken as they are. The pointed flag is not derived from the mark
// here, so fill has to set both to agree.
quint32 LedgerModel::placeLoadedRow(const LoadedRow &row)
{
    const quint32 slot = takeSlot();
    LedgerNumbers &numbers = m_numbers[slot];
    numbers = row.numbers;
    // Comes after the copy of the numbers, which would overwrite the identity.
    numbers.id = RowIds::next();
    RowTexts &texts = m_rowTexts[slot];
    texts.mark = row.mark;
    texts.type = row.type;
    texts.description = row.description;
    texts.category = row.category;
    for (const auto &[column, text] : {std::pair<int, const QString *>{LedgerColumn::Date, &row.date},
                                       {LedgerColumn::Debit, &row.debit},
                                       {LedgerColumn::Credit, &row.credit},
                                       {LedgerColumn::Order, &row.order}}) {
        // A null text means that the numbers say it all; an empty one that is not null is compared
        // like any other and kept if the numbers would show something else.
        if (!text->isNull() && !madeFromNumbers(numbers, column, *text))
            setUnusualText(slot, column, internText(*text));
    }
    // A computed balance is made from its number when read, so a text delivered with it is
    // ignored.
    if (!numbers.balanceComputed && !row.balance.isEmpty())
        setUnusualText(slot, LedgerColumn::Balance, internText(row.balance));
    return slot;
}

void LedgerModel::appendRows(const std::vector<LedgerCells> &rows)
{
    if (rows.empty())
        return;
    reserveMore(rows.size());
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
    for (const LedgerCells &cells : rows)
        m_order.push_back(newSlot(cells, 0));
    endInsertRows();
}

quint64 LedgerModel::insertRowAt(int index, const LedgerCells &cells, quint64 id)
{
    // An index below 0 inserts at the top, one past the end appends.
    index = std::clamp(index, 0, rowCount());
    // The slot can be filled before the insertion is announced, because the row count comes from
    // m_order, which does not hold it yet.
    const quint32 slot = newSlot(cells, id);
    beginInsertRows(QModelIndex(), index, index);
    m_order.insert(m_order.begin() + index, slot);
    endInsertRows();
    return m_numbers[slot].id;
}

// Rows may come in any order, repeated or outside the list.
void LedgerModel::removeRowsAt(QList<int> rows)
{
    const int count = rowCount();
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [count](int row) { return row < 0 || row >= count; }),
               rows.end());
    if (rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end());
    // A repeated row would release its slot twice, and the slot would later be given to two
    // different rows.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());

    // Runs of consecutive rows, each removed in one step from the last to
    // the first, so that earlier runs keep their indexes.
    std::vector<std::pair<int, int>> runs;
    // Rows 2, 3, 4 and 7 become the runs (2, 4) and (7, 7), both ends included.
    for (const int row : rows) {
        if (!runs.empty() && runs.back().second + 1 == row)
            runs.back().second = row;
        else
            runs.emplace_back(row, row);
    }
    if (runs.size() <= size_t(kMaxRemovalSteps)) {
        for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
            beginRemoveRows(QModelIndex(), run->first, run->second);
            // The slots are released while m_order still holds them, since slotOf reads them from
            // there.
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
    std::vector<bool> removed(m_order.size(), false);
    for (const int row : rows) {
        removed[size_t(row)] = true;
        releaseSlot(slotOf(row));
    }
    // Closes the gaps in place: kept never passes row, so only entries already read are
    // overwritten, and the remaining rows keep their order.
    size_t kept = 0;
    for (size_t row = 0; row < m_order.size(); ++row) {
        if (!removed[row])
            m_order[kept++] = m_order[row];
    }
    m_order.resize(kept);
    endResetModel();
}

void LedgerModel::clear()
{
    // An already empty ledger is left alone, so the views see no reset and no change is reported.
    if (m_order.empty())
        return;
    beginResetModel();
    dropRows();
    changed();
    endResetModel();
}

// Writes the cells directly instead of through setCell, so that the views get one notice for the
// whole selection. It spans the first to the last row touched, including rows between them that
// did not change; rows outside the list are skipped.
void LedgerModel::setMarks(const QList<int> &rows, const QString &mark)
{
    int first = rowCount();
    int last = -1;
    for (const int row : rows) {
        if (row < 0 || row >= rowCount())
            continue;
        writeCell(slotOf(row), LedgerColumn::Mark, mark);
        first = std::min(first, row);
        last = std::max(last, row);
    }
    if (last >= 0)
        notifyRows(first, last, 0, LedgerColumn::Count - 1);
}

void LedgerModel::setTodayRow(int row)
{
    const int previous = m_todayRow;
    // Stored before the notices, because a view may read TodayMarkRole while handling them. It is
    // a row number and not an identity, so the insertions and removals above do not shift it.
    m_todayRow = row;
    if (previous == row)
        return;
    if (previous >= 0 && previous < rowCount())
        notifyRows(previous, previous, LedgerColumn::Mark, LedgerColumn::Mark);
    if (row >= 0 && row < rowCount())
        notifyRows(row, row, LedgerColumn::Mark, LedgerColumn::Mark);
}

// Both corners must lie inside the list, since an index outside it would be invalid; the callers
// check their rows first.
void LedgerModel::notifyRows(int first, int last, int firstColumn, int lastColumn)
{
    emit dataChanged(index(first, firstColumn), index(last, lastColumn));
}
