/*
 * Writes the width text, either a fixed default or pixel widths with negative ones raised to 0 and
 * a closing hidden entry.
 */
#include "ledger/LedgerColumnWidths.h"

#include <QStringList>

#include <algorithm>

namespace LedgerColumnWidths {

QString defaultText()
{
    return QStringLiteral("2%,10%,8%,1*,10%,10%,10%,10%,0");
}

QString fromPixels(const QList<int> &widths)
{
    QStringList entries;
    for (const int width : widths)
        entries.append(QString::number(std::max(width, 0)));
    entries.append(QStringLiteral("0"));
    return entries.join(u',');
}

} // namespace LedgerColumnWidths
