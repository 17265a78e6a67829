#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The budget of an account as lines "category TAB monthly TAB yearly", and
// the rows of the budget window that edit them, one per category of the
// settings. Amounts are kept as the user typed them, cleaned when they read
// as numbers: digits, one decimal separator of the user's locale and a
// leading sign; a single blank for an amount of zero; empty for none.
namespace BudgetLines {

struct Row
{
    QString category;
    QString monthly;
    QString yearly;
    bool operator==(const Row &) const = default;
};

// Field 0, 1 or 2 of a line; a missing field is empty.
QString field(const QString &line, int index);

// One row per category (entries 0 to categoryCount - 1), with the amounts of
// the budget lines (entries 0 to lineCount - 1) whose category equals it,
// letter case ignored: every row of that name gets them, and a later line
// overrides an earlier one.
std::vector<Row> rowsFor(const QStringList &categories, int categoryCount, const QStringList &lines,
                         int lineCount);

// The lines OK gives the account: first those of the rows that hold an
// amount (a single blank counts), in the rows' order, each with the
// category as the row writes it; then, unchanged and in their order, the
// account's lines (entries 0 to lineCount - 1) whose category has no row,
// letter case ignored. A category the settings no longer list keeps the
// budget the user typed for it, although the window does not show it.
QStringList linesFrom(const std::vector<Row> &rows, const QStringList &lines, int lineCount);

// An amount as the budget stores it once validated. A text that is no
// number (accepted false: the caller sounds the beep) is kept as typed,
// but a TAB, CR or LF in it becomes a blank, since it would split the line
// in the document. An amount that reads as zero, or one beyond the largest
// kept (refused too), becomes a single blank.
QString validated(const QString &typed, bool *accepted = nullptr);

} // namespace BudgetLines
