#include "exchange/TablePrinter.h"

#include "numbers/Amounts.h"
#include "numbers/Clock.h"
#include "texts/ShownText.h"
#include "texts/TextTable.h"
#include "texts/Texts.h"

#include <QImage>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPicture>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// The fixed offsets of the layout, in points.
constexpr double kPageNumberGap = 10;  // between "Page N" and the right edge
constexpr double kStarReserve = 25;    // kept off the width left to star columns
constexpr double kRuleDrop = 2;        // rules below a baseline
constexpr double kColumnRuleDrop = 4;  // the always-ruled columns, and every fill
constexpr double kTextInset = 3;
constexpr double kTextClearance = 1;   // between a text and its column's right rule
constexpr double kHeaderPenSize = 2;
// Text widths grow with the type's size nearly in proportion, but not
// quite (a printer rounds each letter's advance to its dots): a smaller type
// is first sized in proportion, rounded down to this step, then stepped
// down while the text is still too wide for its room.
constexpr double kSizeStep = 0.05;
// The least size of a date or an amount: smaller still is no longer print.
constexpr double kLeastSize = 1;
const QColor kGridColour(179, 179, 179);

int wholePart(double value)
{
    return routines::truncatedToInt(value);
}

// A 72-dpi device to measure text in points when there is no printer.
const QPaintDevice &pointsDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        const int dotsPerMetre = qRound(72 / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

} // namespace

TablePrinter::TablePrinter(QPagedPaintDevice &device, const QFont &font, const QPageRanges &range)
    : m_device(&device), m_range(range), m_plainFont(font), m_boldFont(font)
{
    m_pageSize = device.pageLayout().paintRect(QPageLayout::Point).size();
    setMeasures(device);
}

TablePrinter::TablePrinter(const QSizeF &printableSize, const QFont &font)
    : m_pageSize(printableSize), m_plainFont(font), m_boldFont(font)
{
    setMeasures(pointsDevice());
}

TablePrinter::TablePrinter(LayoutOnly, const QPagedPaintDevice &device, const QFont &font)
    : m_plainFont(font), m_boldFont(font)
{
    m_pageSize = device.pageLayout().paintRect(QPageLayout::Point).size();
    setMeasures(device);
}

void TablePrinter::setMeasures(const QPaintDevice &device)
{
    m_measureDevice = &device;
    m_scaleX = device.logicalDpiX() / 72.0;
    m_scaleY = device.logicalDpiY() / 72.0;
    m_boldFont.setBold(true);
    m_plainFont.setBold(false);
    m_plainMetrics = std::make_unique<QFontMetricsF>(m_plainFont, &device);
    m_boldMetrics = std::make_unique<QFontMetricsF>(m_boldFont, &device);
}

TablePrinter::~TablePrinter()
{
    finish();
}

QFont TablePrinter::printFont(const QString &family, int pointSize)
{
    // The designs name Mac faces; this system maps them to a fixed-pitch
    // face it has, the same on every machine that runs the set-up.
    static const bool substituted = [] {
        const QStringList faces{QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                                QStringLiteral("Courier New")};
        for (const char *name : {"Courrier", "Courier", "Monaco"})
            QFont::insertSubstitutions(QString::fromLatin1(name), faces);
        return true;
    }();
    Q_UNUSED(substituted);
    QFont font(family);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(pointSize);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    return font;
}

bool TablePrinter::isPrinted() const
{
    return m_device && !m_failed && !m_stopped && (m_range.isEmpty() || m_range.contains(m_page));
}

const QFontMetricsF &TablePrinter::metrics() const
{
    return m_bold ? *m_boldMetrics : *m_plainMetrics;
}

double TablePrinter::lineHeight() const
{
    return m_plainMetrics->lineSpacing() / m_scaleY;
}

double TablePrinter::textWidth(const QString &text) const
{
    return metrics().horizontalAdvance(ShownText::of(text)) / m_scaleX;
}

QPainter *TablePrinter::painterForPage()
{
    if (!isPrinted())
        return nullptr;
    if (!m_painter) {
        // Opening the painter opens the first sheet.
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(m_device)) {
            m_failed = true;
            m_painter.reset();
            return nullptr;
        }
        m_sheetPage = m_page;
        m_begun = true;
    } else if (m_sheetPage != m_page) {
        if (!m_device->newPage()) {
            m_failed = true;
            return nullptr;
        }
        m_sheetPage = m_page;
    }
    return m_painter.get();
}

