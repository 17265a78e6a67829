#pragma once

#include "ledger/LedgerRow.h"

#include <QColor>
#include <optional>

// The colours of the ledger's cells, from the settings at the moment of
// painting, so that a change in the preferences shows at the next repaint.
namespace LedgerColours {

// A tint darkens each component by how far the tint lies below 255
// (current + tint - 255), held within 0..255. Over white a tint gives itself;
// a white tint changes nothing.
QColor tint(const QColor &current, const QColor &tintColour);

// Background of a cell: the balance column by the sign of the balance only;
// every other column white, then the debit tint (debit and no credit), the
// credit tint (credit and no debit), the stripe of even rows and the tint of
// pointed rows, in that order.
QColor background(const LedgerNumbers &row, int rowIndex, int column);

// Text colour: red for every cell but the balance of a row marked exactly
// "x" (pointed since the document was read); otherwise the list's own.
std::optional<QColor> foreground(const QString &mark, int column);

} // namespace LedgerColours
