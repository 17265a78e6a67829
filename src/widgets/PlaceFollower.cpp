#include "widgets/PlaceFollower.h"

#include "widgets/WindowManagerFence.h"
#include "widgets/WindowManagerState.h"
#include "widgets/WindowSettling.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace PlaceFollower {

namespace {

// As the toolkit has it: where nothing comes after the program's own
// reading, that is all there is.
bool laidOutAsTheToolkitSays(const QWidget *window)
{
    return !(window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// Watches the window's moves, resizes and changes of state, which come for a
// move by the window manager as for one by the program, and keeps the place
// once they have settled; a child of the window, it goes with it.
class Follower : public QObject
{
public:
    Follower(QWidget *window, std::function<void(Cause)> keep)
        : QObject(window), m_window(window), m_keep(std::move(keep)), m_settling(WindowSettling::of(window))
    {
        window->installEventFilter(this);
        connect(m_settling, &WindowSettling::settled, this, &Follower::settled);
    }

    static const Follower *of(const QWidget *window)
    {
        for (const QObject *child : window->children()) {
            if (const auto *follower = dynamic_cast<const Follower *>(child))
                return follower;
        }
        return nullptr;
    }

    bool keepsPlace() const { return m_laidOut && !m_settling->waiting(); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A showing is over once the window manager has settled the window
        // it framed; where nothing comes after the program, once shown.
        const QEvent::Type type = event->type();
        if (watched == m_window && (type == QEvent::Show || type == QEvent::Hide))
            m_shown = type == QEvent::Show && !WindowManagerFence::waits();
        return QObject::eventFilter(watched, event);
    }

private:
    void settled()
    {
        const QWindow *handle = m_window->windowHandle();
        m_laidOut = WindowManagerState::laidOut(handle).value_or(laidOutAsTheToolkitSays(m_window));
        if (WindowManagerFence::waits()) {
            // What the window manager made of a window hidden, or not yet
            // mapped, is no place it stands at.
            if (!m_window->isVisible() || !handle || !handle->isExposed())
                return;
        }
        const Cause cause = m_shown ? Cause::Later : Cause::Showing;
        m_shown = m_window->isVisible();
        if (m_laidOut)
            m_keep(cause);
    }

    QWidget *m_window;
    std::function<void(Cause)> m_keep;
    WindowSettling *m_settling;
    bool m_laidOut = true;
    bool m_shown = false;
};

} // namespace

bool keepsPlace(const QWidget *window)
{
    if (const Follower *follower = Follower::of(window))
        return follower->keepsPlace();
    return laidOutAsTheToolkitSays(window);
}

void follow(QWidget *window, std::function<void(Cause)> keep)
{
    new Follower(window, std::move(keep));
}

void follow(QWidget *window, std::function<void()> keep)
{
    follow(window, [keep = std::move(keep)](Cause) { keep(); });
}

} // namespace PlaceFollower
