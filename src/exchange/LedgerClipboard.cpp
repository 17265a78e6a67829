#include "exchange/LedgerClipboard.h"

#include "exchange/ClipboardLine.h"
#include "exchange/OperationEntry.h"
#include "ledger/Account.h"

#include <QHash>

#include <algorithm>

namespace LedgerClipboard {

QString Copy2Clipboard(const LedgerModel &ledger, QList<int> rows)
{
    // A selection hands its rows over in order, as a rule.
    if (!std::is_sorted(rows.cbegin(), rows.cend()))
        std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const QString blank = QStringLiteral(" ");
    const QString tag = ClipboardLine::tagOf(ClipboardLine::Kind::General);
    QString text;
    text.reserve(qsizetype(rows.size()) * 80);
    // Cells 0 to 6 one by one: the balance, which the line does not carry,
    // would be formatted for nothing.
    QString cells[7];
    for (const int row : std::as_const(rows)) {
        if (row < 0 || row >= ledger.rowCount())
            continue;
        for (int column = 0; column < 7; ++column)
            cells[column] = ledger.cell(row, column);
        ClipboardLine::append(text, cells, blank, tag);
    }
    return text;
}

OperationEntry::Batch operationsOf(const QString &text, const QDate &today)
{
    OperationEntry::Batch batch;
    // A line each, whichever line end the text has.
    batch.operations.reserve(
        size_t(std::max(std::count(text.cbegin(), text.cend(), u'\r'), std::count(text.cbegin(), text.cend(), u'\n')))
        + 1);
    const OperationEntry::CellReader cells;
    // Marks, types, categories and descriptions repeat from line to line:
    // each is made once.
    QHash<QStringView, quint32> known;
    const auto textOf = [&](QStringView field) {
        const auto found = known.constFind(field);
        if (found != known.cend())
            return *found;
        // Keyed by the batch's own copy: a line that held line feeds has
        // its text only while it is read.
        const quint32 index = batch.addText(field.toString());
        known.insert(QStringView(batch.texts[index]), index);
        return index;
    };
    ClipboardLine::visit(text, [&](const ClipboardLine &line) {
        // The operation that line.toLedgerRecord(today) gives, its date and
        // amounts read straight into numbers.
        const ClipboardLine::LedgerDate date = line.ledgerDate(today);
        batch.shortened = batch.shortened || line.shortened();
        batch.amountBeyondLargest = batch.amountBeyondLargest || !line.amountsKept();
        OperationEntry::Batch::Operation &operation = batch.operations.emplace_back();
        operation.mark = textOf(line.fieldView(1));
        cells.setDate(batch, operation, date.day, date.month, date.year);
        operation.type = textOf(line.fieldView(3));
        operation.description = textOf(line.fieldView(4));
        operation.category = textOf(line.fieldView(5));
        cells.setAmount(batch, line.fieldView(6), operation.debitCents, operation.debit);
        cells.setAmount(batch, line.fieldView(7), operation.creditCents, operation.credit);
    });
    return batch;
}

quint64 Paste4Clipboard(Account &account, const QString &text, const QDate &today)
{
    const OperationEntry::Batch batch = operationsOf(text, today);
    if (batch.amountBeyondLargest)
        return 0;
    const QList<quint64> ids = OperationEntry::enter(account, batch);
    return ids.isEmpty() ? 0 : ids.last();
}

} // namespace LedgerClipboard
