#include "exchange/ClipboardLine.h"

#include "foundations/Amounts.h"
#include "foundations/Dates.h"
#include "foundations/TextCompare.h"

#include <algorithm>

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
    for (Kind kind : {Kind::General, Kind::Monthly, Kind::Yearly}) {
        if (routines::sameText(tag, tagOf(kind)))
            return kind;
    }
    return std::nullopt;
}

QString ClipboardLine::write(const QStringList &cells, const QString &extra, const QString &tag)
{
    QString line;
    for (int column = 0; column < 7; ++column) {
        line += routines::withoutLineBreaks(cells.value(column));
        line += kTab;
    }
    line += routines::withoutLineBreaks(extra);
    line += kTab;
    line += routines::withoutLineBreaks(tag);
    line += kLineEnd;
    return line;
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
    const QStringList pieces = text.split(kLineEnd, Qt::KeepEmptyParts);
    for (QString piece : pieces) {
        // Text that went through another program may end its lines CR LF.
        if (piece.startsWith(u'\n'))
            piece.remove(0, 1);
        if (piece.isEmpty())
            break;
        QStringList fields = piece.split(kTab, Qt::KeepEmptyParts);
        const std::optional<Kind> kind = kindOfTag(fields.value(kFieldCount - 1));
        if (!kind)
            break;
        for (QString &field : fields)
            field = routines::withoutLineBreaks(field);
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
    const int value = m_kind == Kind::General ? routines::Date2jour(date) : routines::leadingInteger(date.left(2));
    return std::max(value, 0);
}

std::optional<oLigne> ClipboardLine::toLedgerRecord(const QDate &today) const
{
    oLigne ligne;
    int day = this->day();
    int month = today.month();
    int year = today.year();
    if (m_kind == Kind::General) {
        month = routines::Date2mois(field(2));
        year = routines::Date2annee(field(2));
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
