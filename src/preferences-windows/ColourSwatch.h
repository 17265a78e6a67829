#pragma once

#include <QColor>
#include <QWidget>

// A colour setting shown as a rectangle: a 1-pixel black border around the
// colour. A press of the mouse button in it asks for the colour panel.
class ColourSwatch : public QWidget
{
    Q_OBJECT

public:
    explicit ColourSwatch(QWidget *parent = nullptr);

    QColor fillColour() const { return m_fill; }
    void setFillColour(const QColor &colour);

signals:
    void mouseDown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QColor m_fill = Qt::white;
};
