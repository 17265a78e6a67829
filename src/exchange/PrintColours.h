#pragma once

#include <QColor>

// Row backgrounds of printouts, from the print settings of the moment.
namespace PrintColours {

// White when the settings ask for no background colours. Otherwise white,
// then the debit colour for a row with a debit and no credit, or the credit
// colour for one with a credit and no debit, then the stripe of even rows
// (rowNumber counts from 1, so the first row is never striped), then the
// tint of pointed rows, each tint darkening what the previous ones left.
QColor rowBackground(bool hasDebit, bool hasCredit, int rowNumber, bool pointed = false);

} // namespace PrintColours
