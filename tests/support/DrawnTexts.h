#pragma once

#include <QFont>
#include <QList>
#include <QRectF>
#include <QStringList>

class QWidget;

// One text as painting drew it.
struct DrawnText
{
    // What the user reads, after any eliding.
    QString text;
    // The type it was drawn in.
    QFont font;
    // Where: from the start of its baseline to its advance, from its ascent
    // to its descent, in the coordinates of the widget painted.
    QRectF rect;

    // The size of the type in pixels (of a 96 dpi device).
    qreal pixelSize() const;
};

// The texts that painting the widget (and its children) draws, in order.
QList<DrawnText> drawnTextItems(QWidget *widget);
// Only their texts.
QStringList drawnTexts(QWidget *widget);
