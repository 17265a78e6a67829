#include "exchange/LedgerClipboard.h"

#include "account/Account.h"
#include "exchange/ClipboardLine.h"
#include "exchange/OperationEntry.h"

#include <algorithm>

namespace LedgerClipboard {

QString Copy2Clipboard(const LedgerModel &ledger, QList<int> rows)
{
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

quint64 Paste4Clipboard(Account &account, const QString &text, const QDate &today)
{
    const QList<ClipboardLine> lines = ClipboardLine::read(text);
    std::vector<LedgerCells> rows;
    rows.reserve(size_t(lines.size()));
    for (const ClipboardLine &line : lines) {
        if (const std::optional<oLigne> ligne = line.toLedgerRecord(today))
            rows.push_back(OperationEntry::cellsOf(*ligne));
    }
    const QList<quint64> ids = OperationEntry::EcritOperations(account, std::move(rows));
    return ids.isEmpty() ? 0 : ids.last();
}

} // namespace LedgerClipboard
