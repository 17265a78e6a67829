/*
 * Picks a cell's background and text colour from the row's numbers or mark and the colours in the
 * settings. The background passes through the tints one after another, each taking the previous
 * result, while the balance column and the mark's text colour each use one setting without its
 * alpha.
 */
#include "ledger/LedgerColours.h"

#include "settings/SettingsStore.h"

#include <algorithm>

namespace LedgerColours {

namespace {

int tintComponent(int current, int tintValue)
{
    // Tints add up: 255 under a tint of 200 gives 200, and a second one gives 145. 30 under 200
    // would be -25 and stays at 0.
    return std::clamp(current + tintValue - 255, 0, 255);
}

QColor opaque(const QColor &colour)
{
    return QColor(colour.red(), colour.green(), colour.blue());
}

} // namespace

QColor tint(const QColor &current, const QColor &tintColour)
{
    return QColor(tintComponent(current.red(), tintColour.red()),
                  tintComponent(current.green(), tintColour.green()),
                  tintComponent(current.blue(), tintColour.blue()));
}

QColor background(const LedgerNumbers &row, int rowIndex, int column)
{
    if (column == LedgerColumn::Balance)
        return opaque(row.balanceCents() < 0 ? routines::gColorSoldeNegatif
                                           : routines::gColorSoldePositif);
    QColor colour(255, 255, 255);
    const bool hasDebit = row.debitCents != 0;
    const bool hasCredit = row.creditCents != 0;
    if (hasDebit && !hasCredit)
        colour = tint(colour, routines::gColorDebit);
    if (!hasDebit && hasCredit)
        colour = tint(colour, routines::gColorCredit);
    if (rowIndex % 2 == 0)
        colour = tint(colour, routines::gColorPaires);
    if (row.pointed)
        colour = tint(colour, routines::gColorPointees);
    return colour;
}

std::optional<QColor> foreground(const QString &mark, int column)
{
    // Compared with case: only a mark set in this session is red.
    if (column != LedgerColumn::Balance && mark == QLatin1String("x"))
        return opaque(routines::gColorPointage);
    return std::nullopt;
}

} // namespace LedgerColours
