#pragma once

#include <QFont>
#include <QRect>
#include <QString>

// The windows' places and sizes were drawn for narrower fonts than those of
// this system. A one-line caption keeps its designed rectangle where its
// text fits; where it does not, the rectangle grows to hold the text, from
// the side its alignment leaves free (a left-aligned caption to the right, a
// centred one on both sides), but never beyond `room`, the area that the
// window leaves free around it.
QRect captionRect(const QFont &font, const QString &text, const QRect &designed, const QRect &room,
                  Qt::Alignment alignment);
// The same for a control that needs that size to show its text.
QRect grownRect(const QSize &needed, const QRect &designed, const QRect &room, Qt::Alignment alignment);
