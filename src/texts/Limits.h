#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// How much comes into one account and the preferences, and what the
// readers take. Two kinds of limits, kept apart:
// - what comes in (typing, the entry dialogs, import, paste, the
//   preferences dialog) is held to the input limits: a text to
//   kMaximumInputLength, a list to its number of entries, an amount to the
//   largest kept (routines::kMaxCents);
// - the readers take every file under their caps whole, whatever the
//   length of its texts or of its lists, and the program writes it back
//   as it read it. A file is damaged only past a cap, where its lines do
//   not stand where they must, or for an amount beyond the largest kept.
namespace Limits {

// UTF-16 units of one text that comes in: typed, imported, pasted or given
// in the preferences dialog. Ten times the longest bank text (a statement's
// free text of 6 x 65 characters), and small enough that the readers' byte
// caps are out of practical reach. What the readers take is never held to
// it: a text read from a file is kept whole, whatever its length.
constexpr qsizetype kMaximumInputLength = 4096;

// The start-up music's path as the preferences dialog takes it in, escaped
// for the shell: Linux paths are at most 4096 bytes (PATH_MAX), hence at
// most as many characters, and escaping at most doubles them. A longer one
// read from the preferences file is kept as it is.
constexpr qsizetype kMaximumPathLength = 2 * 4096;

// The document reader reads no file of more lines than this: a file of
// empty lines would otherwise cost hundreds of bytes per byte it holds.
constexpr qsizetype kMaximumDocumentLines = 3'000'000;
// Nor a file larger than this: a million operations take about 71 MB. A
// save that would pass either cap is refused and the old file kept: it
// takes millions of operations of long texts, or additions to a file read
// close to a cap.
constexpr qint64 kMaximumDocumentSize = qint64(512) * 1024 * 1024;

// The limits of the lists bind only additions (an entry dialog, "write
// this month", a catch-up, an import, a paste, Create in the preferences):
// a file read with longer lists is kept whole, and takes no more.
//
// The lines of a document besides its operations, monthly, yearly and
// budget lines: version, sort, column widths, the three counts of lists and
// the budget's, balances, entry date and cheque, statistics period, window
// geometry, the month of the last automatic writing.
constexpr qsizetype kDocumentFixedLines = 52;
// Rows of the monthly list, and of the yearly list: a household has a few
// dozen standing orders.
constexpr int kMaximumAutomaticOperations = 1'000;
// Categories; the budget has a line for each category at most.
constexpr int kMaximumCategories = 500;
constexpr int kMaximumBudgetLines = kMaximumCategories;
// Operations of one ledger: what is left of the reader's line cap once the
// other lists are full, rounded down. Three centuries of a busy account.
constexpr int kMaximumOperations = 2'990'000;
static_assert(kMaximumOperations + kDocumentFixedLines + 2 * qsizetype(kMaximumAutomaticOperations)
                      + kMaximumBudgetLines
                  <= kMaximumDocumentLines,
              "an account filled by additions must stay within the lines the reader reads");

// The preferences file as the program writes it (its values, each with a
// comment of about twenty bytes) takes at most this: three times what
// 100,000 short categories take (2.6 MB). The reader takes a file of any
// size whose written form fits, however long its comments, and holds no
// more of it than its values; a file whose written form would pass it is
// not read, and preferences past it are never written.
constexpr qint64 kMaximumPreferencesSize = qint64(8) * 1024 * 1024;
// What the settings that change without an addition (the colours, the
// options, the list position, the place and size of the preferences window)
// can add to the written file at most: a file is read, and an addition in
// the preferences dialog taken, only when its written form leaves this room
// under the bound.
constexpr qint64 kPreferencesSettingsRoom = 256;
// Types of payment and preset descriptions the preferences dialog lets a
// list reach.
constexpr int kMaximumTypes = 200;
constexpr int kMaximumPresets = 100;

// What comes in of a text: cut to kMaximumInputLength units, never between
// the two halves of a surrogate pair; true when it was longer.
bool cut(QString &text);
QStringView cut(QStringView text, bool *wasCut);

// The text that bytes of an imported file decode to (UTF-8, else Mac
// Roman, a leading byte order mark dropped), cut to kMaximumInputLength
// units, decoding no more of the bytes than the units kept: a field of
// many megabytes never becomes a text of as many. Whether the bytes are
// UTF-8 is told by all of them, as for a text decoded whole.
QString decodedCut(QByteArrayView bytes, bool *wasCut);

} // namespace Limits