void TablePrinter::printCopies(int copies, const std::function<void()> &document)
{
    for (int copy = 0; copy < std::max(copies, 1) && !m_stopped; ++copy) {
        if (copy > 0) {
            m_page = 1;
            m_line = 1;
            m_bold = false;
            m_penSize = 1;
            m_colour = Qt::black;
            // The next page drawn starts a new sheet, the sheet in hand
            // holding the last page of the previous copy.
            m_sheetPage = 0;
        }
        document();
    }
}

bool TablePrinter::finish()
{
    if (m_painter && m_painter->isActive() && !m_painter->end())
        m_failed = true;
    m_painter.reset();
    return !m_failed;
}

void TablePrinter::drawText(const QString &text, double x, double baseline)
{
    drawTextInFont(text, x, baseline, m_bold ? m_boldFont : m_plainFont);
}

void TablePrinter::drawTextInFont(const QString &text, double x, double baseline, const QFont &font)
{
    QPainter *painter = painterForPage();
    if (!painter)
        return;
    painter->setFont(font);
    painter->setPen(m_colour);
    painter->drawText(QPointF(x * m_scaleX, baseline * m_scaleY), ShownText::of(text));
}

void TablePrinter::drawLine(double x1, double y1, double x2, double y2)
{
    QPainter *painter = painterForPage();
    if (!painter)
        return;
    QPen pen(m_colour);
    pen.setWidthF(m_penSize * m_scaleX);
    pen.setCapStyle(Qt::FlatCap);
    painter->setPen(pen);
    painter->drawLine(QPointF(x1 * m_scaleX, y1 * m_scaleY), QPointF(x2 * m_scaleX, y2 * m_scaleY));
}

void TablePrinter::fillRect(double x, double y, double width, double height)
{
    QPainter *painter = painterForPage();
    if (!painter)
        return;
    painter->fillRect(QRectF(x * m_scaleX, y * m_scaleY, width * m_scaleX, height * m_scaleY), m_colour);
}

void TablePrinter::drawPicture(const QRectF &target, const QPicture &picture, const QSizeF &source)
{
    QPainter *painter = painterForPage();
    if (!painter || source.isEmpty())
        return;
    painter->save();
    painter->translate(target.x() * m_scaleX, target.y() * m_scaleY);
    painter->scale(target.width() * m_scaleX / source.width(), target.height() * m_scaleY / source.height());
    painter->setClipRect(QRectF(QPointF(0, 0), source));
    // A picture plays itself scaled from the resolution it was recorded at
    // to the device's: its units are to stay the source's.
    painter->scale(double(picture.logicalDpiX()) / m_device->logicalDpiX(),
                   double(picture.logicalDpiY()) / m_device->logicalDpiY());
    painter->drawPicture(QPointF(0, 0), picture);
    painter->restore();
}

QString TablePrinter::elided(const QString &text, double room) const
{
    return metrics().elidedText(ShownText::of(text), Qt::ElideRight, std::max(room, 0.0) * m_scaleX);
}

double TablePrinter::smallestSize() const
{
    return m_plainFont.pointSizeF() * kSmallestShare;
}

double TablePrinter::widthIn(const QString &text, const QFont &font) const
{
    return QFontMetricsF(font, m_measureDevice).horizontalAdvance(text) / m_scaleX;
}

TablePrinter::Fitted TablePrinter::fitted(const QString &shown, double room, double smallest) const
{
    QFont font = m_bold ? m_boldFont : m_plainFont;
    const double natural = textWidth(shown);
    if (natural <= room)
        return {shown, font, natural};
    if (room <= 0) {
        // No room at all: nothing of a text, and a date or an amount as it is.
        if (smallest <= 0)
            return {shown, font, natural};
        const QString cut = elided(shown, room);
        return {cut, font, textWidth(cut)};
    }
    const double least = smallest > 0 ? smallest : kLeastSize;
    double size = std::floor(font.pointSizeF() * room / natural / kSizeStep) * kSizeStep;
    double width = natural;
    for (;;) {
        size = std::max(size, least);
        font.setPointSizeF(size);
        width = widthIn(shown, font);
        if (width <= room || size <= least)
            break;
        size -= kSizeStep;
    }
    if (width <= room || smallest <= 0)
        return {shown, font, width};
    const QString cut = QFontMetricsF(font, m_measureDevice).elidedText(shown, Qt::ElideRight, room * m_scaleX);
    return {cut, font, widthIn(cut, font)};
}

