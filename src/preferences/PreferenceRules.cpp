/*
 * Translates between what the preferences dialog shows and what the preferences keep. A stored
 * record is split into the cells of a row by recordToRow and joined again by rowToRecord, with
 * amounts changing notation on the way and the single blank of noAmount() standing for none in
 * both forms. Typed amounts and names are cleaned before they enter a row. The remaining functions
 * map stored values to the dialog's choices, falling back to a default for a value they don't
 * know.
 */
#include "preferences/PreferenceRules.h"

#include "numbers/Amounts.h"
#include "settings/SettingsStore.h"
#include "sounds/Sounds.h"
#include "texts/StoredTexts.h"
#include "texts/TextCompare.h"
#include "texts/TextTable.h"

namespace PreferenceRules {

namespace {

QString shownAmount(const QString &stored)
{
    if (routines::File2Dble(stored) == 0)
        return noAmount();
    return routines::File2Util(stored);
}

QString storedAmount(const QString &cell)
{
    // The blank skips the conversion, so a row without an amount gives back the blank it was shown
    // with.
    return cell == noAmount() ? cell : routines::Util2File(cell);
}

} // namespace

QStringList recordToRow(const QString &record)
{
    const QStringList fields = record.split(u'\t');
    return {fields.value(Description), fields.value(Category), fields.value(Type),
            shownAmount(fields.value(Debit)), shownAmount(fields.value(Credit))};
}

QString rowToRecord(const QStringList &cells)
{
    const QStringList fields = {cells.value(Description), cells.value(Category), cells.value(Type),
                                storedAmount(cells.value(Debit)), storedAmount(cells.value(Credit))};
    return fields.join(u'\t');
}

namespace {

// An amount beyond the largest kept is refused as a text that is no amount
// is: the preset keeps none, rather than one that the entry windows refuse.
bool beyondLargest(const QString &typed)
{
    return !routines::utilCents(typed).has_value();
}

} // namespace

PreparedAmount prepareAmount(const QString &typed)
{
    PreparedAmount prepared{typed, false};
    prepared.refused = !routines::CheckFloat(prepared.text);
    // The zero test reads the text as CheckFloat left it, the bound test the text as typed.
    if (routines::Util2Dble(prepared.text) == 0 || beyondLargest(typed))
        prepared.text = noAmount();
    return prepared;
}

PreparedAmount prepareNewDebit(const QString &typed)
{
    PreparedAmount prepared{typed, false};
    prepared.refused = !routines::CheckFloat(prepared.text);
    // Too large an amount is emptied here, and so ends as the blank below.
    prepared.text = beyondLargest(typed) ? QString() : routines::Util2Util(prepared.text);
    if (prepared.text.isEmpty())
        prepared.text = noAmount();
    return prepared;
}

QString storedName(const QString &typed)
{
    return routines::withoutLineBreaks(typed);
}

bool holdsControlCharacter(const QString &path)
{
    for (const QChar c : path) {
        // Covers TAB, CR and LF, but also the other characters of Unicode's control category.
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

const QStringList &soundRows()
{
    // Built at the first call and kept, so the reference returned stays valid. The names start at
    // row 1.
    static const QStringList rows = QStringList{QStringLiteral("---")} + Sounds::names();
    return rows;
}

int soundRowOf(const QString &stored)
{
    const QStringList &rows = soundRows();
    for (int row = 0; row < rows.size(); ++row) {
        if (routines::sameText(rows.at(row), stored))
            return row;
    }
    return 0;
}

ListPosition listPositionOf(int stored)
{
    // Negative values count as the start too, while 10 already falls through to the end.
    if (stored < 10)
        return ListPosition::Start;
    if (stored == routines::kListPositionFirstUnpointed)
        return ListPosition::FirstUnpointed;
    if (stored == routines::kListPositionToday)
        return ListPosition::Today;
    return ListPosition::End;
}

int storedListPosition(ListPosition position)
{
    switch (position) {
    case ListPosition::Start:
        return routines::kListPositionStart;
    case ListPosition::FirstUnpointed:
        return routines::kListPositionFirstUnpointed;
    case ListPosition::Today:
        return routines::kListPositionToday;
    case ListPosition::End:
        // Leaves the switch for the return below, which also serves a value outside the
        // enumeration.
        break;
    }
    return routines::kListPositionEnd;
}

int chequeFlagOf(const QStringList &types)
{
    const QString cheque = routines::nature00();
    for (const QString &type : types) {
        if (routines::sameText(type, cheque))
            return 1;
    }
    return 0;
}

} // namespace PreferenceRules
