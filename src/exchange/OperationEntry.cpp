/*
 * Turns new operations into rows of an account's ledger. A CellReader reduces dates and amounts to
 * numbers in a Batch and keeps a text beside them only where the numbers do not stand for it; the
 * other texts are referred to by index. Entering a batch checks the room, restores date order,
 * numbers the operations within their dates, appends the rows, then sorts and recalculates the
 * balances. Ready-made cells go through the same path, and an operation can also be turned back
 * into cells.
 */
#include "exchange/OperationEntry.h"

#include "ledger/Account.h"
#include "numbers/Dates.h"
#include "texts/Limits.h"

#include <QHash>

#include <algorithm>

namespace OperationEntry {

namespace {

// formatagedate(text, width), without its detour through number parsing
// for the digits an operation's day, month and year usually are.
QString padded(const QString &text, int width)
{
    // After this test the length lies between 1 and width, so the count of zeros added below is
    // never negative.
    if (text.isEmpty() || text.size() > width)
        return routines::formatagedate(text, width);
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return routines::formatagedate(text, width);
    }
    // With width 2, "7" becomes "07"; a text already as wide as asked is returned as it is.
    return text.size() == width ? text : QString(width - text.size(), u'0') + text;
}

QString dateText(const QString &day, const QString &month, const QString &year)
{
    return padded(day, 2) + u'/' + padded(month, 2) + u'/' + padded(year, 4);
}

// As entering one operation does: a ledger sorted on another column goes
// back to date order in its last date direction first. Whether the ledger
// runs newest first.
bool backToDateOrder(Account &account)
{
    // Read before the branch below, which may change the sort state. A state of -3 means
    // descending and leads to a descending date sort; 0 counts as ascending. An empty ledger has
    // nothing to sort, so only its state is set.
    const bool descending = account.TriListOperation() < 0;
    if (account.TriListOperation() != 1 && account.TriListOperation() != -1) {
        if (account.ledger()->rowCount() > 0)
            descending ? account.TriParDateDown() : account.TriParDateUp();
        else
            account.setTriListOperation(descending ? -1 : 1);
    }
    return descending;
}

// Each new operation comes after those of its date: its order within the
// date continues from the highest one there, new operations in the order
// given.
std::vector<int> orderNumbers(const LedgerModel &ledger, const std::vector<Batch::Operation> &operations)
{
    // Only dates that occur among the new operations are entered, each starting at 0. One pass
    // over the ledger then raises them to the highest order found, instead of one search of the
    // ledger per operation.
    QHash<int, int> lastOrder;
    lastOrder.reserve(qsizetype(std::min<size_t>(operations.size(), 65536)));
    for (const Batch::Operation &operation : operations)
        lastOrder.insert(operation.dateKey, 0);
    for (int row = 0; row < ledger.rowCount(); ++row) {
        const LedgerNumbers &numbers = ledger.numbers(row);
        const auto found = lastOrder.find(numbers.dateKey);
        if (found != lastOrder.end())
            *found = std::max(*found, numbers.orderNumber);
    }
    std::vector<int> orders(operations.size());
    // If a date already has orders 1 and 4, two new operations on it get 5 and 6: gaps are not
    // filled. A date new to the ledger starts at 1.
    for (size_t i = 0; i < operations.size(); ++i)
        orders[i] = ++lastOrder[operations[i].dateKey];
    return orders;
}

} // namespace

void CellReader::setDate(Batch &batch, Batch::Operation &operation, const QString &text) const
{
    operation.dateKey = LedgerModel::dateKeyOf(text);
    char shown[10];
    // The text is dropped only if the key writes back exactly the same ten characters. "5/3/2024"
    // has eight, so it is kept as text. The buffer is compared only once writeDate has succeeded,
    // as it holds nothing before.
    const bool fromKey = LedgerModel::writeDate(operation.dateKey, shown) && text == QLatin1StringView(shown, 10);
    operation.date = fromKey ? Batch::kFromNumbers : batch.addText(text);
}

