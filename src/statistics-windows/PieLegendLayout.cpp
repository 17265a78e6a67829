/*
 * Draws a pie chart's legend as one graphics item at the chart's right edge and widens the chart's
 * right margin to match, so that the pie is laid out beside it. arrange() reads names and colours
 * from the first pie series, lets PieLegendLines turn the names into lines that fit, then sizes
 * and places the item. In the other direction, the item turns the pointer's height into a slice
 * index, which the layout resolves to a slice and emits as sliceHovered.
 */
#include "statistics-windows/PieLegendLayout.h"

#include "statistics/PieLegendLines.h"

#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QGraphicsSceneHoverEvent>
#include <QLegend>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Between one line's text and the next one's, and between a square and its
// name.
constexpr qreal kLineGap = 8;
constexpr qreal kMarkerGap = 5;
// Stands for no slice under the pointer; being negative, it cannot be mistaken for a slice index.
constexpr int kNoLine = -2;

QPieSeries *pieOf(const QChart *chart)
{
    for (QAbstractSeries *series : chart->series()) {
        if (auto *pie = qobject_cast<QPieSeries *>(series))
            return pie;
    }
    return nullptr;
}

} // namespace

// The lines as drawn, from the item's top left: the squares at the left,
// the texts after them.
class PieLegendItem : public QGraphicsItem
{
public:
    PieLegendItem(QGraphicsItem *chart, const QFont &font, std::function<void(int, bool)> hovered)
        : QGraphicsItem(chart), m_font(font), m_metrics(font), m_hovered(std::move(hovered))
    {
        setAcceptHoverEvents(true);
    }

    const QFontMetricsF &metrics() const { return m_metrics; }
    // Raised to whole pixels so that the lines start on them: a font 13.4 high gives 14 + 8 = 22 a
    // line.
    qreal lineHeight() const { return std::ceil(m_metrics.height()) + kLineGap; }
    qreal markerSide() const { return std::round(m_metrics.height() / 2); }
    qreal textLeft() const { return markerSide() + kMarkerGap; }

    void setLines(const PieLegendLines &lines, const QList<QColor> &colours, qreal width)
    {
        // Must come before the new lines and width are stored: boundingRect() is computed from
        // them, and the scene has to know the old area before it changes.
        prepareGeometryChange();
        m_lines = lines;
        m_colours = colours;
        m_width = width;
        // The slices named before are gone with their series.
        m_slice = kNoLine;
        update();
    }

    QRectF boundingRect() const override
    {
        return QRectF(0, 0, m_width, qreal(m_lines.lines.size()) * lineHeight());
    }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        const qreal height = lineHeight();
        const qreal side = markerSide();
        painter->setFont(m_font);
        for (qsizetype i = 0; i < m_lines.lines.size(); ++i) {
            const PieLegendLines::Line &line = m_lines.lines.at(i);
            const qreal top = qreal(i) * height;
            // A kMore line names no single slice, so it gets no square; its text keeps the same
            // indent.
            if (line.slice != PieLegendLines::kMore)
                painter->fillRect(QRectF(0, top + (height - side) / 2, side, side), m_colours.value(line.slice));
            painter->setPen(Qt::black);
            // drawText() takes the baseline, not the top: the text is centred in its line, then
            // lowered by the ascent.
            const qreal baseline = top + (height - m_metrics.height()) / 2 + m_metrics.ascent();
            painter->drawText(QPointF(textLeft(), baseline), line.text);
        }
    }

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override { hover(sliceAt(event->pos().y())); }
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *) override { hover(kNoLine); }

private:
    int sliceAt(qreal y) const
    {
        const qsizetype line = qsizetype(std::floor(y / lineHeight()));
        if (line < 0 || line >= m_lines.lines.size())
            return kNoLine;
        const int slice = m_lines.lines.at(line).slice;
        return slice == PieLegendLines::kMore ? kNoLine : slice;
    }

    void hover(int slice)
    {
        if (slice == m_slice)
            return;
        // The old slice is left before the new one is entered, so a receiver that clears its text
        // on leaving ends with the new slice's text.
        if (m_slice != kNoLine)
            m_hovered(m_slice, false);
        m_slice = slice;
        if (m_slice != kNoLine)
            m_hovered(m_slice, true);
    }

    QFont m_font;
    QFontMetricsF m_metrics;
    std::function<void(int, bool)> m_hovered;
    PieLegendLines m_lines;
    QList<QColor> m_colours;
    qreal m_width = 0;
    int m_slice = kNoLine; // under the pointer
};

PieLegendLayout::PieLegendLayout(QChart *chart, const QFont &font) : QObject(chart), m_chart(chart)
{
    // The chart's own edges are the margins below, nothing more.
    m_chart->layout()->setContentsMargins(0, 0, 0, 0);
    m_chart->legend()->hide();
    m_item = new PieLegendItem(m_chart, font, [this](int slice, bool entered) {
        QPieSeries *pie = pieOf(m_chart);
        if (pie && slice >= 0 && slice < pie->count())
            emit sliceHovered(pie->slices().at(slice), entered);
    });
    connect(m_chart, &QChart::geometryChanged, this, &PieLegendLayout::arrange);
    arrange();
}

void PieLegendLayout::arrange()
{
    const QRectF area = m_chart->rect();
    // Up to 32 wide or 16 high there is no useful room for a legend, and the last arrangement
    // stays.
    if (area.width() <= 4 * kMargin || area.height() <= 2 * kMargin)
        return;
    QStringList names;
    QList<QColor> colours;
    if (QPieSeries *pie = pieOf(m_chart)) {
        for (QPieSlice *slice : pie->slices()) {
            names << slice->label();
            colours << slice->color();
        }
    }
    const qreal lineHeight = m_item->lineHeight();
    // A chart 300 high with lines of 22 has room for (300 - 16) / 22 = 12.9, so 12 lines.
    const int lineRoom = int(std::floor((area.height() - 2 * kMargin) / lineHeight));
    // Half the chart at most: the pie keeps the other half.
    const qreal widest = std::floor(area.width() / 2) - kMargin;
    const PieLegendLines lines = PieLegendLines::lay(names, lineRoom, widest - m_item->textLeft(), m_item->metrics());
    // An empty pie, or a chart too short for a line, has the chart to itself.
    const qreal width =
        lines.lines.isEmpty() ? 0 : std::min(widest, m_item->textLeft() + std::ceil(lines.textWidth));
    const qreal height = qreal(lines.lines.size()) * lineHeight;
    m_item->setLines(lines, colours, width);
    m_item->setPos(area.right() - kMargin - width, area.top() + std::round((area.height() - height) / 2));
    // The width is already whole, being made of floored, rounded and raised parts, so the cast
    // drops nothing. A legend 120 wide makes a right margin of 128.
    m_chart->setMargins(QMargins(kMargin, kMargin, kMargin + int(width), kMargin));
}
