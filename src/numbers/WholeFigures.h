#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

class QFontMetricsF;
class QPaintDevice;
class QPainter;

// Figures (amounts, dates) are never cut: a figure read with its last
// digits replaced by "…", or with its sign clipped, reads as another
// number. Where a figure is wider than its room it is drawn whole in a type
// just small enough to fit, as the printouts do; texts (descriptions,
// names) elide instead. A cell that holds a text longer than is ever shown
// (a figure column kept as a file wrote it) is measured and drawn by the
// part that is shown (ShownText::of), as the text columns are.
namespace WholeFigures {

// The role of a model's headerData(column, Qt::Horizontal): a text at least
// as wide as every figure the column shows, in any font whose digits share
// one width, for laying the columns out; no value for a column without
// figures. Models answer it from what they hold (a pass over numbers), never
// by formatting every row.
constexpr int WidestFigureRole = Qt::UserRole + 640;

// Keeps the widest of the texts it is given, ranked by their length, then
// by their digits (a digit is wider than a separator or a sign).
class WidestText
{
public:
    void add(const QString &text);
    QString text() const { return m_text; }

private:
    QString m_text;
    qsizetype m_length = -1;
    qsizetype m_digits = -1;
};

// The widest text of a column of rows 0 to count - 1 whose texts are made
// from numbers (numberOf(row)): the wider of the texts (textOf(row)) of
// the rows of its lowest and its highest number, since any number between
// them has no more digits and no sign that both lack. One pass over the
// numbers; two texts made.
template <typename NumberOf, typename TextOf>
QString widestByNumber(int count, NumberOf numberOf, TextOf textOf)
{
    if (count <= 0)
        return QString();
    int lowestRow = 0;
    int highestRow = 0;
    auto lowest = numberOf(0);
    auto highest = lowest;
    for (int row = 1; row < count; ++row) {
        const auto number = numberOf(row);
        if (number < lowest) {
            lowest = number;
            lowestRow = row;
        } else if (number > highest) {
            highest = number;
            highestRow = row;
        }
    }
    WidestText widest;
    widest.add(textOf(lowestRow));
    widest.add(textOf(highestRow));
    return widest.text();
}

// The width of the text in that font with every digit as wide as the
// font's widest digit, so that it holds for every figure of its shape.
int figureWidth(const QString &text, const QFont &font);

// The font, no larger than font, in which text is at most room pixels wide
// on the device (the screen without one): font itself when the text fits.
QFont fittingFont(const QFont &font, const QString &text, qreal room, const QPaintDevice *device = nullptr);

// Draws the text whole in the area, in the painter's font or, where it is
// too wide, in the fitting one; the painter's font is left as it was.
void drawWhole(QPainter *painter, const QRect &area, Qt::Alignment alignment, const QString &text);

// The widths of a list's columns on screen: each figure column narrower
// than its figures need (needed: 0 for a column without figures) takes the
// room it lacks from the sharing columns (the text columns that take what
// the others leave, which elide first), each of which keeps at least
// `kept` pixels. Where that is not enough, the lacking columns share what
// there is in proportion to what they lack. Hidden columns (width 0) take
// and give nothing; the total width never changes.
QList<int> widen(QList<int> widths, const QList<int> &needed, const QList<int> &sharing, int kept);

} // namespace WholeFigures
