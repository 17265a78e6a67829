/*
 * Turns an account into the bytes of its document in the current layout. SaveOperations,
 * wholeDocument and wholeDocumentOutline all end in write, which settles the ledger rows to put
 * out, then appends line after line to one ByteBuffer. The order is fixed: version, sort and
 * columns, operations, balances, entry date and cheque number, automatic operations, statistics
 * period, windows, last automatic month, budget. Operations, automatic operations and budget lines
 * are preceded by their count. The account is only read; the statistics period comes from
 * routines, outside it.
 */
#include "document/DocumentWriter.h"

#include "document/ByteBuffer.h"
#include "document/DocumentLayout.h"
#include "ledger/Account.h"
#include "numbers/Amounts.h"
#include "settings/SettingsStore.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Appends a stored text in UTF-8; TAB, CR and LF inside it become blanks,
// since each would shift the fields or lines that follow. (UTF-8 holds
// these bytes only for these characters.)
void appendText(ByteBuffer &out, const QString &text, bool keepTabs = false)
{
    const QByteArray bytes = text.toUtf8();
    char *at = out.room(bytes.size());
    // Each replaced byte gives exactly one blank, so the room asked for above is filled to its
    // last byte.
    for (const char c : bytes)
        *at++ = (c == '\r' || c == '\n' || (c == '\t' && !keepTabs)) ? ' ' : c;
}

// A budget entry keeps its own TABs (category, monthly, yearly), but no
// line break.
void appendBudgetEntry(ByteBuffer &out, const QString &text)
{
    appendText(out, text, true);
}

// Builds the digits from the last to the first, backwards from the end of the buffer: -42 puts
// down 2, then 4, then the sign. The longest value, a sign and nineteen digits, fits in the 24
// bytes.
void appendInteger(ByteBuffer &out, qint64 value)
{
    char buffer[24];
    char *end = buffer + sizeof buffer;
    char *p = end;
    // Negated as unsigned, because the lowest qint64 has no positive counterpart and negating it
    // as signed would overflow.
    quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    // The body runs once even for zero, which is thus written "0" and not as an empty field.
    do {
        *--p = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--p = '-';
    out.append(QByteArrayView(p, end - p));
}

void header(ByteBuffer &out, const QString &value, QLatin1StringView comment)
{
    appendText(out, value);
    out.append('\t');
    out.append(comment);
    out.append('\n');
}

void header(ByteBuffer &out, qint64 value, QLatin1StringView comment)
{
    appendInteger(out, value);
    out.append('\t');
    out.append(comment);
    out.append('\n');
}

// Each field is ended by a TAB, the order number included, so the line closes with TAB and LF. A
// cell is appended before the next one uses the same scratch buffer.
void writeOperation(ByteBuffer &out, const LedgerModel &ledger, int index)
{
    // The ledger's texts hold no TAB, CR or LF.
    const LedgerNumbers &row = ledger.numbers(index);
    LedgerModel::CellBuffer scratch;
    for (int column = LedgerColumn::Mark; column <= LedgerColumn::Category; ++column) {
        out.append(ledger.cellUtf8(index, column, scratch));
        out.append('\t');
    }
    out.appendCents(row.debitCents);
    out.append('\t');
    out.appendCents(row.creditCents);
    out.append('\t');
    out.appendCents(row.balanceCents());
    out.append('\t');
    appendInteger(out, row.orderNumber);
    out.append(QLatin1StringView("\t\n"));
}

// Writes one line per row, a TAB after each field, the last one too. Fields is 7 for the monthly
// list and 9 for the yearly one, so columns 5 and 6 end a monthly line but are followed by two
// plain texts in a yearly one.
void writeAutomatic(ByteBuffer &out, const AutoOperationModel &list, int fields)
{
    for (int row = 0; row < list.rowCount(); ++row) {
        for (int column = 0; column < fields; ++column) {
            const QString cell = list.cell(row, column);
            if (column == 5 || column == 6)
                appendText(out, routines::exactFileNotation(cell));
            else
                appendText(out, cell);
            out.append('\t');
        }
        out.append('\n');
    }
}

struct Geometry
{
    int value;
    const char *comment;
};

} // namespace

namespace DocumentWriter {

QString chequeNumberText(const QString &numerocheque)
{
    // No cheque has a number of twenty digits: a larger one is kept at the
    // largest of nineteen, so that the line stays a text of the document's
    // limit whatever number was typed.
    const double number = std::trunc(routines::leadingNumber(numerocheque));
    // The bound lies below the largest qint64 (about 9.22e18), so the conversion on the next line
    // stays in range.
    const double magnitude = std::min(std::fabs(number), 9.0e18);
    // Padding only lengthens: 123456789 keeps its nine digits. The sign is put on afterwards, so
    // that -42 gives "-0000042" with the zeros behind the sign.
    QString digits = QString::number(qint64(magnitude)).rightJustified(7, u'0');
    return number < 0 ? u'-' + digits : digits;
}

} // namespace DocumentWriter

