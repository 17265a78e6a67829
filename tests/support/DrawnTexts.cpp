/*
 * Learns which texts a widget shows by painting it onto a device that has no pixels.
 * drawnTextItems() renders the widget into a RecordingDevice, whose engine ignores shapes and
 * images and keeps each text item with its font and rectangle; drawnTexts() then takes only the
 * strings. The device lives for one call, so each call paints afresh.
 */
#include "DrawnTexts.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QTransform>
#include <QWidget>

namespace {

// Draws nothing; keeps each text item handed to it.
class TextRecorder : public QPaintEngine
{
public:
    // Claims every feature, so that QPainter hands its calls over instead of emulating some by
    // other drawing, in which a text might no longer arrive as a text item.
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &state) override
    {
        // Text positions arrive untransformed, so the latest transform is kept to map them onto
        // the device.
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    // The defaults of these call one another in a loop.
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawRects(const QRect *, int) override {}
    void drawRects(const QRectF *, int) override {}
    void drawLines(const QLine *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawEllipse(const QRectF &) override {}
    void drawEllipse(const QRect &) override {}
    void drawPoints(const QPointF *, int) override {}
    void drawPoints(const QPoint *, int) override {}
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawTextItem(const QPointF &at, const QTextItem &item) override
    {
        // The point is the start of the baseline: at (10, 30) with ascent 12, descent 3 and width
        // 40, the rectangle is (10, 18) 40x15 before the transform.
        const QRectF rect(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        texts.append({item.text(), item.font(), m_transform.mapRect(rect)});
    }
    Type type() const override { return QPaintEngine::User; }

    QList<DrawnText> texts;

private:
    QTransform m_transform;
};

class RecordingDevice : public QPaintDevice
{
public:
    explicit RecordingDevice(const QSize &size) : m_size(size) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    QList<DrawnText> texts() const { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            // 25.4 mm to 96 pixels, in whole numbers: 960 pixels give 254 mm.
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmNumColors:
            return 0;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize m_size;
    // Mutable because paintEngine() is const yet hands out an engine that painting changes.
    mutable TextRecorder m_engine;
};

} // namespace

qreal DrawnText::pixelSize() const
{
    // pixelSize() is -1 for a font set in points; 9 points then give 9 * 96 / 72 = 12 pixels.
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
}

QList<DrawnText> drawnTextItems(QWidget *widget)
{
    RecordingDevice device(widget->size());
    widget->render(&device);
    return device.texts();
}

QStringList drawnTexts(QWidget *widget)
{
    QStringList texts;
    for (const DrawnText &drawn : drawnTextItems(widget))
        texts << drawn.text;
    return texts;
}
