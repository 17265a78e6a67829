// Search of the shown cells and the index of descriptions.
#include "account/LedgerModel.h"

#include "foundations/Locale.h"
#include "foundations/TextCompare.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace {

// A running balance is written with digits, "-" and the locale's two
// separators only. A text holding anything else cannot be part of one, and
// the balances (formatted only when read) need not be formatted to know it.
bool mayBeInAnAmount(const QString &text)
{
    const routines::Separators separators = routines::localeSeparators();
    for (const QChar c : text) {
        if ((c >= u'0' && c <= u'9') || c == u'-' || separators.decimal.contains(c)
            || separators.grouping.contains(c))
            continue;
        return false;
    }
    return true;
}

} // namespace

bool LedgerModel::rowContains(int row, const QString &text) const
{
    return matches(row, text, mayBeInAnAmount(text));
}

bool LedgerModel::matches(int row, const QString &text, bool searchBalance) const
{
    if (row < 0 || row >= rowCount())
        return false;
    const quint32 slot = slotOf(row);
    // The order column is never shown, so it is never searched.
    const int last = searchBalance ? LedgerColumn::Balance : LedgerColumn::Credit;
    for (int column = LedgerColumn::Mark; column <= last; ++column) {
        if (readCell(slot, column).contains(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

int LedgerModel::findForward(const QString &text, int start) const
{
    if (start < 1 || start > rowCount())
        return -1;
    const bool balances = mayBeInAnAmount(text);
    for (int row = start; row <= rowCount(); ++row) {
        if (matches(row - 1, text, balances))
            return row;
    }
    for (int row = 1; row <= start && row <= rowCount(); ++row) {
        if (matches(row - 1, text, balances))
            return row;
    }
    return -1;
}

int LedgerModel::findBackward(const QString &text, int start) const
{
    if (start < 1 || start > rowCount())
        return -1;
    const bool balances = mayBeInAnAmount(text);
    for (int row = start; row >= 1; --row) {
        if (matches(row - 1, text, balances))
            return row;
    }
    for (int row = rowCount(); row >= start; --row) {
        if (matches(row - 1, text, balances))
            return row;
    }
    return -1;
}

QStringList LedgerModel::distinctDescriptions() const
{
    // Exact repeats go first, keeping the first of each: the sort then
    // handles each description once, and its result is the same.
    QStringList sorted;
    QSet<QString> seen;
    for (const quint32 slot : m_order) {
        const QString &description = m_texts[slot].description;
        if (!seen.contains(description)) {
            seen.insert(description);
            sorted.append(description);
        }
    }
    // Texts of plain ASCII compare as the ordinary comparison does, letter
    // case aside, without its table look-ups.
    struct Entry
    {
        QString text;
        bool ascii;
    };
    std::vector<Entry> entries;
    entries.reserve(size_t(sorted.size()));
    for (const QString &text : std::as_const(sorted)) {
        bool ascii = true;
        for (const QChar c : text)
            ascii = ascii && c.unicode() < 0x80;
        entries.push_back({text, ascii});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        if (!a.ascii || !b.ascii)
            return routines::compareText(a.text, b.text) < 0;
        const qsizetype length = std::min(a.text.size(), b.text.size());
        for (qsizetype i = 0; i < length; ++i) {
            char16_t x = a.text.at(i).unicode();
            char16_t y = b.text.at(i).unicode();
            if (x >= u'A' && x <= u'Z')
                x += 32;
            if (y >= u'A' && y <= u'Z')
                y += 32;
            if (x != y)
                return x < y;
        }
        return a.text.size() < b.text.size();
    });
    for (size_t i = 0; i < entries.size(); ++i)
        sorted[qsizetype(i)] = std::move(entries[i].text);
    QStringList distinct;
    for (const QString &description : std::as_const(sorted)) {
        if (distinct.isEmpty() || !routines::sameText(description, distinct.constLast()))
            distinct.append(description);
    }
    return distinct;
}
