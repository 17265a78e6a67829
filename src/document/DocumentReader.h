#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>

class Account;

// What reading a document found.
enum class DocumentStatus {
    Read,       // the whole document is in the account
    Refused,    // a version this program cannot read: nothing was read
    Damaged,    // incomplete or malformed (a line missing, a count that is
                // not a number, text left after the last line): what it
                // holds was read, without a row for any line it lacks; it
                // must not be saved over
    Unreadable, // the file could not be read at all
    Held,       // another window or another Tallivor holds the file:
                // nothing was read
};

// What the reading depends on besides the bytes: today's date (the
// statistics defaults, the entry date, the catch-up). The windows' places
// and sizes are read as they are: each window fits them to the screen it
// opens on.
struct ReadContext
{
    QDate today;

    // Today from the program's clock.
    static ReadContext current();
};

struct ReadResult
{
    DocumentStatus status = DocumentStatus::Read;
    int version = 0; // the number on the first line; the layout it names
};

namespace DocumentReader {

// Reads an account document of any layout into a newly created account:
// the operations, balances, entry date, cheque number, automatic
// operations, budget lines, window positions and sizes, the month of the
// last automatic writing, and the statistics period of the settings store
// (which every account shares: only a document read whole replaces it).
// Nothing else happens here: the steps that follow the reading (sorting,
// balances, catch-up) are AfterReading's. A refused document leaves the
// account and the settings as they were.
ReadResult read(QByteArrayView bytes, Account &account, const ReadContext &context);

// The column widths kept with the document: nine entries, the description
// taking the remaining width ("1*") and the hidden ninth column "0"; an
// entry the text lacks is the default one.
QString normalizedColumnWidths(const QString &widths);

} // namespace DocumentReader
