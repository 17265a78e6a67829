#pragma once

#include <QList>
#include <QString>

// The column widths of a list as one text, an entry per column joined by
// commas: "25%" is that share of the list's width, "1*" takes what the other
// columns leave (shared by weight when several do), a bare number is pixels.
// The ledger and its printing both place their columns by it.
namespace ColumnWidths {

// The ledger's widths when an account is created or its window maximised:
// eight shown columns, the ninth (order within the date) hidden.
QString ledgerDefault();

// The width of each of the first `columns` columns in a list `total` pixels
// wide. Missing or unreadable entries share the remaining width like "1*";
// no width is below 0.
QList<int> compute(const QString &text, int columns, int total);

// The text for widths in pixels, as a drag of the column dividers leaves it,
// followed by a "0" entry for each hidden column.
QString fromPixels(const QList<int> &widths, int hiddenColumns = 1);

} // namespace ColumnWidths
