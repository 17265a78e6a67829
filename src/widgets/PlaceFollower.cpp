#include "widgets/PlaceFollower.h"

#include <QEvent>
#include <QWidget>

#include <utility>

namespace PlaceFollower {

namespace {

// Watches the window's own move and resize events, which come for a move
// by the window manager as for one by the program; a child of the window,
// it goes with it.
class Follower : public QObject
{
public:
    Follower(QWidget *window, std::function<void()> keep) : QObject(window), m_window(window), m_keep(std::move(keep))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (watched == m_window && (type == QEvent::Move || type == QEvent::Resize) && keepsPlace(m_window))
            m_keep();
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_window;
    std::function<void()> m_keep;
};

} // namespace

bool keepsPlace(const QWidget *window)
{
    return !(window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

void follow(QWidget *window, std::function<void()> keep)
{
    new Follower(window, std::move(keep));
}

} // namespace PlaceFollower