void TablePrinter::drawCell(const QString &whole, double x, int width, bool rightAligned, CellText kind,
                            double baseline)
{
    // A cell of any length is laid out by the part of it that is shown.
    const QString text = ShownText::of(whole);
    if (rightAligned) {
        // An amount is never cut: one too wide for its cell would run over
        // the amount beside it, so it is set in a type just small enough to
        // fit.
        const Fitted amount = fitted(text, width - kTextInset - m_table.rightInset, 0);
        drawTextInFont(amount.text, x + width - m_table.rightInset - amount.width, baseline, amount.font);
        return;
    }
    // A text keeps to its column: one too wide for it would run over the
    // amounts beside it, and the last column's past the table's edge. It may
    // reach to a point short of the column's rule, so that a one-letter mark
    // fits the narrowest column.
    const double room = width - kTextInset - kTextClearance;
    if (kind == CellText::Leaders) {
        // Dashes and dots are drawn to run past any column, and stop at its
        // end in the printout's type, as a rule would.
        drawText(textWidth(text) <= room ? text : elided(text, room), x + kTextInset, baseline);
        return;
    }
    const Fitted fit = fitted(text, room, kind == CellText::Whole ? 0 : smallestSize());
    drawTextInFont(fit.text, x + kTextInset, baseline, fit.font);
}

void TablePrinter::drawGridRule(double x1, double y1, double x2, double y2)
{
    const QColor kept = m_colour;
    m_colour = kGridColour;
    drawLine(x1, y1, x2, y2);
    m_colour = kept;
}

QList<int> TablePrinter::columnWidths(const QString &widths, int columns, double pageWidth)
{
    const QStringList fields = widths.split(u',');
    QList<int> result(qMax(columns, 0), 0);
    qint64 used = 0;
    for (int column = 0; column < result.size(); ++column) {
        const QString field = fields.value(column);
        if (field.endsWith(u'%'))
            result[column] = wholePart(routines::leadingNumber(field.chopped(1)) / 100 * pageWidth);
        else if (!field.endsWith(u'*'))
            result[column] = wholePart(routines::leadingNumber(field));
        used += result[column];
    }
    // Every column still at 0 takes the whole remainder: two star columns
    // do not share it, and the table then runs past the right edge.
    const int rest = wholePart(pageWidth - double(used) - kStarReserve);
    for (int &width : result) {
        if (width == 0)
            width = rest;
    }
    return result;
}

void TablePrinter::printPageHeader()
{
    m_bold = false;
    // A page that is not drawn is only counted: a long printout lays out
    // thousands of them.
    if (isPrinted() && m_pageStarted && !m_pageStarted())
        m_stopped = true;
    if (!isPrinted()) {
        m_line = kLineAfterPageHeader;
        return;
    }
    const double baseline = lineHeight();
    const QString date = m_date.isNull()
                             ? QLocale().toString(Clock::instance().today(), QLocale::ShortFormat)
                             : m_date;
    const QString number = routines::PageN() + QString::number(m_page);
    const int numberWidth = wholePart(textWidth(number));
    const double numberLeft = pageWidth() - numberWidth - kPageNumberGap;
    // The room that the title may take, clear of the date and the number.
    const double roomLeft = kLeft + textWidth(date) + kTitleClearance;
    const double roomRight = numberLeft - kTitleClearance;
    // Centred by its plain width, drawn in bold.
    const QString title = ShownText::of(m_title);
    const int titleWidth = wholePart(textWidth(title));
    const double centred = (pageWidth() - titleWidth) / 2;
    m_bold = true;
    if (centred >= roomLeft && centred + textWidth(title) <= roomRight) {
        drawText(title, centred, baseline);
    } else {
        // A title as wide as the page would be printed over the date and
        // the number, and none of the three could be read.
        const Fitted fit = fitted(title, roomRight - roomLeft, smallestSize());
        drawTextInFont(fit.text, roomLeft + std::max(roomRight - roomLeft - fit.width, 0.0) / 2, baseline, fit.font);
    }
    m_bold = false;
    drawText(date, kLeft, baseline);
    drawText(number, numberLeft, baseline);
    m_line = kLineAfterPageHeader;
}

