#pragma once

#include <QBuffer>
#include <QColor>
#include <QLineF>
#include <QList>
#include <QPdfWriter>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>

// A paged device that keeps what is drawn on it instead of writing a file:
// every text with its baseline, every line and filled rectangle with its
// colour, and every sheet started. Positions are kept in points whatever its
// resolution (72 dpi unless asked: a printer's, 1200, sets type in finer
// sizes) and the whole page is printable, so positions read as the printout
// lays them out, also for what is drawn scaled (a picture of a chart).
struct RecordingSheetBuffer
{
    QBuffer buffer; // never written: the engine below draws nothing
};

class RecordingSheet : private RecordingSheetBuffer, public QPdfWriter
{
public:
    struct Text
    {
        int sheet;
        QString text;
        QPointF at; // start of the baseline
        bool bold;
        QColor colour;
        double pointSize;
    };
    struct Line
    {
        int sheet;
        QLineF line;
        QColor colour;
        double width;
    };
    struct Fill
    {
        int sheet;
        QRectF rect;
        QColor colour;
    };
    struct Image
    {
        int sheet;
        QRectF target;
    };

    // Sheets start at 1 when the painter opens; 0 means no job at all.
    int sheets = 0;
    QList<Text> texts;
    QList<Line> lines;
    QList<Fill> fills;
    QList<Image> images;

    explicit RecordingSheet(const QSizeF &pagePoints, int resolution = 72);
    ~RecordingSheet() override;

    bool newPage() override;

    // The texts of one sheet, in drawing order.
    QStringList textsOn(int sheet) const;
    const Text *find(const QString &text, int sheet = 1) const;

protected:
    QPaintEngine *paintEngine() const override;

private:
    class Engine;
    std::unique_ptr<Engine> m_engine;
};
