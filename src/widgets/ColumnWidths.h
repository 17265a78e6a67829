#pragma once

#include <QList>
#include <QString>

class QTableView;

// Column widths written as one comma-separated text, one entry per column:
// "10%" a share of the list's width, "1*" a share of what the other columns
// leave, "0" a hidden column, a plain number a width in pixels.
namespace ColumnWidths {

// The widths in pixels that the text gives for a list of that width, each
// from 0 to StoredGeometry::kLargestExtent whatever the text holds (the
// text itself is kept as it is, and saved so).
QList<int> compute(const QString &widths, int available, int columns);

// The columns that share what the others leave (entries such as "1*").
QList<int> sharingColumns(const QString &widths, int columns);

// Applies the widths to a list for its current width, hiding the columns of
// width 0. Run again whenever the list is resized.
void apply(QTableView *view, const QString &widths);

} // namespace ColumnWidths
