#pragma once

#include "ledger/LedgerAmounts.h"
#include "ledger/LedgerRow.h"
#include "texts/oLigne.h"

#include <QList>
#include <QStringView>

#include <vector>

class Account;

// Entering many operations into a ledger at once (paste, import): each
// lands where entering it alone would put it (after the operations of its
// date, in the ledger's date direction), but the ledger is ordered once
// instead of once per operation.
namespace OperationEntry {

// Operations to enter together, as a reader of many lines hands them over:
// each distinct text held once and referred to by its place in texts, the
// dates and amounts read once into numbers. A row of the ledger is made of
// each without reading any text again.
struct Batch
{
    // A date or amount shown as its number makes it: "dd/mm/yyyy" of the
    // date key, the display form of the cents in the locale in force.
    static constexpr quint32 kFromNumbers = 0xFFFFFFFFu;

    struct Operation
    {
        quint32 mark = 0;
        quint32 type = 0;
        quint32 description = 0;
        quint32 category = 0;
        // The texts of the date and the amounts where their numbers do not
        // make them again.
        quint32 date = kFromNumbers;
        quint32 debit = kFromNumbers;
        quint32 credit = kFromNumbers;
        int dateKey = 0;
        qint64 debitCents = 0;
        qint64 creditCents = 0;
    };

    // texts[0] is the empty text.
    std::vector<QString> texts = std::vector<QString>(1);
    std::vector<Operation> operations;
    // Some text was longer than a text that comes in and was cut.
    bool shortened = false;
    // Some debit or credit was an amount beyond the largest kept: it would
    // show as read, yet count and be saved as nothing. A paste that holds
    // one adds nothing.
    bool amountBeyondLargest = false;

    quint32 addText(QString text)
    {
        texts.push_back(std::move(text));
        return quint32(texts.size() - 1);
    }
};

// Reads dates and amounts into an operation of a batch as the ledger reads
// its cells, the usual forms without a detour through text conversions.
class CellReader
{
public:
    // A date cell's text.
    void setDate(Batch &batch, Batch::Operation &operation, const QString &text) const;
    // The date of day, month and year as entering an operation writes it:
    // day and month padded to two digits, the year to four.
    void setDate(Batch &batch, Batch::Operation &operation, int day, int month, int year) const;
    // An amount cell's text: its cents, and where to find its text.
    void setAmount(Batch &batch, QStringView text, qint64 &cents, quint32 &shown) const;

private:
    AmountFormatter m_amounts;
};

// The cells of an operation as entering it writes them: the date from the
// day, month and year padded to two, two and four digits; the order empty.
LedgerCells cellsOf(const oLigne &ligne);
// Cells 0 to 6 of an operation of a batch: the texts the ledger shows once
// it is entered, amounts without a text of their own in that formatter's
// form.
LedgerCells cellsOf(const Batch &batch, const Batch::Operation &operation, const AmountFormatter &amounts);

// Whether the ledger of the account can take that many more operations
// (Limits::kMaximumOperations).
bool hasRoomFor(const Account &account, size_t count);

// Enters the operations (their order within the date is set here, their
// balances computed) and returns their identities, in the order given.
// Afterwards the ledger is in date order in its direction (oldest first
// unless it was newest first; a ledger sorted on another column goes back
// to date order), both balances are recomputed and the account is
// modified. No operations, or more than the ledger has room for: nothing
// changes.
QList<quint64> enter(Account &account, const Batch &batch);
// The same for rows given as cells 0 to 6 (their balance and order are
// ignored).
QList<quint64> EcritOperations(Account &account, std::vector<LedgerCells> rows);

} // namespace OperationEntry
