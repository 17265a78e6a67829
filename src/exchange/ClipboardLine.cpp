#include "exchange/ClipboardLine.h"

#include "foundations/Amounts.h"
#include "foundations/Dates.h"
#include "foundations/TextCompare.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kFieldCount = 9;
constexpr QChar kTab = u'\t';
constexpr QChar kLineEnd = u'\r';

QString firstLine(const QString &text)
{
    const qsizetype end = text.indexOf(kLineEnd);
    return end < 0 ? text : text.left(end);
}

QString dayText(int day)
{
    return QString::number(day);
}

// Day, month and year of a ledger date, as Date2jour, Date2mois and
// Date2annee read them; a well-formed "dd/mm/yyyy" without their detour
// through number parsing, which a paste of many lines would feel.
std::array<int, 3> generalDate(const QString &date)
{
    const auto digit = [&date](int i) { return date.at(i).unicode() - u'0'; };
    bool wellFormed = date.size() == 10 && date.at(2) == u'/' && date.at(5) == u'/';
    for (const int i : {0, 1, 3, 4, 6, 7, 8, 9})
        wellFormed = wellFormed && date.at(i) >= u'0' && date.at(i) <= u'9';
    if (!wellFormed)
        return {routines::Date2jour(date), routines::Date2mois(date), routines::Date2annee(date)};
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

std::optional<ClipboardLine::Kind> ClipboardLine::kindOfTag(const QString &tag)
{
    // A field of another length is none of them: most texts are told apart
    // without a comparison.
    if (tag.size() != 7 && tag.size() != 8 && tag.size() != 9)
        return std::nullopt;
    for (Kind kind : {Kind::General, Kind::Monthly, Kind::Yearly}) {
        if (routines::sameText(tag, tagOf(kind)))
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
    // still a line of ours.
    const QStringList fields = firstLine(text).split(kTab, Qt::KeepEmptyParts);
    return kindOfTag(fields.value(kFieldCount - 1)).has_value();
}

QList<ClipboardLine> ClipboardLine::read(const QString &text)
{
    QList<ClipboardLine> lines;
    if (!isRecognised(text))
        return lines;
    for (QStringView piece : QStringView(text).split(kLineEnd, Qt::KeepEmptyParts)) {
        // Text that went through another program may end its lines CR LF.
        if (piece.startsWith(u'\n'))
            piece = piece.sliced(1);
        if (piece.isEmpty())
            break;
        const QList<QStringView> views = piece.split(kTab, Qt::KeepEmptyParts);
        const std::optional<Kind> kind = kindOfTag(views.value(kFieldCount - 1).toString());
        if (!kind)
            break;
        QStringList fields;
        fields.reserve(views.size());
        for (const QStringView field : views)
            fields.append(field.contains(u'\n') ? routines::withoutLineBreaks(field.toString()) : field.toString());
        lines.append(ClipboardLine(std::move(fields), *kind));
    }
    return lines;
}

QString ClipboardLine::field(int number) const
{
    return m_fields.value(number - 1);
}

int ClipboardLine::day() const
{
    const QString date = field(2);
    const int value = m_kind == Kind::General ? generalDate(date)[0] : routines::leadingInteger(date.left(2));
    return std::max(value, 0);
}

std::optional<oLigne> ClipboardLine::toLedgerRecord(const QDate &today) const
{
    oLigne ligne;
    int day = this->day();
    int month = today.month();
    int year = today.year();
    if (m_kind == Kind::General) {
        const std::array<int, 3> date = generalDate(field(2));
        month = date[1];
        year = date[2];
    }
    if (day < 1 || month < 1 || month > 12)
        return std::nullopt;
    day = std::min(day, routines::nbjoursMois(month, year));
    ligne.pointage = field(1);
    ligne.jour = dayText(day);
    ligne.mois = QString::number(month);
    ligne.annee = QString::number(year);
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
