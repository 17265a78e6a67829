#pragma once

#include <QFontMetricsF>
#include <QList>
#include <QString>
#include <QStringList>

// What the legend of a pie chart says, one line each: the names of its
// slices in their order, as many as its height holds; when they are not all
// named, the last line says how many more there are ("and 7 more"), so that
// a legend never looks complete when it is not. Each text is cut short with
// "…" to the width the legend may take, and measured by the part of it that
// is ever shown (ShownText).
struct PieLegendLines
{
    struct Line
    {
        // As drawn.
        QString text;
        // The slice it names, from 0; kMore for the line of the others.
        int slice;
    };
    static constexpr int kMore = -1;

    QList<Line> lines;
    // Of the widest text drawn: no more than the width given.
    qreal textWidth = 0;

    // names: one per slice, in order; lineRoom: how many lines the legend's
    // height holds; widthRoom: the widest a text may be drawn, in the units
    // of the metrics.
    static PieLegendLines lay(const QStringList &names, int lineRoom, qreal widthRoom,
                              const QFontMetricsF &metrics);
};