void CellReader::setDate(Batch &batch, Batch::Operation &operation, int day, int month, int year) const
{
    // The limits keep each part within its own digits of the key: 5, 3 and 2024 give 20240305,
    // while a day of 100 would spill into the month. This is no calendar check: day 0 or month 99
    // passes too. Parts outside the limits take the way through text.
    if (day >= 0 && day <= 99 && month >= 0 && month <= 99 && year >= 0 && year <= 9999) {
        operation.dateKey = year * 10000 + month * 100 + day;
        operation.date = Batch::kFromNumbers;
        return;
    }
    setDate(batch, operation, dateText(QString::number(day), QString::number(month), QString::number(year)));
}

void CellReader::setAmount(Batch &batch, QStringView text, qint64 &cents, quint32 &shown) const
{
    // An amount read here needs no text, since its display can be made again from the cents. Any
    // other text is kept to be shown as given, next to the cents the ledger reads from it.
    if (const std::optional<qint64> plain = m_amounts.centsOf(text)) {
        cents = *plain;
        shown = Batch::kFromNumbers;
        return;
    }
    const QString kept = text.toString();
    cents = LedgerModel::centsOf(kept);
    shown = batch.addText(kept);
}

LedgerCells cellsOf(const oLigne &ligne)
{
    LedgerCells cells;
    cells[LedgerColumn::Mark] = ligne.pointage;
    // The three date parts share one cell, padded with zeros: "5", "3" and "2024" give
    // "05/03/2024".
    cells[LedgerColumn::Date] = dateText(ligne.jour, ligne.mois, ligne.annee);
    cells[LedgerColumn::Type] = ligne.nature;
    cells[LedgerColumn::Description] = ligne.description;
    cells[LedgerColumn::Category] = ligne.code;
    cells[LedgerColumn::Debit] = ligne.debit;
    cells[LedgerColumn::Credit] = ligne.credit;
    cells[LedgerColumn::Balance] = ligne.solde;
    return cells;
}

// The balance cell stays empty, because an operation carries no balance of its own.
LedgerCells cellsOf(const Batch &batch, const Batch::Operation &operation, const AmountFormatter &amounts)
{
    const auto amount = [&](quint32 shown, qint64 cents) {
        return shown == Batch::kFromNumbers ? amounts.format(cents, true) : batch.texts[shown];
    };
    LedgerCells cells;
    cells[LedgerColumn::Mark] = batch.texts[operation.mark];
    char shown[10];
    // A kept text goes before the key. Without one the date is written from the key, and the cell
    // stays empty if that fails.
    if (operation.date != Batch::kFromNumbers)
        cells[LedgerColumn::Date] = batch.texts[operation.date];
    else if (LedgerModel::writeDate(operation.dateKey, shown))
        cells[LedgerColumn::Date] = QString::fromLatin1(shown, 10);
    cells[LedgerColumn::Type] = batch.texts[operation.type];
    cells[LedgerColumn::Description] = batch.texts[operation.description];
    cells[LedgerColumn::Category] = batch.texts[operation.category];
    cells[LedgerColumn::Debit] = amount(operation.debit, operation.debitCents);
    cells[LedgerColumn::Credit] = amount(operation.credit, operation.creditCents);
    return cells;
}

bool hasRoomFor(const Account &account, size_t count)
{
    // The count is tested alone first, so that the sum after it cannot wrap round and look small
    // enough.
    return count <= size_t(Limits::kMaximumOperations)
        && size_t(account.ledger()->rowCount()) + count <= size_t(Limits::kMaximumOperations);
}

