// Search of the shown cells and the index of descriptions.
#include "ledger/LedgerModel.h"

#include "numbers/Locale.h"
#include "texts/TextCompare.h"

#include <algorithm>
#include <vector>

namespace {

// An amount is written with digits, "-" and two separators only, a date
// with digits and "/": a text holding anything else is in neither, and the
// texts of the ledger's numbers need not be made to know it.
bool onlyCharacters(const QString &text, QStringView allowed)
{
    for (const QChar c : text) {
        if (!(c >= u'0' && c <= u'9') && !allowed.contains(c))
            return false;
    }
    return true;
}

bool mayBeInAnAmount(const QString &text, const routines::Separators &separators)
{
    return onlyCharacters(text, QString(u'-' + separators.decimal + separators.grouping));
}

bool contains(const char16_t *text, int length, const QString &needle)
{
    const qsizetype size = needle.size();
    const char16_t *wanted = reinterpret_cast<const char16_t *>(needle.constData());
    for (qsizetype at = 0; at + size <= length; ++at) {
        if (text[at] == wanted[0] && std::equal(wanted + 1, wanted + size, text + at + 1))
            return true;
    }
    return false;
}

} // namespace

// What one search looks for, prepared once for every row it reads: which
// texts of the table hold the text (each text is looked at once, however
// many rows show it), and whether the texts that rows make from their
// numbers (dates, amounts, balances) can hold it at all.
struct LedgerModel::Matcher
{
    Matcher(const LedgerModel &model, const QString &text)
        : model(model), needle(text.toCaseFolded()), balances(), shownAmounts(model.m_amounts)
    {
        const routines::Separators separators = routines::localeSeparators();
        searchBalance = mayBeInAnAmount(text, separators);
        amounts = mayBeInAnAmount(text, shownAmounts.separators());
        dates = onlyCharacters(text, u"/");
        textMatches.resize(model.m_texts.size());
        anyText = false;
        for (quint32 index = 0; index < model.m_texts.size(); ++index) {
            textMatches[index] = model.m_texts.folded(index).contains(needle);
            anyText = anyText || textMatches[index];
        }
    }

    // Whether any row may match: no text of the table holds the text, and
    // no number can show it.
    bool possible() const { return !needle.isEmpty() && (anyText || amounts || dates || searchBalance); }

    bool text(quint32 index) const { return index != kFromNumbers && textMatches[index]; }

    bool amount(routines::WideCents cents, const AmountFormatter &formatter) const
    {
        char16_t buffer[AmountFormatter::kBufferSize];
        return contains(buffer, formatter.write(cents, buffer), needle);
    }

    bool slot(quint32 slot) const
    {
        const RowTexts &texts = model.m_rowTexts[slot];
        if (textMatches[texts.mark] || textMatches[texts.type] || textMatches[texts.description]
            || textMatches[texts.category])
            return true;
        const LedgerNumbers &numbers = model.m_numbers[slot];
        UnusualTexts unusual;
        if (texts.unusual != 0)
            unusual = model.m_unusual[texts.unusual - 1];
        if (unusual.date != kFromNumbers ? text(unusual.date) : dates && date(numbers.dateKey))
            return true;
        if (unusual.debit != kFromNumbers ? text(unusual.debit)
                                          : amounts && numbers.debitCents != 0 && amount(numbers.debitCents, shownAmounts))
            return true;
        if (unusual.credit != kFromNumbers ? text(unusual.credit)
                                           : amounts && numbers.creditCents != 0 && amount(numbers.creditCents, shownAmounts))
            return true;
        // The order column is never shown, so it is never searched.
        if (!searchBalance)
            return false;
        if (numbers.balanceComputed)
            return amount(numbers.balanceCents(), balances);
        return text(unusual.balance);
    }

    bool date(int key) const
    {
        // Rows of one date mostly stand together.
        if (key != lastDateKey) {
            lastDateKey = key;
            char date[10];
            char16_t buffer[10];
            lastDateMatch = writeDate(key, date) && (std::copy(date, date + 10, buffer), contains(buffer, 10, needle));
        }
        return lastDateMatch;
    }

    const LedgerModel &model;
    QString needle;
    AmountFormatter balances; // balances are shown in the locale of the moment
    const AmountFormatter &shownAmounts;
    std::vector<bool> textMatches;
    bool anyText = false;
    bool amounts = false;
    bool dates = false;
    bool searchBalance = false;
    mutable int lastDateKey = -1;
    mutable bool lastDateMatch = false;
};

bool LedgerModel::rowContains(int row, const QString &text) const
{
    if (row < 0 || row >= rowCount())
        return false;
    if (text.isEmpty())
        return true;
    const Matcher matcher(*this, text);
    return matcher.possible() && matcher.slot(slotOf(row));
}

int LedgerModel::find(const QString &text, int start, bool forward) const
{
    const int count = rowCount();
    if (start < 1 || start > count)
        return -1;
    if (text.isEmpty())
        return start; // every text holds the empty text
    const Matcher matcher(*this, text);
    if (!matcher.possible())
        return -1;
    // The rows from start on, wrapping round, start itself again last: as
    // 0-based rows in the order they are tried.
    const qint64 span = qint64(count) + 1;
    const auto rowAt = [&](qint64 step) {
        const qint64 row = forward ? start - 1 + step : start - 1 - step;
        return int(((row % count) + count) % count);
    };
    // The first rows tried are read one by one: the selected row often
    // matches still while the user types.
    constexpr qint64 kNearby = 256;
    for (qint64 step = 0; step < std::min(span, kNearby); ++step) {
        if (matcher.slot(slotOf(rowAt(step))))
            return rowAt(step) + 1;
    }
    if (span <= kNearby)
        return -1;
    // The others are read in the order they are stored, which after a sort
    // is not the order shown: one pass straight through memory marks the
    // matching rows, then the marks are read in the order shown.
    std::vector<bool> matching(m_numbers.size(), false);
    for (const quint32 slot : m_order)
        matching[slot] = true;
    for (quint32 slot = 0; slot < m_numbers.size(); ++slot) {
        if (matching[slot])
            matching[slot] = matcher.slot(slot);
    }
    for (qint64 step = kNearby; step < span; ++step) {
        const int row = rowAt(step);
        if (matching[slotOf(row)])
            return row + 1;
    }
    return -1;
}

int LedgerModel::findForward(const QString &text, int start) const
{
    return find(text, start, true);
}

int LedgerModel::findBackward(const QString &text, int start) const
{
    return find(text, start, false);
}

QStringList LedgerModel::distinctDescriptions() const
{
    // Exact repeats go first, keeping the first of each: the sort then
    // handles each description once, and its result is the same. Texts are
    // stored once, so a repeat is a table index already seen.
    QStringList sorted;
    std::vector<bool> seen(m_texts.size(), false);
    for (const quint32 slot : m_order) {
        const quint32 description = m_rowTexts[slot].description;
        if (!seen[description]) {
            seen[description] = true;
            sorted.append(m_texts.text(description));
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
