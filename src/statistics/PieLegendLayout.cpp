#include "statistics/PieLegendLayout.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLegendMarker>

#include <algorithm>
#include <cmath>

namespace {

// Room enough for any name on one line, and for every slice in one column.
constexpr qreal kUnbounded = 1.0e6;

// The lines of a legend as it last laid them out, in its own coordinates:
// the item that holds one child item per marker holds its lines.
struct Lines
{
    qreal top = 0;
    qreal right = 0;
    qreal height = 0; // of one line
};

bool measure(const QLegend *legend, qsizetype count, Lines &lines)
{
    for (const QGraphicsItem *holder : legend->childItems()) {
        if (count == 0 || holder->childItems().size() != count)
            continue;
        lines.top = kUnbounded;
        for (const QGraphicsItem *line : holder->childItems()) {
            const QRectF rect = line->mapRectToItem(legend, line->boundingRect());
            lines.top = std::min(lines.top, rect.top());
            lines.right = std::max(lines.right, rect.right());
            lines.height = std::max(lines.height, rect.height());
        }
        return lines.height > 0;
    }
    return false;
}

} // namespace

PieLegendLayout::PieLegendLayout(QChart *chart) : QObject(chart), m_chart(chart)
{
    // The chart's own edges are the margins below, nothing more.
    m_chart->layout()->setContentsMargins(0, 0, 0, 0);
    QLegend *legend = m_chart->legend();
    legend->detachFromChart();
    // Out of the chart's layout, this keeps the names in one column, each
    // line starting at the legend's left edge.
    legend->setAlignment(Qt::AlignLeft);
    connect(m_chart, &QChart::geometryChanged, this, &PieLegendLayout::arrange);
    arrange();
}

void PieLegendLayout::arrange()
{
    const QRectF area = m_chart->rect();
    if (area.width() <= 4 * kMargin || area.height() <= 2 * kMargin)
        return;
    QLegend *legend = m_chart->legend();
    const QList<QLegendMarker *> markers = legend->markers();
    for (QLegendMarker *marker : markers)
        marker->setVisible(true);

    // The legend measures its own lines: laid out without bounds, it draws
    // each name whole, one line per slice.
    legend->setGeometry(QRectF(area.topLeft(), QSizeF(kUnbounded, kUnbounded)));
    const qsizetype count = markers.size();
    const qreal room = area.height() - 2 * kMargin;
    // Half the chart at most: the pie keeps the other half.
    const qreal widest = std::floor(area.width() / 2) - kMargin;
    Lines lines;
    // An empty pie has the chart to itself.
    qreal width = count > 0 ? widest : 0;
    qreal height = room;
    if (measure(legend, count, lines)) {
        const qreal padding = std::max<qreal>(lines.top, 0);
        width = std::min(std::ceil(lines.right + padding), widest);
        const qsizetype shown =
            std::clamp<qsizetype>(qsizetype(std::floor((room - 2 * padding) / lines.height)), 0, count);
        // A slice past the last line would open a second column beside the
        // first, cut by the chart's edge: its name is left to its tooltip.
        for (qsizetype i = shown; i < count; ++i)
            markers.at(i)->setVisible(false);
        // One pixel more than the lines, or the legend starts a new column
        // for the last one.
        height = std::min(room, 2 * padding + qreal(shown) * lines.height + 1);
    }
    legend->setGeometry(QRectF(area.right() - kMargin - width, area.top() + (area.height() - height) / 2, width,
                               height));
    m_chart->setMargins(QMargins(kMargin, kMargin, kMargin + int(width), kMargin));
}
