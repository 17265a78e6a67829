/*
 * Turns slice names into the legend's text lines, cutting each to the width allowed and keeping
 * the widest as textWidth.
 */
#include "statistics/PieLegendLines.h"

#include "texts/ShownText.h"
#include "texts/TextTable.h"

#include <algorithm>

PieLegendLines PieLegendLines::lay(const QStringList &names, int lineRoom, qreal widthRoom,
                                   const QFontMetricsF &metrics)
{
    PieLegendLines result;
    const int count = int(names.size());
    if (count == 0 || lineRoom <= 0)
        return result;
    // The line of the others takes the place of the last name that fits.
    const int named = count <= lineRoom ? count : lineRoom - 1;
    const auto add = [&](const QString &whole, int slice) {
        const QString shown = ShownText::of(whole);
        const QString text = metrics.horizontalAdvance(shown) <= widthRoom
                                 ? shown
                                 : metrics.elidedText(shown, Qt::ElideRight, std::max<qreal>(widthRoom, 0));
        result.lines.append({text, slice});
        // Capped, since even a lone ellipsis can be wider than a very small widthRoom.
        result.textWidth = std::max(result.textWidth, std::min(metrics.horizontalAdvance(text), widthRoom));
    };
    for (int slice = 0; slice < named; ++slice)
        add(names.at(slice), slice);
    // Ten names in four lines give three names and a line for the other 7. With one line, no slice
    // is named and that line counts them all.
    if (named < count)
        add(mDialogs::LegendMore().arg(count - named), kMore);
    return result;
}