void TablePrinter::breakPage()
{
    ++m_page;
    m_line = 1;
    printPageHeader();
}

void TablePrinter::printTableHeader()
{
    m_penSize = 1;
    if (!isPrinted()) {
        ++m_line;
        return;
    }
    const QList<int> widths = columnWidths(m_table.columnWidths, m_table.columnCount, pageWidth());
    const QStringList titles = m_table.headerText.split(u'\t');
    const double th = lineHeight();
    const double top = (m_line - 1) * th + kRuleDrop;
    const double bottom = m_line * th + kRuleDrop;
    // The always-ruled table drops its vertical rules to meet its rows'.
    const double drop = m_table.rules == RowRules::Columns ? kColumnRuleDrop - kRuleDrop : 0;
    m_penSize = kHeaderPenSize;
    double x = kLeft;
    drawLine(x, top + drop, x, bottom + drop);
    for (int column = 0; column < widths.size(); ++column) {
        const int width = widths.at(column);
        drawLine(x, top, x + width, top);
        drawLine(x, bottom, x + width, bottom);
        // Inside the box's 2-point rules, never over a neighbour's title.
        const Fitted title = fitted(ShownText::of(titles.value(column)), width - kHeaderPenSize, smallestSize());
        const int titleWidth = wholePart(title.width);
        drawTextInFont(title.text, x + (width - titleWidth) / 2.0, m_line * th, title.font);
        x += width;
        drawLine(x, top + drop, x, bottom + drop);
    }
    m_penSize = 1;
    ++m_line;
}

void TablePrinter::printRows(const TableRows &rows, std::optional<int> columns)
{
    const int count = rows.count();
    if (count <= 0)
        return;
    const QList<int> widths = columnWidths(m_table.columnWidths, m_table.columnCount, pageWidth());
    const int printed = qBound(0, columns.value_or(m_table.columnCount), int(widths.size()));
    const bool grid = m_table.rules == RowRules::Grid;
    const double drop = grid ? kRuleDrop : kColumnRuleDrop;
    // The rule at the left edge of the row and after each of its columns.
    const auto columnRule = [&](double x, double top, double baseline) {
        if (!grid)
            drawLine(x, top + drop, x, baseline + drop);
        else if (m_table.verticalRules)
            drawGridRule(x, top + drop, x, baseline + drop);
    };
    const double th = lineHeight();
    for (int row = 0; row < count && !m_stopped; ++row) {
        // A row whose baseline falls exactly on the bottom edge still fits.
        if (m_line * th > pageHeight()) {
            breakPage();
            printTableHeader();
        }
        if (isPrinted()) {
            const double top = (m_line - 1) * th;
            const double baseline = m_line * th;
            const QColor background = rows.background(row);
            const bool leaders = rows.leaders(row);
            m_colour = Qt::black;
            columnRule(kLeft, top, baseline);
            double x = kLeft;
            for (int column = 0; column < printed; ++column) {
                const int width = widths.at(column);
                m_colour = background;
                fillRect(x + 1, top + kColumnRuleDrop, width, th);
                m_colour = Qt::black;
                drawCell(rows.cell(row, column), x, width, column >= m_table.firstRightAligned,
                         leaders ? CellText::Leaders
                                 : (m_table.dateColumns.contains(column) ? CellText::Whole : CellText::Text),
                         baseline);
                if (grid && m_table.horizontalRules)
                    drawGridRule(x, baseline + drop, x + width, baseline + drop);
                x += width;
                columnRule(x, top, baseline);
            }
            if (!grid && row == count - 1)
                drawLine(kLeft, baseline + drop, pageWidth() - kPageNumberGap, baseline + drop);
        }
        ++m_line;
    }
}
