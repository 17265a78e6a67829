#pragma once

#include <QString>
#include <QStringList>

// The rules of the preferences dialog that need no window: the two forms of
// a preset description, the preparation of a typed amount, and the values
// that the dialog's choices stand for.
namespace PreferenceRules {

// Columns of a preset row, in the order of the stored record's fields.
enum Column { Description = 0, Category = 1, Type = 2, Debit = 3, Credit = 4, ColumnCount = 5 };

// The text that stands for "no amount" in rows and records alike.
inline QString noAmount()
{
    return QStringLiteral(" ");
}

// A stored record (description TAB category TAB type TAB debit TAB credit,
// amounts in file notation) as the five cells of a row: missing fields are
// empty, fields after the fifth are dropped, and an amount that reads as
// zero (blank, "0.00", no digits) is a single blank, any other one is in
// the display notation of the user's locale.
QStringList recordToRow(const QString &record);

// A row back into a stored record: the texts as they are, a blank amount
// stays a blank, any other amount goes to file notation. No TAB after the
// last field.
QString rowToRecord(const QStringList &cells);

struct PreparedAmount
{
    QString text;
    bool refused = false; // the text is not a number, or one beyond the
                          // largest amount kept: the caller beeps
};

// A typed amount made ready for a row: a number loses its blanks and
// grouping separators (a refused text stays as typed), and a zero or blank
// amount, or one beyond the largest kept, becomes the single blank.
PreparedAmount prepareAmount(const QString &typed);

// The debit of a new preset: checked as above, then written in display
// notation with two decimals ("1 250.5" gives "1,250.50").
PreparedAmount prepareNewDebit(const QString &typed);

// TAB, CR and LF of a typed name become blanks: the preferences file keeps
// one value per line and the fields of a preset apart with TABs.
QString storedName(const QString &typed);

// A path that holds a control character cannot be kept on one line of the
// preferences file.
bool holdsControlCharacter(const QString &path);

// The row of a sound chooser that shows a stored sound: "---" first, then
// the fourteen names; letter case ignored; row 0 for anything else.
const QStringList &soundRows();
int soundRowOf(const QString &stored);

// Where an account's list stands when its window opens.
enum class ListPosition { Start, FirstUnpointed, End, Today };
// The choice shown for a stored value: below 10 the start, 100 the first
// unpointed operation, 1000 today, anything else the end.
ListPosition listPositionOf(int stored);
int storedListPosition(ListPosition position);

// 1 when the types hold the cheque type (letter case ignored), else 0.
int chequeFlagOf(const QStringList &types);

} // namespace PreferenceRules
