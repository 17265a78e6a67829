/*
 * Turns a comma-separated list of column widths into pixels, and pixels back into such a list. An
 * entry is a percentage of the total, a fixed number of pixels, or a share ("*") of what the other
 * two kinds leave. Fixed widths are therefore settled before the shares are divided.
 */
#include "account/ColumnWidths.h"

#include "foundations/Amounts.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

struct Entry
{
    enum Kind { Percent, Share, Pixels } kind = Share;
    double value = 1;
};

// An entry that cannot be read stays at the default, one share. A negative or non-finite value
// becomes 0 but keeps its kind.
Entry parseEntry(const QString &raw)
{
    const QString text = raw.trimmed();
    Entry entry;
    if (text.endsWith(u'%')) {
        const QString number = text.chopped(1).trimmed();
        if (routines::isPlainNumber(number))
            entry = {Entry::Percent, routines::leadingNumber(number)};
    } else if (text.endsWith(u'*')) {
        const QString number = text.chopped(1).trimmed();
        entry = {Entry::Share, number.isEmpty() ? 1.0 : routines::leadingNumber(number)};
    } else if (routines::isPlainNumber(text)) {
        entry = {Entry::Pixels, routines::leadingNumber(text)};
    }
    if (!std::isfinite(entry.value) || entry.value < 0)
        entry.value = 0;
    return entry;
}

} // namespace

namespace ColumnWidths {

QString ledgerDefault()
{
    return QStringLiteral("2%,10%,8%,1*,10%,10%,10%,10%,0");
}

QList<int> compute(const QString &text, int columns, int total)
{
    total = std::max(total, 0);
    const QStringList raw = text.split(u',');
    QList<Entry> entries;
    // Missing entries count as one share each, and surplus ones are ignored.
    for (int column = 0; column < columns; ++column)
        entries.append(column < raw.size() ? parseEntry(raw.at(column)) : Entry());

    QList<int> widths(columns, 0);
    double used = 0;
    double shares = 0;
    for (int column = 0; column < columns; ++column) {
        const Entry &entry = entries.at(column);
        // The cap keeps a huge value within the range of int.
        if (entry.kind == Entry::Percent)
            widths[column] = int(std::min(1e6, std::floor(total * entry.value / 100.0)));
        else if (entry.kind == Entry::Pixels)
            widths[column] = int(std::min(1e6, entry.value));
        else
            shares += entry.value;
        // Adds the rounded width, so pixels lost by rounding go to the shares: "10%,1*" over 105
        // gives 10 and 95.
        if (entry.kind != Entry::Share)
            used += widths[column];
    }
    // Fixed columns wider than the total are not reduced; the shares then get 0.
    const double remaining = std::max(0.0, total - used);
    // Also prevents a division by zero when every share is "0*".
    if (shares > 0) {
        for (int column = 0; column < columns; ++column) {
            const Entry &entry = entries.at(column);
            // Rounding down can leave pixels over: "1*,2*" over 100 gives 33 and 66.
            if (entry.kind == Entry::Share)
                widths[column] = int(std::floor(remaining * entry.value / shares));
        }
    }
    return widths;
}

// Writes plain pixel entries only, so columns saved this way no longer follow the total. Widths 20
// and -1 with one hidden column give "20,0,0".
QString fromPixels(const QList<int> &widths, int hiddenColumns)
{
    QStringList entries;
    for (const int width : widths)
        entries.append(QString::number(std::max(width, 0)));
    for (int hidden = 0; hidden < hiddenColumns; ++hidden)
        entries.append(QStringLiteral("0"));
    return entries.join(u',');
}

} // namespace ColumnWidths
