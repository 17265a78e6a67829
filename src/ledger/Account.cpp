/*
 * Keeps the operations of an account in order: it sorts them, places new ones by date, finds the
 * rows of a date range and has the balances written, while the rows themselves live in the
 * LedgerModel. The sort mode m_triListOperation ties this together: 1 is date ascending, -1 date
 * descending, and another value means the rows may not be in date order. An entry goes through
 * CalIndex, which puts a non-empty ledger back in date order when it must, and then placeRow,
 * which numbers the row by that mode. Positions and range ends count from 1, model rows from 0.
 */
#include "ledger/Account.h"

#include "numbers/Amounts.h"
#include "numbers/Clock.h"
#include "numbers/Dates.h"
#include "settings/SettingsStore.h"
#include "sounds/SoundOutput.h"
#include "sounds/Sounds.h"
#include "texts/Limits.h"
#include "texts/TextCompare.h"

#include <optional>
#include <algorithm>
#include <cmath>

namespace {

// Each press on a header other than the date doubles the sort mode. Past
// this value it stays put: any value but 1 and -1 means "sorted on another
// column", and a mode that fits in 32 bits survives every reader.
constexpr qint64 kMaxSortMode = qint64(1) << 30;

// The sign survives the doubling, so the mode still tells the last date direction: 1 gives 2, then
// 4, and -1 gives -2. Zero stays zero.
qint64 doubledMode(qint64 mode)
{
    // Testing against half the limit before multiplying keeps the product in range: 2^29 still
    // doubles to 2^30, and 2^30 then stays. A mode already beyond the limit is returned unchanged,
    // not pulled back.
    if (mode > kMaxSortMode / 2)
        return std::max(mode, kMaxSortMode);
    if (mode < -kMaxSortMode / 2)
        return std::min(mode, -kMaxSortMode);
    return mode * 2;
}

QString padded(const QString &text, int width)
{
    return routines::formatagedate(text, width);
}

} // namespace

// The three models are children of this object, so Qt deletes them with it.
Account::Account(QObject *parent)
    : QObject(parent),
      m_ledger(new LedgerModel(this)),
      m_autoMois(new AutoOperationModel(AutoOperationModel::kMonthlyColumns, this)),
      m_autoAnnee(new AutoOperationModel(AutoOperationModel::kYearlyColumns, this))
{
    m_directions.fill(Qt::AscendingOrder);
}

Account::~Account() = default;

void Account::setBmodif(bool modified)
{
    if (m_bmodif == modified)
        return;
    m_bmodif = modified;
    emit bmodifChanged(modified);
}

// Stores the text and tells listeners, no more: the balances that start from it are not
// recalculated here, and the modified flag is not set.
void Account::setSoldeInit(const QString &text)
{
    if (m_soldeInit == text)
        return;
    m_soldeInit = text;
    emit soldeInitChanged(text);
}

void Account::setSoldeBanque(const QString &text)
{
    if (m_soldeBanque == text)
        return;
    m_soldeBanque = text;
    emit soldeBanqueChanged(text);
}

// ---- Order and sorting --------------------------------------------------------

Qt::SortOrder Account::columnDirection(int column) const
{
    if (column < 0 || column >= LedgerColumn::Count)
        return Qt::AscendingOrder;
    return m_directions[size_t(column)];
}

void Account::setColumnDirection(int column, Qt::SortOrder order)
{
    if (column >= 0 && column < LedgerColumn::Count)
        m_directions[size_t(column)] = order;
}

