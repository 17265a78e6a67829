#pragma once

#include <QWidget>

class QToolButton;

// A pair of small arrows, up above down, that step a value. They never take
// the keyboard focus, so the field they step keeps it.
class UpDownArrows : public QWidget
{
    Q_OBJECT

public:
    explicit UpDownArrows(QWidget *parent = nullptr);

    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

signals:
    void upPressed();
    void downPressed();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *m_up;
    QToolButton *m_down;
};
