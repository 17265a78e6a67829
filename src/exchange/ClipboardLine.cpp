#include "exchange/ClipboardLine.h"

#include "numbers/Amounts.h"
#include "numbers/Dates.h"
#include "texts/Limits.h"

#include <algorithm>
#include <array>

namespace {

constexpr QChar kTab = u'\t';
constexpr QChar kLineEnd = u'\r';
constexpr QChar kLineFeed = u'\n';

// Where the line that starts there ends: at its CR or LF (a CR LF is one
// line end), or at the end of the text. Other programs of this system end
// their lines with LF, those of other systems with CR LF.
qsizetype lineEnd(QStringView text, qsizetype start)
{
    const char16_t *const data = text.utf16();
    qsizetype end = start;
    while (end < text.size() && data[end] != kLineEnd && data[end] != kLineFeed)
        ++end;
    return end;
}

QString dayText(int day)
{
    return QString::number(day);
}

// Day, month and year of a ledger date, as Date2jour, Date2mois and
// Date2annee read them; a well-formed "dd/mm/yyyy" without their detour
// through number parsing, which a paste of many lines would feel.
std::array<int, 3> generalDate(QStringView date)
{
    const auto digit = [&date](int i) { return date.at(i).unicode() - u'0'; };
    bool wellFormed = date.size() == 10 && date.at(2) == u'/' && date.at(5) == u'/';
    for (const int i : {0, 1, 3, 4, 6, 7, 8, 9})
        wellFormed = wellFormed && date.at(i) >= u'0' && date.at(i) <= u'9';
    if (!wellFormed) {
        const QString text = date.toString();
        return {routines::Date2jour(text), routines::Date2mois(text), routines::Date2annee(text)};
    }
    return {digit(0) * 10 + digit(1), digit(3) * 10 + digit(4),
            ((digit(6) * 10 + digit(7)) * 10 + digit(8)) * 10 + digit(9)};
}

} // namespace

QString ClipboardLine::tagOf(Kind kind)
{
    switch (kind) {
    case Kind::General:
        return QStringLiteral("general");
    case Kind::Monthly:
        return QStringLiteral("automois");
    case Kind::Yearly:
        return QStringLiteral("autoannee");
    }
    return QString();
}

std::optional<ClipboardLine::Kind> ClipboardLine::kindOfTag(QStringView tag)
{
    // A field of another length is none of them: most texts are told apart
    // without a comparison.
    if (tag.size() != 7 && tag.size() != 8 && tag.size() != 9)
        return std::nullopt;
    for (Kind kind : {Kind::General, Kind::Monthly, Kind::Yearly}) {
        // routines::sameText's comparison, on the field where it stands;
        // the tags as written compared first, as bytes.
        const QString name = tagOf(kind);
        if (tag == name || tag.compare(name, Qt::CaseInsensitive) == 0)
            return kind;
    }
    return std::nullopt;
}

QString ClipboardLine::write(const QStringList &cells, const QString &extra, const QString &tag)
{
    QString cellsShown[7];
    for (int column = 0; column < 7; ++column)
        cellsShown[column] = cells.value(column);
    QString line;
    append(line, cellsShown, extra, tag);
    return line;
}

void ClipboardLine::append(QString &text, const QString *cells, const QString &extra, const QString &tag)
{
    for (int field = 0; field < kFieldCount; ++field) {
        const qsizetype start = text.size();
        text += field < 7 ? cells[field] : field == 7 ? extra : tag;
        for (qsizetype i = start; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == kTab || c == kLineEnd || c == u'\n')
                text[i] = u' ';
        }
        text += field < kFieldCount - 1 ? kTab : kLineEnd;
    }
}

bool ClipboardLine::isRecognised(const QString &text)
{
    // Only the tag decides: a line that lost its final carriage return, or
    // gained fields after the tag, on its way through another program is
    // still a line of ours. The fields are found in place: a first line of
    // megabytes is not copied.
    const QStringView all(text);
    const qsizetype end = lineEnd(all, 0);
    qsizetype start = 0;
    for (int field = 1; field < kFieldCount; ++field) {
        const qsizetype tab = all.first(end).indexOf(kTab, start);
        if (tab < 0)
            return false;
        start = tab + 1;
    }
    const qsizetype tab = all.first(end).indexOf(kTab, start);
    return kindOfTag(all.sliced(start, (tab < 0 ? end : tab) - start)).has_value();
}

