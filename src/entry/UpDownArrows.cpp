/*
 * Stacks two arrow buttons in one widget and passes their clicks on through upPressed and
 * downPressed.
 */
#include "entry/UpDownArrows.h"

#include <QToolButton>

namespace {

QToolButton *makeArrow(QWidget *parent, Qt::ArrowType arrow, const char *name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    // A click leaves the keyboard focus where it was, for instance in the field being stepped.
    button->setFocusPolicy(Qt::NoFocus);
    // Holding the button down repeats clicked, and so the step.
    button->setAutoRepeat(true);
    button->setAutoRaise(false);
    return button;
}

} // namespace

UpDownArrows::UpDownArrows(QWidget *parent)
    : QWidget(parent), m_up(makeArrow(this, Qt::UpArrow, "up")), m_down(makeArrow(this, Qt::DownArrow, "down"))
{
    setFocusPolicy(Qt::NoFocus);
    connect(m_up, &QToolButton::clicked, this, &UpDownArrows::upPressed);
    connect(m_down, &QToolButton::clicked, this, &UpDownArrows::downPressed);
}

void UpDownArrows::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int upper = height() / 2;
    m_up->setGeometry(0, 0, width(), upper);
    // The lower button takes the odd pixel: a height of 21 splits into 10 and 11.
    m_down->setGeometry(0, upper, width(), height() - upper);
}