void Account::headerClicked(int column)
{
    if (column < 0 || column >= LedgerColumn::Count)
        return;
    // Only a press on the column already sorted flips its direction. The first press on another
    // column uses the direction stored for it.
    if (column == m_sortColumn) {
        Qt::SortOrder &direction = m_directions[size_t(column)];
        direction = direction == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    ListOperation_HeaderPressed(column);
}

// Sorts by the column's stored direction without flipping it, so a caller sets the direction
// first. The result is true even for a column out of range, which changes nothing.
bool Account::ListOperation_HeaderPressed(int column)
{
    if (column < 0 || column >= LedgerColumn::Count)
        return true;
    if (column != LedgerColumn::Date) {
        m_triListOperation = doubledMode(m_triListOperation);
    } else {
        const Qt::SortOrder direction = m_directions[LedgerColumn::Date];
        m_triListOperation = direction == Qt::AscendingOrder ? 1 : -1;
        // The mark and category columns take over the date's direction: after a descending date
        // sort, a first press on the mark header sorts descending too.
        m_directions[LedgerColumn::Mark] = direction;
        m_directions[LedgerColumn::Category] = direction;
    }
    m_sortColumn = column;
    const Qt::SortOrder order = m_directions[size_t(column)];
    m_ledger->sortByColumn(column, order);
    // Running balances are rewritten only once the rows stand in date order; a sort on another
    // column does not recalculate them.
    if (m_triListOperation == 1 || m_triListOperation == -1)
        CalcSolde();
    // A sort alone marks the account as modified, and so does any call that sorts through here,
    // such as CalIndex.
    setBmodif(true);
    emit sortChanged(column, order);
    return true;
}

void Account::TriParDateUp()
{
    m_directions[LedgerColumn::Date] = Qt::AscendingOrder;
    m_directions[LedgerColumn::Mark] = Qt::AscendingOrder;
    m_directions[LedgerColumn::Category] = Qt::AscendingOrder;
    ListOperation_HeaderPressed(LedgerColumn::Date);
    m_triListOperation = 1;
}

void Account::TriParDateDown()
{
    m_directions[LedgerColumn::Date] = Qt::DescendingOrder;
    m_directions[LedgerColumn::Mark] = Qt::DescendingOrder;
    m_directions[LedgerColumn::Category] = Qt::DescendingOrder;
    ListOperation_HeaderPressed(LedgerColumn::Date);
    m_triListOperation = -1;
}

// Unlike TriParDateUp and TriParDateDown, this leaves the sort mode, the balances and the modified
// flag alone. CalIndex and placeRow go by the mode, so the caller must see that it agrees with the
// order given here.
void Account::sortLedgerByDate(Qt::SortOrder order)
{
    m_directions[LedgerColumn::Date] = order;
    m_directions[LedgerColumn::Mark] = order;
    m_directions[LedgerColumn::Category] = order;
    m_sortColumn = LedgerColumn::Date;
    m_ledger->sortByColumn(LedgerColumn::Date, order);
    emit sortChanged(LedgerColumn::Date, order);
}

// ---- Insertion by date -----------------------------------------------------------

qint64 Account::dateKey(const QString &jour, const QString &mois, const QString &annee)
{
    const double key = routines::leadingNumber(annee) * 10000 + routines::leadingNumber(mois) * 100
        + routines::leadingNumber(jour);
    // Far beyond any date: held where the comparison with row keys still works.
    return qint64(std::clamp(std::trunc(key), -1e15, 1e15));
}

// Gives the position, counted from 1, where a row of this date belongs. This is not a pure
// look-up: when the ledger is sorted on another column it is first sorted by date again, which
// moves rows, rewrites balances and sets the modified flag. Row numbers taken before the call may
// then be out of date.
int Account::CalIndex(const QString &jour, const QString &mois, const QString &annee)
{
    // An empty ledger answers at once and keeps its mode, whatever it is.
    if (m_ledger->rowCount() == 0)
        return 1;
    // The sign picks the direction to go back to: mode 4 is sorted ascending again, mode -8
    // descending. Mode 0 counts as ascending.
    if (m_triListOperation >= 0) {
        if (m_triListOperation != 1)
            TriParDateUp();
        return CalIndexUp(jour, mois, annee);
    }
    if (m_triListOperation != -1)
        TriParDateDown();
    return CalindexDown(jour, mois, annee);
}

int Account::CalIndexUp(const QString &jour, const QString &mois, const QString &annee) const
{
    return m_ledger->insertionPositionAscending(dateKey(jour, mois, annee));
}

int Account::CalindexDown(const QString &jour, const QString &mois, const QString &annee) const
{
    return m_ledger->insertionPositionDescending(dateKey(jour, mois, annee));
}

// Places the row at the position the caller chose, without looking at its date. It neither sets
// the modified flag nor emits operationWritten, as enterOperation does.
quint64 Account::Classement(int position, const oLigne &ligne)
{
    return m_ledger->rowId(placeRow(position, ligne, 0));
}

int Account::placeRow(int position, const oLigne &ligne, quint64 id)
{
    const int count = m_ledger->rowCount();
    // A position outside 1 to count + 1 is brought to the nearest end, then turned into a model
    // row.
    const int index = std::clamp(position, 1, count + 1) - 1;
    const QString date = padded(ligne.jour, 2) + u'/' + padded(ligne.mois, 2) + u'/'
        + padded(ligne.annee, 4);

    // The order within the date continues from the neighbour on the older
    // side, so the rows of one date keep their order through any sort.
    QString order;
    if (m_triListOperation == 1) {
        if (index == 0 || m_ledger->cell(index - 1, LedgerColumn::Date) != date)
            order = QStringLiteral("1");
        else
            order = QString::number(m_ledger->numbers(index - 1).orderNumber + 1);
    } else if (m_triListOperation == -1) {
        if (index == count || m_ledger->cell(index, LedgerColumn::Date) != date)
            order = QStringLiteral("1");
        else
            order = QString::number(m_ledger->numbers(index).orderNumber + 1);
    }

    const LedgerCells cells = {ligne.pointage, date, ligne.nature, ligne.description, ligne.code,
                               ligne.debit, ligne.credit, ligne.solde, order};
    m_ledger->insertRowAt(index, cells, id);

    // Rows of the same date on the newer side follow on from the new row.
    if (m_triListOperation == 1) {
        // Each row takes the number of the one before it plus one, so the loop must walk away from
        // the new row. With orders 1, 2, 3 on one date and a row inserted after the first, the new
        // row gets 2 and the next two become 3 and 4.
        for (int row = index + 1; row < m_ledger->rowCount() && m_ledger->cell(row, LedgerColumn::Date) == date; ++row)
            m_ledger->setCell(row, LedgerColumn::Order,
                              QString::number(m_ledger->numbers(row - 1).orderNumber + 1));
    } else if (m_triListOperation == -1) {
        // In descending order the newer side lies above, so the walk goes up.
        for (int row = index - 1; row >= 0 && m_ledger->cell(row, LedgerColumn::Date) == date; --row)
            m_ledger->setCell(row, LedgerColumn::Order,
                              QString::number(m_ledger->numbers(row + 1).orderNumber + 1));
    }
    return index;
}

quint64 Account::enterOperation(oLigne &ligne, quint64 id)
{
    setBmodif(true);
    // The caller's line is padded in place, so it holds the date parts as they were entered.
    ligne.jour = padded(ligne.jour, 2);
    ligne.mois = padded(ligne.mois, 2);
    ligne.annee = padded(ligne.annee, 4);
    // The position must be found before placeRow runs: CalIndex may sort the ledger, and placeRow
    // reads the mode and the neighbouring rows as that sort leaves them.
    const int position = std::max(CalIndex(ligne.jour, ligne.mois, ligne.annee), 1);
    const int row = placeRow(position, ligne, id);
    const quint64 newId = m_ledger->rowId(row);
    emit operationWritten(row, newId);
    return newId;
}

// Returns 0, with the line untouched, when the ledger is full.
quint64 Account::EcritOperation(oLigne &ligne)
{
    // Callers tell the user before they get here; this only makes sure.
    if (m_ledger->rowCount() >= Limits::kMaximumOperations)
        return 0;
    return enterOperation(ligne, 0);
}

quint64 Account::RemplaceOperation(quint64 id, oLigne &ligne)
{
    const int row = m_ledger->rowOfId(id);
    quint64 newId = 0;
    // The old row goes first, so that the new position is worked out among the remaining rows
    // only; the new row is entered under the same id. An id that is not found is no error: the
    // line is entered as a new operation.
    if (row >= 0) {
        m_ledger->removeRowsAt({row});
        newId = enterOperation(ligne, id);
    } else {
        newId = enterOperation(ligne, 0);
    }
    setBmodif(true);
    return newId;
}

// ---- Date ranges ----------------------------------------------------------------

// A date placed before the first row or past the last gives that row, for
// the start and the end of a range alike.
static std::optional<int> edgeRow(int position, int count)
{
    // Tested before the upper edge, so an empty ledger gives 1 and not its count of 0.
    if (position < 2)
        return 1;
    if (position > count)
        return count;
    return std::nullopt;
}

// Gives the row, counted from 1, at the older end of a range. Like CalIndex, it may sort the
// ledger by date first.
int Account::CalIndexDebut(const QString &jour, const QString &mois, const QString &annee)
{
    const int position = CalIndex(jour, mois, annee);
    const int count = m_ledger->rowCount();
    if (const auto edge = edgeRow(position, count))
        return *edge;
    const qint64 key = dateKey(jour, mois, annee);
    int row = position;
    if (m_triListOperation > 0) {
        // Steps back over rows on or after the date. With days 1, 5, 5, 9 and a search for 5 from
        // position 4, it passes both fives and stops at row 2.
        while (row >= 2 && m_ledger->numbers(row - 2).dateKey >= key)
            --row;
        return row;
    }
    // In descending order the older end lies further down. With days 9, 5, 5, 1 and a search for 5
    // from position 2, the loop stops at row 4 and the result is 3.
    while (row <= count && m_ledger->numbers(row - 1).dateKey >= key)
        ++row;
    return row - 1;
}

int Account::CalIndexFin(const QString &jour, const QString &mois, const QString &annee)
{
    const int position = CalIndex(jour, mois, annee);
    if (const auto edge = edgeRow(position, m_ledger->rowCount()))
        return *edge;
    // Ascending, the newer end is the row just before the insertion position; descending, it is
    // the row at that position.
    return m_triListOperation > 0 ? position - 1 : position;
}

// Goes through CalIndex, so refreshing today's row can sort the ledger by date and set the
// modified flag.
void Account::updateTodayRow()
{
    const QDate today = Clock::instance().today();
    NumLigneAjourdhui = CalIndexDebut(QString::number(today.day()), QString::number(today.month()),
                                      QString::number(today.year()))
        - 1;
    m_ledger->setTodayRow(NumLigneAjourdhui);
}

// ---- Balances --------------------------------------------------------------------

routines::WideCents Account::initialCents() const
{
    // A text that yields no amount counts as a zero starting balance.
    return routines::utilBalanceCents(m_soldeInit).value_or(0);
}

void Account::CalcSolde()
{
    if (m_triListOperation == 0)
        return;
    m_ledger->writeRunningBalances(initialCents(), m_triListOperation);
}

void Account::CalcSoldeBanque()
{
    setSoldeBanque(routines::formatCents(m_ledger->bankBalanceCents(initialCents()), false));
}

void Account::SoldeBlanc()
{
    m_ledger->clearBalances();
}

// ---- Pointing and deleting ---------------------------------------------------------

bool Account::PointageOperations(const QList<int> &rows)
{
    QList<int> valid;
    for (const int row : rows) {
        if (row >= 0 && row < m_ledger->rowCount())
            valid.append(row);
    }
    if (valid.isEmpty()) {
        SoundOutput::instance().beep();
        return false;
    }
    // The first selected row decides for the whole selection.
    const int first = *std::min_element(valid.cbegin(), valid.cend());
    const bool wasPointed = m_ledger->numbers(first).pointed;
    m_ledger->setMarks(valid, wasPointed ? QStringLiteral(" ") : QStringLiteral("x"));
    Erreurs::JoueSon(routines::gSonorisation.value(routines::SoundPointing));
    CalcSoldeBanque();
    setBmodif(true);
    return !wasPointed;
}

bool Account::togglePointing(int row)
{
    if (row < 0 || row >= m_ledger->rowCount()) {
        SoundOutput::instance().beep();
        return false;
    }
    const bool wasPointed = m_ledger->numbers(row).pointed;
    m_ledger->setCell(row, LedgerColumn::Mark, wasPointed ? QStringLiteral(" ") : QStringLiteral("x"));
    Erreurs::JoueSon(routines::gSonorisation.value(routines::SoundPointing));
    CalcSoldeBanque();
    setBmodif(true);
    return !wasPointed;
}

void Account::deleteOperations(const QList<int> &rows)
{
    const int before = m_ledger->rowCount();
    m_ledger->removeRowsAt(rows);
    // The row count tells whether anything was removed; if not, the flag and the balances stay as
    // they are.
    if (m_ledger->rowCount() == before)
        return;
    setBmodif(true);
    CalcSolde();
    CalcSoldeBanque();
}

// ---- Descriptions and search ----------------------------------------------------------

void Account::InitlbIndex()
{
    // Replaces the whole list, including what addDescriptionToIndex added.
    LbIndex = m_ledger->distinctDescriptions();
}

void Account::addDescriptionToIndex(const QString &description)
{
    for (const QString &known : std::as_const(LbIndex)) {
        if (routines::sameText(known, description))
            return;
    }
    LbIndex.append(description);
    // Two texts may differ for sameText and still rank equal in compareText; the stable sort then
    // keeps the earlier one first.
    std::stable_sort(LbIndex.begin(), LbIndex.end(), [](const QString &a, const QString &b) {
        return routines::compareText(a, b) < 0;
    });
}

int Account::ChercherSuivant(const QString &text, int start) const
{
    return m_ledger->findForward(text, start);
}

int Account::ChercherPrecedent(const QString &text, int start) const
{
    return m_ledger->findBackward(text, start);
}
