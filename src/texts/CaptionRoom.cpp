#include "texts/CaptionRoom.h"

#include <QFontMetrics>

namespace {

// The span [start, start + length) grown to `needed`, on the side or sides
// that the alignment leaves free, then kept within [low, high).
void grow(int &start, int &length, int needed, int low, int high, bool growsBefore, bool growsAfter)
{
    if (needed <= length)
        return;
    const int extra = needed - length;
    if (growsBefore && growsAfter)
        start -= extra / 2;
    else if (growsBefore)
        start -= extra;
    length = needed;
    start = qMax(start, low);
    if (start + length > high)
        start = qMax(low, high - length);
    length = qMin(length, high - start);
}

} // namespace

QRect captionRect(const QFont &font, const QString &text, const QRect &designed, const QRect &room,
                  Qt::Alignment alignment)
{
    // The box that drawing the text takes, as the painter rounds it.
    const QSize needed =
        QFontMetrics(font).boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, text).size();
    return grownRect(needed, designed, room, alignment);
}

QRect grownRect(const QSize &needed, const QRect &designed, const QRect &room, Qt::Alignment alignment)
{
    int left = designed.left();
    int width = designed.width();
    int top = designed.top();
    int height = designed.height();
    const bool right = alignment & Qt::AlignRight;
    const bool hCentre = alignment & Qt::AlignHCenter;
    grow(left, width, needed.width(), room.left(), room.right() + 1, right || hCentre, !right || hCentre);
    const bool bottom = alignment & Qt::AlignBottom;
    const bool vCentre = alignment & Qt::AlignVCenter;
    grow(top, height, needed.height(), room.top(), room.bottom() + 1, bottom || vCentre, !bottom || vCentre);
    return QRect(left, top, width, height);
}