namespace {

QByteArray write(const Account &account, int first, int last, const QList<int> &selectedRows,
                 bool operationLines)
{
    const LedgerModel &ledger = *account.ledger();
    const int rowCount = ledger.rowCount();

    // The rows to write, 0-based, in list order.
    std::vector<int> rows;
    // Bounds outside the ledger are brought inside it: first 3 and last 10 in a ledger of five
    // rows give indexes 2, 3 and 4. A first past the last row gives no rows.
    if (last > 0) {
        const int from = std::max(first, 1);
        const int to = std::min(last, rowCount);
        for (int row = from; row <= to; ++row)
            rows.push_back(row - 1);
    } else {
        // One flag per row puts the selection in list order, counts a duplicate once and drops
        // indexes outside the ledger: with last -2, the selection 4, 1, 4 gives rows 1 and 4.
        std::vector<bool> selected(size_t(rowCount), false);
        for (const int row : selectedRows) {
            if (row >= 0 && row < rowCount)
                selected[size_t(row)] = true;
        }
        // Widened before the sign changes, since the lowest int cannot be negated as an int. A
        // last of 0 wants no rows.
        const qint64 wanted = -qint64(last);
        for (int row = 0; row < rowCount && qint64(rows.size()) < wanted; ++row) {
            if (selected[size_t(row)])
                rows.push_back(row);
        }
    }

    // Operation lines are some sixty bytes: room for most documents at once.
    ByteBuffer out(4096 + (operationLines ? qsizetype(rows.size()) * 72 : 0));

    // This must stay the first line: the reader learns from it the layout of all that follows.
    header(out, qint64(DocumentLayout::kCurrentVersion), QLatin1StringView(" // version number"));
    // The sort mode stays within +-2^30: written as the whole amount it is.
    header(out, routines::centsToFile(account.TriListOperation() * 100),
           QLatin1StringView(" // direction of sorting (1 from oldest to newest, -1 from newest to "
                             "oldest, 2 or -2 other sorts)"));
    header(out, account.columnWidths, QLatin1StringView(" // columns width"));
    // The count is the number of lines that follow, always.
    header(out, qint64(rows.size()), QLatin1StringView(" // number of operations: number of lines"));
    // An outline leaves these lines out although the count above still names them: it serves for
    // comparing, not for reading back.
    if (operationLines) {
        for (const int row : rows)
            writeOperation(out, ledger, row);
    }

    // The balances as they stand, however large: one past what the reader
    // takes makes the save refused, never written as another balance.
    if (first == 1 || rowCount == 0) {
        appendText(out, routines::exactFileNotation(account.soldeInit()));
    } else {
        // A row's balance is the one after it, so its own amounts are undone: 150.00 with a debit
        // of 50.00 gives 200.00 before the row. Here the ledger has at least one row; a first
        // below 1 takes row 1, one past the end takes the last row. With a selection, first still
        // decides, not the first selected row.
        const LedgerNumbers &before = ledger.numbers(std::clamp(first, 1, rowCount) - 1);
        out.appendCents(before.balanceCents() + before.debitCents - before.creditCents);
    }
    out.append(QLatin1StringView("\t// Initial balance\n"));
    // The last given is compared, not the bounded one: a last past the end gives 0.00, as does a
    // selection, except in an empty ledger, where a last of 0 equals the number of rows.
    if (last == rowCount)
        appendText(out, routines::exactFileNotation(account.soldeBanque()));
    else
        out.append(QLatin1StringView("0.00"));
    out.append(QLatin1StringView("\t// bank balance\n"));

    header(out, account.joursaisie, QLatin1StringView("// day for entry"));
    header(out, account.moissaisie, QLatin1StringView("// month for entry"));
    header(out, account.anneesaisie, QLatin1StringView("// year for entry"));
    header(out, DocumentWriter::chequeNumberText(account.numerocheque), QLatin1StringView("// next cheque number"));

    const AutoOperationModel &monthly = *account.FieldOpAutoMois();
    header(out, qint64(monthly.rowCount()), QLatin1StringView("// number of monthly automatic operations"));
    writeAutomatic(out, monthly, 7);
    const AutoOperationModel &yearly = *account.FieldOpAutoAnnee();
    header(out, qint64(yearly.rowCount()), QLatin1StringView("// number of annual automatic operations"));
    writeAutomatic(out, yearly, 9);

    // These six values belong to the program and not to the account, so changing the period
    // changes the bytes written for any account.
    header(out, routines::StatJourDebut, QLatin1StringView("// start day for statistics"));
    header(out, routines::StatMoisDebut, QLatin1StringView("// start month for statistics"));
    header(out, routines::statAnneeDebut, QLatin1StringView("// start annual for statistics"));
    header(out, routines::StatJourFin, QLatin1StringView("// last day for statistics"));
    header(out, routines::statMoisFin, QLatin1StringView("// last month for statistics"));
    header(out, routines::statAnneeFin, QLatin1StringView("// last annual for statistics"));

    // The order of this table is the order of the lines in the document. Two entries carry the
    // same comment, so only its place tells which value a line holds; moving an entry would give
    // its number to another window.
    const Geometry geometry[] = {
        {account.windowLeft, "// horizontal position of the main window"},
        {account.windowTop, "// vertical position of the main window"},
        {account.windowWidth, "// width of the main window"},
        {account.windowHeight, "// height of the main window"},
        {account.SaisieLeft, "// horizontal position of the input window"},
        {account.SaisieTop, "// vertical position of the input window"},
        {account.SaisieAutoMensLeft,
         "// horizontal position of the window for entering monthly automatic operations"},
        {account.SaisieAutoMensTop,
         "// vertical position of the window for entering monthly automatic operations"},
        // The top of the monthly list carries the comment of its left, as
        // documents always have.
        {account.wAutoMoisLeft, "// horizontal position of the window for entering monthly  operations"},
        {account.wAutoMoisTop, "// horizontal position of the window for entering monthly  operations"},
        {account.wAutoMoisWidth, "// width of the window for entering monthly  operations"},
        {account.wAutoMoisHeight, "// height of the window for entering monthly  operations"},
        {account.SaisieAutoAnneeLeft,
         "// horizontal position of the window for entering annual automatic operations"},
        {account.SaisieAutoAnneeTop,
         "// vertical position of the window for entering annual automatic operations"},
        {account.wAutoAnneeLeft, "// horizontal position of the window for entering annual operations"},
        {account.wAutoAnneeTop, "// vertical position of the window for entering annual operations"},
        {account.wAutoAnneeWidth, "// width of the window for entering annual operations"},
        {account.wAutoAnneeHeight, "// height of the window for entering annual operations"},
        {account.wStatistiquesLeft, "// horizontal position of the statistics window"},
        {account.wStatistiquesTop, "// vertical position of the statistics window"},
        {account.wStatistiquesWidth, "// width of the statistics window"},
        {account.wStatistiquesHeight, "// height of the statistics window"},
        {account.wStatistiquesMiddle, "// middle of the statistics window"},
        {account.wDetailStatLeft, "// horizontal position of the statistics detail window"},
        {account.wDetailStatTop, "// vertical position of the statistics detail window"},
        {account.wDetailStatWidth, "// width of the statistics detail window"},
        {account.wDetailStatHeight, "// height of the statistics detail window"},
        {account.wBudgetLeft, "// horizontal position of the budget window"},
        {account.wBudgetTop, "// vertical position of the budget window"},
        {account.wBudgetWidth, "// width of the budget window"},
        {account.wBudgetHeight, "// height of the budget window"},
        {account.wBudgetMiddle, "// middle of the budget window"},
    };
    for (const Geometry &line : geometry)
        header(out, qint64(line.value), QLatin1StringView(line.comment));

    header(out, account.gDateAuto, QLatin1StringView("// last month where automatic operations were written"));

    // The count is kept within the list, so it equals the lines written below: 12 with ten entries
    // gives 10, a negative one gives 0. Entries past NbBudget are left out.
    const int budgetLines = std::clamp(account.NbBudget, 0, int(account.ListeBudget.size()));
    header(out, qint64(budgetLines), QLatin1StringView("// number of lines for budget"));
    for (int entry = 0; entry < budgetLines; ++entry) {
        appendBudgetEntry(out, account.ListeBudget.at(entry));
        // The comment comes after one more TAB, behind whatever TABs the entry holds itself.
        out.append(QLatin1StringView("\t// one line of budget\n"));
    }
    return out.take();
}

} // namespace

namespace DocumentWriter {

QByteArray SaveOperations(const Account &account, int first, int last, const QList<int> &selectedRows)
{
    return write(account, first, last, selectedRows, true);
}

// In an empty ledger last is 0, which takes the selection path with nothing selected: no operation
// lines, and both balances still come from the account.
QByteArray wholeDocument(const Account &account)
{
    return SaveOperations(account, 1, account.ledger()->rowCount());
}

// Takes the same path as wholeDocument but for the flag, so everything outside the operation lines
// is the same bytes in both.
QByteArray wholeDocumentOutline(const Account &account)
{
    return write(account, 1, account.ledger()->rowCount(), {}, false);
}

} // namespace DocumentWriter
