/*
 * Resolves what an export takes and writes it: a selection or the whole ledger becomes a Range,
 * rowsOf turns that into 0-based rows, and write produces the file. The document format hands the
 * Range straight to AccountDocument, while the text formats build all their bytes in memory before
 * the shared FileWriter gets them. Marks change here only after a text file is written.
 */
#include "exchange/OperationExport.h"

#include "document/AccountDocument.h"
#include "files/FileWriter.h"
#include "ledger/Account.h"
#include "ledger/LedgerSelection.h"

#include <algorithm>

namespace OperationExport {

Range rangeOf(const LedgerModel &ledger, const LedgerSelection &selection)
{
    Range range;
    if (selection.count() >= 2) {
        range.first = selection.first() + 1;
        // The sign tells rowsOf which kind of range it has: three rows with selection.first() at 4
        // give first 5 and last -3.
        range.last = -selection.count();
        range.selected = selection.rows();
    } else {
        range.first = 1;
        range.last = ledger.rowCount();
    }
    return range;
}

QList<int> rowsOf(const LedgerModel &ledger, const Range &range)
{
    QList<int> rows;
    const int count = ledger.rowCount();
    // An empty ledger gives last 0 and goes on to the selection branch, where no selected rows
    // yield an empty list.
    if (range.last > 0) {
        for (int row = std::max(range.first, 1); row <= std::min(range.last, count); ++row)
            rows.append(row - 1);
        return rows;
    }
    QList<int> selected = range.selected;
    std::sort(selected.begin(), selected.end());
    // unique drops only neighbouring duplicates, hence the sort; a repeated row would be written
    // twice and use up the count.
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    // Widened before negating, since the smallest int has no positive int counterpart.
    const qsizetype wanted = -qsizetype(range.last);
    for (const int row : std::as_const(selected)) {
        if (rows.size() >= wanted)
            break;
        if (row >= range.first - 1 && row < count)
            rows.append(row);
    }
    return rows;
}

QString suggestedName(const QString &windowTitle)
{
    QString name = windowTitle;
    if (name.endsWith(QLatin1String(".tvr"), Qt::CaseInsensitive))
        name.chop(4);
    return name + QLatin1String(".txt");
}

bool write(Account &account, const QString &path, ExchangeFormats::Format format, const Range &range,
           AccountDocument::SaveProblem *problem, WriteFailure *failure)
{
    using SaveProblem = AccountDocument::SaveProblem;
    // Both pointers may be null. A reason given without a step resets *failure, so nothing from an
    // earlier call stays in it.
    const auto answer = [problem, failure](SaveProblem why, const WriteFailure &step = WriteFailure()) {
        if (problem)
            *problem = why;
        if (failure)
            *failure = step;
        return why == SaveProblem::None;
    };
    LedgerModel &ledger = *account.ledger();
    if (format == ExchangeFormats::Format::Document) {
        AccountDocument document(account);
        document.SaveOperations(path, range.first, range.last, range.selected);
        return answer(document.lastProblem(), document.lastFailure());
    }
    const QList<int> rows = rowsOf(ledger, range);
    const QByteArray bytes = format == ExchangeFormats::Format::Tab ? ExchangeFormats::ExporterTXT(ledger, rows)
                                                                    : ExchangeFormats::ExporterCSV(ledger, rows);
    WriteTarget target;
    target.rule = WriteTarget::Rule::NotHeldElsewhere;
    FileWriter &writer = FileWriter::instance();
    switch (writer.write(path, bytes, target)) {
    case FileWriter::Outcome::Written: break;
    case FileWriter::Outcome::HeldElsewhere: return answer(SaveProblem::HeldElsewhere);
    case FileWriter::Outcome::Failed: return answer(SaveProblem::WriteFailed, writer.failure());
    case FileWriter::Outcome::NotTheFileRead:
    case FileWriter::Outcome::ChangedSince: return answer(SaveProblem::WriteFailed);
    }
    // Reached only after Written, as the other outcomes have returned: a failed export leaves the
    // marks alone.
    QList<int> pointedSince;
    for (const int row : rows) {
        if (ledger.cell(row, LedgerColumn::Mark) == QLatin1String("x"))
            pointedSince.append(row);
    }
    ledger.setMarks(pointedSince, QStringLiteral("X"));
    return answer(SaveProblem::None);
}

} // namespace OperationExport
