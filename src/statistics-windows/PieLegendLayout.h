#pragma once

#include <QFont>
#include <QObject>

class PieLegendItem;
class QChart;
class QPieSlice;

// The legend of a pie chart, beside its pie: one slice a line, a square of
// the slice's colour and its name (see PieLegendLines for what the lines
// say).
//
// The chart's own legend is hidden and this one drawn in its place, with
// the chart's public API alone: the chart's own does not tell how it lays
// its lines out, and left in the chart's layout it never gets more than two
// fifths of the room between the chart's margins, the pie's square taking
// the rest: at the width of the statistics window the names were cut after
// ten characters while the pie's side of the chart stood half empty. Here
// the legend gets the width its longest line needs, up to half the chart;
// the pie keeps the rest, beside it, through the chart's right margin. The
// lines are centred on the chart's height. Being part of the chart, the
// legend is in every picture of it, printed ones included.
class PieLegendLayout : public QObject
{
    Q_OBJECT

public:
    // Kept by the chart, and laid out again whenever the chart is resized.
    PieLegendLayout(QChart *chart, const QFont &font);

    // To be called once the chart's series are replaced: the names changed.
    void arrange();

    // What the chart keeps free at each of its edges, and between the pie's
    // side and the legend.
    static constexpr int kMargin = 8;

signals:
    // The pointer entered or left the line that names that slice.
    void sliceHovered(QPieSlice *slice, bool entered);

private:
    QChart *m_chart;
    // A child item of the chart, which owns it.
    PieLegendItem *m_item;
};
