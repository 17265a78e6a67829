/*
 * Brings an account just filled from a document into the state the window shows. run drives the
 * steps: it stops early when the document was refused, unreadable or held, then changes the
 * account in place and gathers in OpeningResult what the window needs to know. The order matters:
 * amounts are converted before the catch-up adds operations, categories are converted after it,
 * and the sort comes before the final balances and the choice of row, which both depend on row
 * order.
 */
#include "document/AfterReading.h"

#include "document/DocumentLayout.h"
#include "ledger/Account.h"
#include "numbers/Amounts.h"
#include "settings/SettingsStore.h"
#include "texts/TextCompare.h"

#include <cmath>

int OpeningResult::scrollPosition(int visibleRowCount) const
{
    if (!positionsList)
        return 0;
    // With 15 rows visible and target row 30, half is 7.5 and 22.5 is cut to 22, so row 30 stands
    // eighth of the 15 rows shown.
    const double half = visibleRowCount / 2.0;
    if (targetRow >= half)
        return int(std::trunc(targetRow - half));
    return targetRow;
}

namespace AfterReading {

namespace {

QString convertedCategory(const QString &cell)
{
    const QString code = cell.left(2);
    // Bounded by the constant and by the list's real size, so a shorter list is not read past its
    // end.
    const int count = std::min<int>(routines::NbCategories, int(routines::ListeCategories.size()));
    for (int entry = 0; entry < count; ++entry) {
        const QString &label = routines::ListeCategories.at(entry);
        if (routines::sameText(label.left(2), code))
            return label;
    }
    // No label begins with these two letters: the cell comes back unchanged, which the callers
    // take as nothing to write.
    return cell;
}

void convertCategories(AutoOperationModel &list)
{
    for (int row = 0; row < list.rowCount(); ++row) {
        const QString cell = list.cell(row, 4);
        const QString converted = convertedCategory(cell);
        if (converted != cell)
            list.setCell(row, 4, converted);
    }
}

} // namespace

void UtiliserLibelleCategories(Account &account)
{
    LedgerModel &ledger = *account.ledger();
    for (int row = 0; row < ledger.rowCount(); ++row) {
        const QString cell = ledger.cell(row, LedgerColumn::Category);
        const QString converted = convertedCategory(cell);
        if (converted != cell)
            ledger.setCell(row, LedgerColumn::Category, converted);
    }
    // Index 4 is the fifth column, so the normalized text must hold at least five widths.
    QStringList widths = DocumentReader::normalizedColumnWidths(account.columnWidths).split(u',');
    widths[4] = QStringLiteral("72");
    account.columnWidths = widths.join(u',');
    convertCategories(*account.FieldOpAutoMois());
    convertCategories(*account.FieldOpAutoAnnee());
}

int targetRow(const Account &account, const QDate &today)
{
    const LedgerModel &ledger = *account.ledger();
    const int count = ledger.rowCount();
    const bool ascending = account.TriListOperation() > 0;
    switch (routines::gDebutOrFin) {
    case routines::kListPositionFirstUnpointed:
        // With rows 1 and 2 pointed and row 3 not, the walk goes 1, 2, 3 and returns 3. When all
        // rows are pointed it stops on the last one.
        if (ascending) {
            int row = 1;
            while (row < count && ledger.numbers(row - 1).pointed)
                ++row;
            return row;
        } else {
            // The oldest operations are at the bottom here, so the walk goes up from the last row;
            // it ends on row 1 when all are pointed.
            int row = count;
            while (row > 1 && ledger.numbers(row - 1).pointed)
                --row;
            return row;
        }
    case routines::kListPositionToday: {
        // 5 March 2024 gives 20240000 + 300 + 5 = 20240305, a number that grows with the date.
        const qint64 key = qint64(today.year()) * 10000 + today.month() * 100 + today.day();
        return ascending ? ledger.insertionPositionAscending(key)
                         : ledger.insertionPositionDescending(key);
    }
    case routines::kListPositionEnd:
        return count;
    default:
        return 0;
    }
}

OpeningResult run(Account &account, const ReadResult &read, const ReadContext &context)
{
    OpeningResult result;
    result.status = read.status;
    result.version = read.version;
    // Status and version are already copied, so the caller learns the outcome while the account
    // stays untouched.
    if (read.status == DocumentStatus::Refused || read.status == DocumentStatus::Unreadable
        || read.status == DocumentStatus::Held)
        return result;
    DocumentLayout layout;
    layout.version = read.version;
    LedgerModel &ledger = *account.ledger();

    if (routines::gSaisieDateJour) {
        account.joursaisie = QString::number(context.today.day());
        account.moissaisie = QString::number(context.today.month());
        account.anneesaisie = QString::number(context.today.year());
    }

    if (layout.reformatsAmounts()) {
        for (int row = 0; row < ledger.rowCount(); ++row) {
            ledger.setCell(row, LedgerColumn::Debit, routines::File2Util(ledger.cell(row, LedgerColumn::Debit)));
            ledger.setCell(row, LedgerColumn::Credit, routines::File2Util(ledger.cell(row, LedgerColumn::Credit)));
        }
        account.CalcSolde();
    }

    // A damaged document is open without its file: writing operations into
    // it would only be lost, or written twice once the file is mended.
    if (read.status == DocumentStatus::Read) {
        const bool hasAutomatic = account.FieldOpAutoMois()->rowCount() > 0
            || account.FieldOpAutoAnnee()->rowCount() > 0;
        const AutoCatchUp::Decision decision = AutoCatchUp::decide(account.gDateAuto, context.today, hasAutomatic);
        result.catchUp = decision.action;
        result.monthsBehind = decision.monthsBehind;
        if (decision.action == AutoCatchUp::Action::WriteWithoutAsking) {
            const Account::CatchUpResult written = account.AjouteOpAuto();
            result.monthsWritten = written.monthsWritten;
            result.tooManyOperations = written.tooManyOperations;
            account.CalcSolde();
        }
    }

    // Done after the catch-up, so that rows it has just added to the ledger go through the same
    // conversion.
    if (layout.hasCategoryCodes())
        UtiliserLibelleCategories(account);

    account.InitlbIndex();

    // Date order in the direction of the sort mode; the mode itself stays,
    // so a document saved sorted on another column keeps that mode.
    account.sortLedgerByDate(account.TriListOperation() > 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    // Running balances follow the order of the rows, so those computed before the sort no longer
    // hold.
    account.CalcSolde();

    // The row to open on is chosen in the order the user will see.
    if (ledger.rowCount() > 1) {
        result.positionsList = true;
        result.targetRow = targetRow(account, context.today);
    }
    return result;
}

} // namespace AfterReading
