/*
 * Converts between the account's tab-separated budget lines and the rows edited in the budget
 * window. rowsFor spreads the lines over the categories, validated cleans an amount typed into a
 * row, and linesFrom joins the rows into lines again. Because a TAB separates the fields, a typed
 * amount must go through validated before it is written, or the line would split differently when
 * read back.
 */
#include "budget/BudgetLines.h"

#include "numbers/Amounts.h"
#include "texts/StoredTexts.h"
#include "texts/TextCompare.h"

#include <algorithm>

namespace BudgetLines {

QString field(const QString &line, int index)
{
    return line.section(u'\t', index, index);
}

std::vector<Row> rowsFor(const QStringList &categories, int categoryCount, const QStringList &lines,
                         int lineCount)
{
    std::vector<Row> rows;
    // The count is held within the list, so one that is negative or too large reads no entry that
    // does not exist.
    const int shown = std::clamp(categoryCount, 0, int(categories.size()));
    rows.reserve(size_t(shown));
    for (int k = 0; k < shown; ++k)
        rows.push_back({categories.at(k), QString(), QString()});
    const int used = std::clamp(lineCount, 0, int(lines.size()));
    for (int i = 0; i < used; ++i) {
        const QString &line = lines.at(i);
        const QString category = field(line, 0);
        for (Row &row : rows) {
            if (routines::sameText(category, row.category)) {
                row.monthly = field(line, 1);
                row.yearly = field(line, 2);
            }
        }
    }
    return rows;
}

QStringList linesFrom(const std::vector<Row> &rows, const QStringList &lines, int lineCount)
{
    QStringList written;
    for (const Row &row : rows) {
        if (row.monthly.isEmpty() && row.yearly.isEmpty())
            continue;
        // A row "Food" with "200" a month and no yearly amount becomes "Food TAB 200 TAB": the
        // empty field keeps its separator.
        written << row.category + u'\t' + row.monthly + u'\t' + row.yearly;
    }
    const auto shown = [&rows](const QString &category) {
        return std::any_of(rows.begin(), rows.end(),
                           [&category](const Row &row) { return routines::sameText(category, row.category); });
    };
    const int used = std::clamp(lineCount, 0, int(lines.size()));
    for (int i = 0; i < used; ++i) {
        const QString &line = lines.at(i);
        // A line whose category has a row is dropped, since the row already stands for it. Kept
        // here, after the rows, it would bring the old amounts back, as rowsFor lets the later
        // line win.
        if (!shown(field(line, 0)))
            written << line;
    }
    return written;
}

QString validated(const QString &typed, bool *accepted)
{
    QString text = typed;
    const bool number = routines::CheckFloat(text);
    if (accepted)
        *accepted = number;
    text = routines::withoutLineBreaks(text);
    // An amount beyond the largest kept is refused as a text that is no
    // amount is: the line keeps none, rather than one no total can count.
    if (routines::Util2Dble(text) == 0 || !routines::utilCents(text).has_value())
        return QStringLiteral(" ");
    return text;
}

} // namespace BudgetLines
