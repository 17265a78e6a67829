#include "numbers/WholeFigures.h"

#include "texts/ShownText.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace WholeFigures {

namespace {

// Below this the type is no longer read; a figure with less room than its
// digits need at this size is drawn at it, clipped by its cell.
constexpr qreal kSmallestPoints = 1;
// The steps by which the type shrinks from its first estimate.
constexpr qreal kPointStep = 0.25;

qsizetype digitCount(const QString &text)
{
    return std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

} // namespace

void WidestText::add(const QString &whole)
{
    // Laying a column out never measures more of a text than is drawn.
    const QString text = ShownText::of(whole);
    if (text.size() < m_length)
        return;
    const qsizetype digits = digitCount(text);
    if (text.size() > m_length || digits > m_digits) {
        m_text = text;
        m_length = text.size();
        m_digits = digits;
    }
}

int figureWidth(const QString &whole, const QFont &font)
{
    const QString text = ShownText::of(whole);
    const QFontMetricsF metrics(font);
    qreal digit = 0;
    for (char c = '0'; c <= '9'; ++c)
        digit = std::max(digit, metrics.horizontalAdvance(QLatin1Char(c)));
    const qsizetype digits = digitCount(text);
    QString others = text;
    others.removeIf([](QChar c) { return c.isDigit(); });
    return int(std::ceil(metrics.horizontalAdvance(others) + digit * qreal(digits)));
}

QFont fittingFont(const QFont &font, const QString &whole, qreal room, const QPaintDevice *device)
{
    const QString text = ShownText::of(whole);
    const auto width = [&](const QFont &f) {
        return device ? QFontMetricsF(f, device).horizontalAdvance(text) : QFontMetricsF(f).horizontalAdvance(text);
    };
    const qreal natural = width(font);
    if (natural <= room || natural <= 0)
        return font;
    // A font sized in pixels is resized in points of the same size.
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
    QFont smaller = font;
    qreal size = std::max(points * std::max(room, 0.0) / natural, kSmallestPoints);
    while (true) {
        smaller.setPointSizeF(size);
        if (size <= kSmallestPoints || width(smaller) <= room)
            return smaller;
        size = std::max(size - kPointStep, kSmallestPoints);
    }
}

void drawWhole(QPainter *painter, const QRect &area, Qt::Alignment alignment, const QString &whole)
{
    const QString text = ShownText::of(whole);
    const QFont kept = painter->font();
    const QFont fitting = fittingFont(kept, text, area.width(), painter->device());
    if (fitting == kept) {
        painter->drawText(area, int(alignment), text);
        return;
    }
    painter->setFont(fitting);
    painter->drawText(area, int(alignment), text);
    painter->setFont(kept);
}

QList<int> widen(QList<int> widths, const QList<int> &needed, const QList<int> &sharing, int kept)
{
    QList<int> lacking(widths.size(), 0);
    qint64 lackingTotal = 0;
    for (int column = 0; column < widths.size(); ++column) {
        if (widths.at(column) <= 0 || sharing.contains(column))
            continue;
        lacking[column] = std::max(needed.value(column) - widths.at(column), 0);
        lackingTotal += lacking.at(column);
    }
    qint64 spare = 0;
    for (const int column : sharing) {
        if (column >= 0 && column < widths.size())
            spare += std::max(widths.at(column) - kept, 0);
    }
    const qint64 given = std::min(lackingTotal, spare);
    if (given <= 0)
        return widths;

    // Each lacking column its share of what is given, the pixels that the
    // shares round away to the first ones.
    QList<qint64> got(widths.size(), 0);
    qint64 handedOut = 0;
    for (int column = 0; column < widths.size(); ++column) {
        got[column] = lacking.at(column) * given / lackingTotal;
        handedOut += got.at(column);
    }
    for (int column = 0; column < widths.size() && handedOut < given; ++column) {
        if (got.at(column) < lacking.at(column)) {
            ++got[column];
            ++handedOut;
        }
    }
    for (int column = 0; column < widths.size(); ++column)
        widths[column] += int(got.at(column));
    // Taken from the sharing columns in their order.
    qint64 toTake = given;
    for (const int column : sharing) {
        if (column < 0 || column >= widths.size())
            continue;
        const qint64 taken = std::min<qint64>(std::max(widths.at(column) - kept, 0), toTake);
        widths[column] -= int(taken);
        toTake -= taken;
    }
    return widths;
}

} // namespace WholeFigures
