#include "widgets/ColumnWidths.h"

#include "document/StoredGeometry.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStringList>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace ColumnWidths {

namespace {

// The share of a column that takes part of what the others leave: a count
// a file may hold as anything (infinite, not a number) is taken within one
// that sums without overflow.
constexpr double kLargestShare = 1e6;

// A width in pixels within what a screen shows (see StoredGeometry), from
// a value that may be anything a file holds: no width is drawn larger, and
// none is negative.
int boundedPixels(double value)
{
    if (!(value > 0))
        return 0;
    return int(std::lround(std::min(value, double(StoredGeometry::kLargestExtent))));
}

} // namespace

QList<int> compute(const QString &widths, int available, int columns)
{
    const QStringList entries = widths.split(u',');
    QList<int> result(columns, 0);
    QList<double> stars(columns, 0);
    double starTotal = 0;
    int used = 0;
    for (int column = 0; column < columns; ++column) {
        const QString entry = entries.value(column).trimmed();
        bool ok = false;
        if (entry.endsWith(u'%')) {
            const double share = entry.chopped(1).toDouble(&ok);
            result[column] = ok ? boundedPixels(available * share / 100.0) : 0;
        } else if (entry.endsWith(u'*')) {
            const QString count = entry.chopped(1);
            const double share = count.isEmpty() ? 1.0 : count.toDouble(&ok);
            stars[column] = (count.isEmpty() || ok) && share > 0 ? std::min(share, kLargestShare) : 0.0;
            starTotal += stars[column];
        } else {
            const int pixels = entry.toInt(&ok);
            result[column] = ok ? boundedPixels(pixels) : 0;
        }
        used += result[column];
    }
    const int rest = std::max(available - used, 0);
    for (int column = 0; column < columns; ++column) {
        if (stars[column] > 0 && starTotal > 0)
            result[column] = boundedPixels(std::floor(rest * stars[column] / starTotal));
    }
    return result;
}

QList<int> sharingColumns(const QString &widths, int columns)
{
    const QStringList entries = widths.split(u',');
    QList<int> sharing;
    for (int column = 0; column < columns; ++column) {
        if (entries.value(column).trimmed().endsWith(u'*'))
            sharing.append(column);
    }
    return sharing;
}

void apply(QTableView *view, const QString &widths)
{
    if (!view || !view->model())
        return;
    const int columns = view->model()->columnCount();
    const QList<int> pixels = compute(widths, view->viewport()->width(), columns);
    for (int column = 0; column < columns; ++column) {
        const bool hidden = pixels.at(column) == 0;
        view->setColumnHidden(column, hidden);
        if (!hidden)
            view->setColumnWidth(column, pixels.at(column));
    }
}

} // namespace ColumnWidths
