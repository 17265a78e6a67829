/*
 * Builds a row's fill by passing one colour through successive tints, reading the global print
 * settings afresh on each call.
 */
#include "exchange/PrintColours.h"

#include "ledger/LedgerColours.h"
#include "settings/SettingsStore.h"

namespace PrintColours {

QColor rowBackground(bool hasDebit, bool hasCredit, int rowNumber, bool pointed)
{
    QColor colour(255, 255, 255);
    if (routines::gNoPrintColor)
        return colour;
    // A row with both amounts, or neither, skips this tint.
    if (hasDebit && !hasCredit)
        colour = LedgerColours::tint(colour, routines::gColorDebit);
    else if (hasCredit && !hasDebit)
        colour = LedgerColours::tint(colour, routines::gColorCredit);
    if (rowNumber % 2 == 0)
        colour = LedgerColours::tint(colour, routines::gColorPaires);
    // Comes last, so pointed debit row 2 is tinted three times.
    if (pointed)
        colour = LedgerColours::tint(colour, routines::gColorPointees);
    return colour;
}

} // namespace PrintColours
