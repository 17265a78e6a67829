#include "RecordingSheet.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QPageLayout>
#include <QPageSize>
#include <QTextItem>

class RecordingSheet::Engine : public QPaintEngine
{
public:
    explicit Engine(RecordingSheet &sheet) : QPaintEngine(QPaintEngine::AllFeatures), m_sheet(sheet) {}

    bool begin(QPaintDevice *) override
    {
        m_sheet.sheets = 1;
        // Kept in points, whatever the resolution drawn at.
        const double points = 72.0 / m_sheet.resolution();
        m_toPoints = QTransform::fromScale(points, points);
        m_transform = QTransform();
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & QPaintEngine::DirtyPen)
            m_pen = state.pen();
        if (state.state() & QPaintEngine::DirtyBrush)
            m_brush = state.brush();
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
    }

    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            m_sheet.lines.append(
                {m_sheet.sheets, onPage().map(lines[i]), m_pen.color(), m_pen.widthF() * m_toPoints.m11()});
    }
    void drawRects(const QRectF *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            m_sheet.fills.append({m_sheet.sheets, onPage().mapRect(rects[i]), m_brush.color()});
    }
    void drawTextItem(const QPointF &at, const QTextItem &item) override
    {
        m_sheet.texts.append({m_sheet.sheets, item.text(), onPage().map(at), item.font().bold(), m_pen.color(),
                              item.font().pointSizeF()});
    }
    void drawPixmap(const QRectF &target, const QPixmap &, const QRectF &) override
    {
        m_sheet.images.append({m_sheet.sheets, onPage().mapRect(target)});
    }
    void drawImage(const QRectF &target, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
    {
        m_sheet.images.append({m_sheet.sheets, onPage().mapRect(target)});
    }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    // A filled rectangle may come as a path (from a picture played).
    void drawPath(const QPainterPath &path) override
    {
        const QRectF bounds = path.boundingRect();
        QPainterPath rectangle;
        rectangle.addRect(bounds);
        if (path.elementCount() == rectangle.elementCount() && path.subtracted(rectangle).isEmpty()
            && rectangle.subtracted(path).isEmpty())
            m_sheet.fills.append({m_sheet.sheets, onPage().mapRect(bounds), m_brush.color()});
    }

private:
    // From what is drawn to points on the page.
    QTransform onPage() const { return m_transform * m_toPoints; }

    RecordingSheet &m_sheet;
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
    QTransform m_toPoints;
};

RecordingSheet::RecordingSheet(const QSizeF &pagePoints, int resolution)
    : QPdfWriter(&buffer), m_engine(std::make_unique<Engine>(*this))
{
    setResolution(resolution);
    setPageLayout(QPageLayout(QPageSize(pagePoints, QPageSize::Point), QPageLayout::Portrait, QMarginsF(),
                              QPageLayout::Point));
}

RecordingSheet::~RecordingSheet() = default;

bool RecordingSheet::newPage()
{
    ++sheets;
    return true;
}

QPaintEngine *RecordingSheet::paintEngine() const
{
    return m_engine.get();
}

QStringList RecordingSheet::textsOn(int sheet) const
{
    QStringList result;
    for (const Text &text : texts) {
        if (text.sheet == sheet)
            result.append(text.text);
    }
    return result;
}

const RecordingSheet::Text *RecordingSheet::find(const QString &text, int sheet) const
{
    for (const Text &candidate : texts) {
        if (candidate.sheet == sheet && candidate.text == text)
            return &candidate;
    }
    return nullptr;
}
