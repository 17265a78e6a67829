#include "statistics-windows/myPopUpMenu.h"

#include <QWheelEvent>

myPopUpMenu::myPopUpMenu(QWidget *parent) : QComboBox(parent)
{
    // Stepping is the wheel's only effect: without focus the menu still
    // steps under the pointer, and nothing around it scrolls as well.
    setFocusPolicy(Qt::StrongFocus);
}

bool myPopUpMenu::Event_MouseWheel(int /*x*/, int /*y*/, int /*deltaX*/, int deltaY)
{
    if (deltaY > 0)
        Incrementation();
    else if (deltaY < 0)
        decrementation();
    return false;
}

void myPopUpMenu::Incrementation()
{
    if (count() == 0)
        return;
    const int next = currentIndex() + 1;
    setCurrentIndex(next < count() ? next : 0);
}

void myPopUpMenu::decrementation()
{
    if (count() == 0)
        return;
    const int current = currentIndex();
    setCurrentIndex(current <= 0 ? count() - 1 : current - 1);
}

void myPopUpMenu::wheelEvent(QWheelEvent *event)
{
    // Qt's own wheel handling runs the other way and stops at the ends: not
    // called. Accepted, so that one notch is one step and the window does
    // not scroll as well.
    const QPoint at = event->position().toPoint();
    Event_MouseWheel(at.x(), at.y(), event->angleDelta().x(), event->angleDelta().y());
    event->accept();
}
