#pragma once

#include "document/DocumentReader.h"
#include "ledger/AutoCatchUp.h"

class Account;

// What the account window does once a document has been read.
struct OpeningResult
{
    DocumentStatus status = DocumentStatus::Read;
    int version = 0;
    // Unreadable: the errno that refused the file (ENOENT: nothing at the
    // path), EFBIG for a file larger than a document, 0 when the cause is
    // not known (a read that failed once the file was open).
    int error = 0;

    // The catch-up of automatic operations: Nothing; WriteWithoutAsking
    // (already written: monthsWritten months); Ask (two months or more
    // behind, nothing written yet: the window asks, then runs
    // Account::AjouteOpAuto and Account::CalcSolde on OK); InvalidMonth
    // (nothing written: the window shows Erreurs::Erreur21()).
    AutoCatchUp::Action catchUp = AutoCatchUp::Action::Nothing;
    qint64 monthsBehind = 0;
    int monthsWritten = 0;
    // The catch-up would have passed the operations an account holds:
    // nothing written (the window shows Erreurs::Erreur22()).
    bool tooManyOperations = false;

    // The row the list opens on, counted from 1 (0: the top), chosen by the
    // list-position setting once the ledger is in date order; only when the
    // ledger has more than one row.
    bool positionsList = false;
    int targetRow = 0;

    // Rows to scroll past so that the target row stands near the middle of
    // a list showing that many rows.
    int scrollPosition(int visibleRowCount) const;
};

namespace AfterReading {

// The steps after a document was read into the account: today's date for
// the next entry when the settings ask for it, the amounts of early
// layouts, the catch-up of automatic operations (never for a damaged
// document), the category codes of old layouts, the index of descriptions,
// the date order in the direction of the sort mode with fresh running
// balances, and the row to open on. Nothing for a refused document.
OpeningResult run(Account &account, const ReadResult &read, const ReadContext &context);

// Old documents give a category as the first two letters of its label:
// each is replaced by the first category of the settings that begins with
// them (letter case ignored), in the ledger and both automatic lists; the
// category column gets the width 72. Marks nothing modified.
void UtiliserLibelleCategories(Account &account);

// The 1-based row for the list-position setting: 0 the start, 100 the
// first operation not pointed, 1000 today's date, 2147483647 the last row.
// The ledger must be in the date order its sort mode's sign gives.
int targetRow(const Account &account, const QDate &today);

} // namespace AfterReading