QList<ClipboardLine> ClipboardLine::read(const QString &text)
{
    QList<ClipboardLine> lines;
    visit(text, [&lines](const ClipboardLine &line) { lines.append(line); });
    return lines;
}

void ClipboardLine::visit(const QString &text, const std::function<void(const ClipboardLine &)> &each)
{
    if (!isRecognised(text))
        return;
    // The lines share the text: a paste of many lines copies none of it.
    // Each line is gone through once, its fields found on the way (a plain
    // loop: fields are a few characters long).
    const QStringView all(text);
    const char16_t *const data = all.utf16();
    for (qsizetype next = 0; next <= all.size();) {
        const qsizetype start = next;
        const qsizetype end = lineEnd(all, start);
        next = end + 1;
        if (next < all.size() && data[end] == kLineEnd && data[next] == kLineFeed)
            ++next;
        if (start == end)
            break;
        Spans fields;
        int count = 0;
        for (qsizetype at = start, from = start;; ++at) {
            if (at == end || data[at] == kTab) {
                if (count < kFieldCount)
                    fields[size_t(count)] = {from, at - from};
                ++count;
                from = at + 1;
                if (at == end)
                    break;
            }
        }
        const Span &tag = fields[kFieldCount - 1];
        const std::optional<Kind> kind =
            tag.size < 0 ? std::nullopt : kindOfTag(all.sliced(tag.start, tag.size));
        if (!kind)
            break;
        // Fields longer than a text that comes in are cut here, before any of
        // them is copied.
        bool shortened = false;
        for (Span &field : fields) {
            if (field.size > 0)
                field.size = Limits::cut(all.sliced(field.start, field.size), &shortened).size();
        }
        each(ClipboardLine(text, fields, *kind, shortened));
    }
}

QStringView ClipboardLine::fieldView(int number) const
{
    if (number < 1 || number > kFieldCount)
        return {};
    const Span &field = m_fields[size_t(number - 1)];
    return field.size < 0 ? QStringView() : QStringView(m_text).sliced(field.start, field.size);
}

QString ClipboardLine::field(int number) const
{
    return fieldView(number).toString();
}

bool ClipboardLine::amountsKept() const
{
    for (const int number : {6, 7}) {
        const QStringView amount = fieldView(number);
        // Fifteen digits never reach the largest amount kept: the amounts
        // of a paste of many lines are told apart without reading them.
        const auto digits = std::count_if(amount.begin(), amount.end(), [](QChar c) { return c.isDigit(); });
        if (digits > 15 && !routines::utilCents(amount.toString()).has_value())
            return false;
    }
    return true;
}

int ClipboardLine::day() const
{
    const QStringView date = fieldView(2);
    const int value = m_kind == Kind::General ? generalDate(date)[0]
                                              : routines::leadingInteger(date.left(2).toString());
    return std::max(value, 0);
}

ClipboardLine::LedgerDate ClipboardLine::ledgerDate(const QDate &today) const
{
    // A ledger line keeps its date as it reads, whatever it is: the rows
    // copied come back as they were.
    if (m_kind == Kind::General) {
        const std::array<int, 3> parts = generalDate(fieldView(2));
        return {parts[0], parts[1], parts[2]};
    }
    const int day = std::clamp(this->day(), 1, routines::nbjoursMois(today.month(), today.year()));
    return {day, today.month(), today.year()};
}

oLigne ClipboardLine::toLedgerRecord(const QDate &today) const
{
    const LedgerDate date = ledgerDate(today);
    oLigne ligne;
    ligne.pointage = field(1);
    ligne.jour = dayText(date.day);
    ligne.mois = QString::number(date.month);
    ligne.annee = QString::number(date.year);
    ligne.nature = field(3);
    ligne.description = field(4);
    ligne.code = field(5);
    ligne.debit = field(6);
    ligne.credit = field(7);
    ligne.solde = QStringLiteral("0");
    return ligne;
}

std::optional<oLigne> ClipboardLine::toMonthlyRecord() const
{
    const int day = this->day();
    if (day < 1)
        return std::nullopt;
    oLigne ligne;
    ligne.pointage = QStringLiteral(" ");
    ligne.jour = dayText(std::min(day, 31));
    ligne.nature = field(3);
    ligne.description = field(4);
    ligne.code = field(5);
    ligne.debit = field(6);
    ligne.credit = field(7);
    return ligne;
}