QList<quint64> enter(Account &account, const Batch &batch)
{
    QList<quint64> ids;
    const std::vector<Batch::Operation> &operations = batch.operations;
    // Nothing has been changed yet at this point: a batch that does not fit is refused whole, and
    // the empty list tells the caller so.
    if (operations.empty() || !hasRoomFor(account, operations.size()))
        return ids;
    LedgerModel &ledger = *account.ledger();
    const bool descending = backToDateOrder(account);
    // Numbered before the rows are appended, so that the scan meets only operations already in the
    // ledger.
    const std::vector<int> orders = orderNumbers(ledger, operations);

    // Each text of the batch is entered in the ledger's table once.
    constexpr quint32 kUnknown = 0xFFFFFFFFu;
    // Filled on demand, so a text that serves only as a date or an amount is not entered through
    // this table.
    std::vector<quint32> indexes(batch.texts.size(), kUnknown);
    const auto indexOf = [&](quint32 text) {
        quint32 &index = indexes[text];
        if (index == kUnknown)
            index = ledger.internText(batch.texts[text]);
        return index;
    };
    // A text that is not "X" or "x" never becomes one as the ledger stores
    // it (a TAB, CR or LF turns into a blank).
    std::vector<qint8> pointed(batch.texts.size(), -1);
    // Three states: -1 not asked yet, 0 no, 1 yes.
    const auto isPointed = [&](quint32 text) {
        qint8 &known = pointed[text];
        if (known < 0)
            known = LedgerModel::isPointingMark(batch.texts[text]);
        return known == 1;
    };
    // The amounts without a text of their own are in the form of the locale
    // in force; a ledger made in another shows its own form from cents, so
    // it is given their text.
    const AmountFormatter amounts;
    const bool sameForm = amounts == ledger.amountFormatter();
    const auto amountText = [&](quint32 shown, qint64 cents) {
        if (shown != Batch::kFromNumbers)
            return batch.texts[shown];
        return sameForm ? QString() : amounts.format(cents, true);
    };

    const int first = ledger.rowCount();
    size_t next = 0;
    // The callback has to run once per new row and in row order, since next alone ties a row to
    // its operation.
    ledger.appendLoadedRows(qsizetype(operations.size()), [&](LedgerModel::LoadedRow &row) {
        const Batch::Operation &operation = operations[next];
        LedgerNumbers &numbers = row.numbers;
        row.mark = indexOf(operation.mark);
        numbers.pointed = isPointed(operation.mark);
        row.type = indexOf(operation.type);
        row.description = indexOf(operation.description);
        row.category = indexOf(operation.category);
        numbers.dateKey = operation.dateKey;
        if (operation.date != Batch::kFromNumbers)
            row.date = batch.texts[operation.date];
        numbers.debitCents = operation.debitCents;
        numbers.creditCents = operation.creditCents;
        row.debit = amountText(operation.debit, operation.debitCents);
        row.credit = amountText(operation.credit, operation.creditCents);
        // The balance is computed below for every row.
        numbers.orderNumber = orders[next];
        ++next;
    });
    ids.reserve(qsizetype(operations.size()));
    // The identities are collected before the sort, while the new rows still stand together at the
    // end in batch order. The last identity therefore belongs to the last operation given,
    // wherever its date puts it.
    for (int row = first; row < ledger.rowCount(); ++row)
        ids.append(ledger.rowId(row));

    // The sort comes before the balances, because a running balance depends on the order of the
    // rows.
    account.sortLedgerByDate(descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    account.setBmodif(true);
    account.CalcSolde();
    account.CalcSoldeBanque();
    return ids;
}

QList<quint64> EcritOperations(Account &account, std::vector<LedgerCells> rows)
{
    const CellReader reader;
    Batch batch;
    batch.operations.reserve(rows.size());
    QHash<QString, quint32> known;
    const auto textOf = [&](const QString &text) {
        const auto found = known.constFind(text);
        // Equal texts share one index, so a category repeated on every row is added to the batch
        // once.
        return found != known.cend() ? *found : *known.insert(text, batch.addText(text));
    };
    for (const LedgerCells &cells : rows) {
        Batch::Operation &operation = batch.operations.emplace_back();
        operation.mark = textOf(cells[LedgerColumn::Mark]);
        operation.type = textOf(cells[LedgerColumn::Type]);
        operation.description = textOf(cells[LedgerColumn::Description]);
        operation.category = textOf(cells[LedgerColumn::Category]);
        // Dates and amounts bypass the shared texts, as they usually end up as numbers. The
        // balance cell is not read at all.
        reader.setDate(batch, operation, cells[LedgerColumn::Date]);
        reader.setAmount(batch, cells[LedgerColumn::Debit], operation.debitCents, operation.debit);
        reader.setAmount(batch, cells[LedgerColumn::Credit], operation.creditCents, operation.credit);
    }
    return enter(account, batch);
}

} // namespace OperationEntry
