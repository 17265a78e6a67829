#pragma once

#include <QObject>

class QChart;

// Places a pie chart's legend beside its pie, one slice a line.
//
// A legend that the chart lays out itself never gets more than two fifths
// of the room between the chart's margins, and the pie's square takes the
// rest: at the width of the statistics window the names were cut after ten
// characters while the pie's side of the chart stood half empty. Here the
// legend is taken out of the chart's own layout and given the width its
// longest name needs, up to half the chart; the pie keeps the rest, beside
// it. The names are centred on the chart's height; when there are more
// slices than lines, the first ones that fit are listed and no other
// column peeks out at the edge.
class PieLegendLayout : public QObject
{
    Q_OBJECT

public:
    // Kept by the chart, and laid out again whenever the chart is resized.
    explicit PieLegendLayout(QChart *chart);

    // To be called once the chart's series are replaced: the names changed.
    void arrange();

    // What the chart keeps free at each of its edges, and between the pie's
    // side and the legend.
    static constexpr int kMargin = 8;

private:
    QChart *m_chart;
};
