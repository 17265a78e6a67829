/*
 * Paints one colour inside a thin border and turns a left press into mouseDown(); other buttons
 * are left to QWidget.
 */
#include "preferences-windows/ColourSwatch.h"

#include <QMouseEvent>
#include <QPainter>

ColourSwatch::ColourSwatch(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void ColourSwatch::setFillColour(const QColor &colour)
{
    m_fill = colour;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_fill);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // The outline falls one pixel beyond the rectangle's width and height, so it is shrunk to stay
    // visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColourSwatch::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        emit mouseDown();
        return;
    }
    QWidget::mousePressEvent(event);
}
