#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// How much one account and the preferences may hold. Every way data comes in
// (typing, the entry dialogs, import, paste, the readers) keeps to these, so
// that every file the program writes is read back whole by the program: the
// readers' own caps stand above what the limits let the files grow to.
namespace Limits {

// Characters (UTF-16 units, as QString counts them) of one stored text: a
// description, type, category, mark or amount text of an operation, a
// preset, a budget amount, a name of the preferences lists. The longest
// real texts are bank descriptions of some 140 characters (the free text
// of a SEPA transfer), so 256 leaves room to spare; drawing, eliding,
// sorting and searching a text of 256 characters costs microseconds, where
// texts of hundreds of megabytes made Qt's text drawing fail. At three
// UTF-8 bytes a character at worst, a text takes at most 768 bytes in a
// file: what the preferences file's entry limits below are reckoned on.
constexpr qsizetype kMaximumTextLength = 256;

// UTF-16 units of one text that comes in: typed, imported, pasted or given
// in the preferences dialog. Ten times the longest bank text (a statement's
// free text of 6 x 65 characters), and small enough that no list of such
// texts comes near the readers' byte caps. What the readers take is never
// held to it: a text read from a file is kept whole, whatever its length.
constexpr qsizetype kMaximumInputLength = 4096;

// The start-up music's path as the preferences keep it, escaped for the
// shell: Linux paths are at most 4096 bytes (PATH_MAX), hence at most as
// many characters, and escaping at most doubles them.
constexpr qsizetype kMaximumPathLength = 2 * 4096;

// The document reader reads no file of more lines than this: a file of
// empty lines would otherwise cost hundreds of bytes per byte it holds.
constexpr qsizetype kMaximumDocumentLines = 3'000'000;
// Nor a file larger than this: a million operations take about 71 MB. A
// save that would pass either cap is refused (it happens only when several
// limits are reached at once: 2.99 million operations of long texts).
constexpr qint64 kMaximumDocumentSize = qint64(512) * 1024 * 1024;

// The lines of a document besides its operations, monthly, yearly and
// budget lines: version, sort, column widths, the three counts of lists and
// the budget's, balances, entry date and cheque, statistics period, window
// geometry, the month of the last automatic writing.
constexpr qsizetype kDocumentFixedLines = 52;
// Rows of the monthly list, and of the yearly list: a household has a few
// dozen standing orders.
constexpr int kMaximumAutomaticOperations = 1'000;
// Budget lines: one per category at most.
constexpr int kMaximumCategories = 500;
constexpr int kMaximumBudgetLines = kMaximumCategories;
// Operations of one ledger: what is left of the reader's line cap once the
// other lists are full, rounded down. Three centuries of a busy account.
constexpr int kMaximumOperations = 2'990'000;
static_assert(kMaximumOperations + kDocumentFixedLines + 2 * qsizetype(kMaximumAutomaticOperations)
                      + kMaximumBudgetLines
                  <= kMaximumDocumentLines,
              "a full account must stay within the lines the reader reads");

// The preferences reader reads no file larger than this (a preferences
// file is a few kilobytes).
constexpr qint64 kMaximumPreferencesSize = 1024 * 1024;
// Entries of the preferences lists, so that all of them full, at the
// longest names of three-byte characters, with the longest sounds, still fit
// in kMaximumPreferencesSize: a category line takes at most 786 bytes, a
// type line 783, a preset line (five texts) 3,862, the seven sounds 29,331,
// the other lines under 1,000: 500 categories, 200 types and 100 presets
// make 965,797 bytes. Categories are what users have most of.
constexpr int kMaximumTypes = 200;
constexpr int kMaximumPresets = 100;

// A text cut to kMaximumTextLength characters, never between the two
// halves of a surrogate pair; true when it was longer.
bool cut(QString &text);
QStringView cut(QStringView text, bool *wasCut);

// Whether the text that bytes of a file decode to (UTF-8, else Mac Roman,
// a leading byte order mark dropped) fits in kMaximumTextLength characters.
// Only a few hundred bytes are ever decoded to tell.
bool fits(QByteArrayView bytes);
// That text cut to kMaximumTextLength characters, decoding no more of the
// bytes than the characters kept: a line of many megabytes never becomes a
// text of as many. Whether the bytes are UTF-8 is told by all of them, as
// for a text decoded whole.
QString decodedCut(QByteArrayView bytes, bool *wasCut);

} // namespace Limits
