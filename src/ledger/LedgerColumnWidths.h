#pragma once

#include <QList>
#include <QString>

// The ledger's column widths as the account keeps them: one text, an entry
// per column (see widgets/ColumnWidths.h for how a list reads it).
namespace LedgerColumnWidths {

// When an account is created or its window maximised: eight shown columns,
// the description taking what the others leave, and the ninth (the order
// within the date) hidden.
QString defaultText();

// The text for shown columns of these widths in pixels, as a drag of the
// column dividers leaves them, ending with "0" for the hidden column.
QString fromPixels(const QList<int> &widths);

} // namespace LedgerColumnWidths
