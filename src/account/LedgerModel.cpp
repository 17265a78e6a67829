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
    return text.isEmpty() ? 0 : routines::toCents(routines::Util2Dble(text));
}

// The order within a date is written "1", "2", ... by the ledger, and in the
// display form of an amount ("1.00", "1,000.00") by older readers: its value
// is the leading number once the locale's grouping is set aside.
int orderNumberOf(const QString &text)
{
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

constexpr int kMaxRemovalSteps = 32;

} // namespace

LedgerModel::LedgerModel(QObject *parent) : QAbstractTableModel(parent) {}

LedgerModel::~LedgerModel() = default;

int LedgerModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int LedgerModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : LedgerColumn::Count;
}

QVariant LedgerModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= LedgerColumn::Count)
        return QVariant();
    const LedgerRow &row = at(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return readCell(row, column);
    case Qt::BackgroundRole:
        return QBrush(LedgerColours::background(row, index.row(), column));
    case Qt::ForegroundRole:
        if (const auto colour = LedgerColours::foreground(row, column))
            return QBrush(*colour);
        return QVariant();
    case Qt::TextAlignmentRole:
        if (column == LedgerColumn::Debit || column == LedgerColumn::Credit
            || column == LedgerColumn::Balance)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    case RowIdRole:
        return QVariant::fromValue(row.id);
    case TodayMarkRole:
        return column == LedgerColumn::Mark && index.row() == m_todayRow && routines::gRepereDateJour;
    case PointedRole:
        return row.isPointed();
    default:
        return QVariant();
    }
}

QVariant LedgerModel::headerData(int section, Qt::Orientation orientation, int role) const
{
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
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

QString LedgerModel::readCell(const LedgerRow &row, int column)
{
    switch (column) {
    case LedgerColumn::Mark: return row.mark;
    case LedgerColumn::Date: return row.date;
    case LedgerColumn::Type: return row.type;
    case LedgerColumn::Description: return row.description;
    case LedgerColumn::Category: return row.category;
    case LedgerColumn::Debit: return row.debit;
    case LedgerColumn::Credit: return row.credit;
    case LedgerColumn::Balance:
        if (!row.balanceComputed)
            return row.balanceText;
        if (row.balanceFormatted.isNull())
            row.balanceFormatted = routines::formatCents(row.balanceCents, false);
        return row.balanceFormatted;
    case LedgerColumn::Order: return row.order;
    default: return QString();
    }
}

void LedgerModel::writeCell(LedgerRow &row, int column, const QString &text)
{
    const QString clean = cleanText(text);
    switch (column) {
    case LedgerColumn::Mark: row.mark = clean; break;
    case LedgerColumn::Date:
        row.date = clean;
        row.dateKey = routines::DateNum(clean);
        break;
    case LedgerColumn::Type: row.type = clean; break;
    case LedgerColumn::Description: row.description = clean; break;
    case LedgerColumn::Category: row.category = clean; break;
    case LedgerColumn::Debit:
        row.debit = clean;
        row.debitCents = amountCents(clean);
        break;
    case LedgerColumn::Credit:
        row.credit = clean;
        row.creditCents = amountCents(clean);
        break;
    case LedgerColumn::Balance:
        row.balanceText = clean;
        row.balanceComputed = false;
        row.balanceFormatted = QString();
        row.balanceCents = amountCents(clean);
        break;
    case LedgerColumn::Order:
        row.order = clean;
        row.orderNumber = orderNumberOf(clean);
        break;
    default: break;
    }
}

LedgerModel::RowPointer LedgerModel::makeRow(const LedgerCells &cells, quint64 id)
{
    auto row = std::make_unique<LedgerRow>();
    for (int column = 0; column < LedgerColumn::Count; ++column)
        writeCell(*row, column, cells[size_t(column)]);
    row->id = id != 0 ? id : RowIds::next();
    return row;
}

QString LedgerModel::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    return readCell(at(row), column);
}

void LedgerModel::setCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= LedgerColumn::Count)
        return;
    writeCell(*m_rows[size_t(row)], column, text);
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
        result[size_t(column)] = readCell(at(row), column);
    return result;
}

quint64 LedgerModel::rowId(int row) const
{
    return row >= 0 && row < rowCount() ? at(row).id : 0;
}

int LedgerModel::rowOfId(quint64 id) const
{
    if (id == 0)
        return -1;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i]->id == id)
            return int(i);
    }
    return -1;
}

void LedgerModel::setRows(const std::vector<LedgerCells> &rows)
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(rows.size());
    for (const LedgerCells &cells : rows)
        m_rows.push_back(makeRow(cells, 0));
    endResetModel();
}

void LedgerModel::loadRows(std::vector<std::unique_ptr<LedgerRow>> rows)
{
    beginResetModel();
    for (RowPointer &row : rows)
        row->id = RowIds::next();
    m_rows = std::move(rows);
    endResetModel();
}

void LedgerModel::appendRows(const std::vector<LedgerCells> &rows)
{
    if (rows.empty())
        return;
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
    m_rows.reserve(m_rows.size() + rows.size());
    for (const LedgerCells &cells : rows)
        m_rows.push_back(makeRow(cells, 0));
    endInsertRows();
}

quint64 LedgerModel::insertRowAt(int index, const LedgerCells &cells, quint64 id)
{
    index = std::clamp(index, 0, rowCount());
    RowPointer row = makeRow(cells, id);
    const quint64 newId = row->id;
    beginInsertRows(QModelIndex(), index, index);
    m_rows.insert(m_rows.begin() + index, std::move(row));
    endInsertRows();
    return newId;
}

void LedgerModel::removeRowsAt(QList<int> rows)
{
    const int count = rowCount();
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [count](int row) { return row < 0 || row >= count; }),
               rows.end());
    if (rows.isEmpty())
        return;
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
            m_rows.erase(m_rows.begin() + run->first, m_rows.begin() + run->second + 1);
            endRemoveRows();
        }
        return;
    }
    // A selection in many pieces: one pass and one reset rather than a
    // removal (and a move of every later row) per piece.
    beginResetModel();
    std::vector<bool> removed(m_rows.size(), false);
    for (const int row : rows)
        removed[size_t(row)] = true;
    size_t kept = 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (!removed[i])
            m_rows[kept++] = std::move(m_rows[i]);
    }
    m_rows.resize(kept);
    endResetModel();
}

void LedgerModel::clear()
{
    if (m_rows.empty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void LedgerModel::setMarks(const QList<int> &rows, const QString &mark)
{
    const QString clean = cleanText(mark);
    int first = rowCount();
    int last = -1;
    for (const int row : rows) {
        if (row < 0 || row >= rowCount())
            continue;
        m_rows[size_t(row)]->mark = clean;
        first = std::min(first, row);
        last = std::max(last, row);
    }
    if (last >= 0)
        notifyRows(first, last, 0, LedgerColumn::Count - 1);
}

void LedgerModel::setTodayRow(int row)
{
    const int previous = m_todayRow;
    m_todayRow = row;
    if (previous == row)
        return;
    if (previous >= 0 && previous < rowCount())
        notifyRows(previous, previous, LedgerColumn::Mark, LedgerColumn::Mark);
    if (row >= 0 && row < rowCount())
        notifyRows(row, row, LedgerColumn::Mark, LedgerColumn::Mark);
}

void LedgerModel::notifyRows(int first, int last, int firstColumn, int lastColumn)
{
    emit dataChanged(index(first, firstColumn), index(last, lastColumn));
}
