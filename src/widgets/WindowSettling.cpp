#include "widgets/WindowSettling.h"

#include "widgets/WindowManagerFence.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

WindowSettling *WindowSettling::of(QWidget *window)
{
    if (auto *settling = window->findChild<WindowSettling *>(QString(), Qt::FindDirectChildrenOnly))
        return settling;
    return new WindowSettling(window);
}

WindowSettling::WindowSettling(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
    watchHandle();
}

void WindowSettling::watchHandle()
{
    QWindow *handle = m_window->windowHandle();
    if (handle == m_handle)
        return;
    if (m_handle)
        m_handle->removeEventFilter(this);
    m_handle = handle;
    m_exposed = false;
    if (m_handle)
        m_handle->installEventFilter(this);
}

bool WindowSettling::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_window) {
        if (type == QEvent::Show)
            watchHandle();
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowStateChange)
            changed();
    } else if (watched == m_handle && type == QEvent::Expose) {
        // Mapped by the window manager (again, once restored): framed, and
        // placed the way it frames it. An exposure of a window already
        // shown is no change.
        const bool exposed = m_handle->isExposed();
        if (exposed && !m_exposed)
            changed();
        m_exposed = exposed;
    }
    return QObject::eventFilter(watched, event);
}

void WindowSettling::changed()
{
    if (!WindowManagerFence::waits()) {
        emit settled();
        return;
    }
    if (m_waiting) {
        // The fence on its way may have been asked before the change: one
        // more after it.
        m_changedSinceFence = true;
        return;
    }
    m_waiting = true;
    m_changedSinceFence = false;
    WindowManagerFence::after(this, [this] { fencePassed(); });
}

void WindowSettling::fencePassed()
{
    if (m_changedSinceFence) {
        m_changedSinceFence = false;
        WindowManagerFence::after(this, [this] { fencePassed(); });
        return;
    }
    m_waiting = false;
    emit settled();
}
