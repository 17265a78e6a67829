/*
 * Turns field texts into numbers and back and looks up the preset behind a menu row, with no
 * widget and no state of its own.
 */
#include "entry/EntryRules.h"

#include "numbers/Amounts.h"
#include "texts/TextCompare.h"

#include <cmath>

namespace EntryRules {

int fieldValue(const QString &text)
{
    return routines::leadingInteger(text);
}

qint64 monthKey(const QString &mois, const QString &annee)
{
    // March 2024 gives 202403; widening before the multiplication keeps a large typed year from
    // overflowing an int.
    return qint64(fieldValue(annee)) * 100 + fieldValue(mois);
}

double chequeValue(const QString &text)
{
    return routines::leadingNumber(text);
}

QString chequeNumber(double value)
{
    if (!std::isfinite(value))
        value = 0;
    const double rounded = std::round(std::fabs(value));
    // The cast to qint64 is made only below 1e18, well inside its range.
    QString digits = rounded < 1e18 ? QString::number(qint64(rounded)) : QString::number(rounded, 'f', 0);
    digits = digits.rightJustified(7, u'0');
    // The sign goes on after the padding, so -42 gives "-0000042", while -0.4 rounds to zero and
    // stays unsigned.
    return value < 0 && rounded != 0 ? QStringLiteral("-") + digits : digits;
}

QString presetDescription(const QString &record)
{
    return record.section(u'\t', 0, 0);
}

namespace {

Preset presetOf(const QString &record)
{
    const QStringList fields = record.split(u'\t');
    auto field = [&fields](int i) { return i < fields.size() ? fields.at(i) : QString(); };
    return {field(0), field(1), field(2), routines::File2Util(field(3)), routines::File2Util(field(4))};
}

} // namespace

std::optional<Preset> presetForRow(int row, const QString &rowText, const QStringList &records, int count)
{
    const int used = int(qMin<qsizetype>(count, records.size()));
    if (row < 0)
        return std::nullopt;
    // Trying the row's own index first lets two presets with the same description stay distinct.
    if (row < used && presetDescription(records.at(row)) == rowText)
        return presetOf(records.at(row));
    for (int i = 0; i < used; ++i) {
        if (presetDescription(records.at(i)) == rowText)
            return presetOf(records.at(i));
    }
    return std::nullopt;
}

} // namespace EntryRules
