#include "widgets/ScreenFit.h"

#include "widgets/ScreenArea.h"
#include "widgets/ScrolledContent.h"
#include "widgets/WindowManagerFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace ScreenFit {

namespace {

// Kept values come from a file and can be anything an int holds: the rule
// works in a wider type.
int toInt(long long value)
{
    return int(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

long long within(long long value, int minimum, int maximum)
{
    return std::clamp<long long>(value, minimum, std::max(minimum, maximum));
}

// The smallest size the window takes where the client area can be at most
// room. A window whose content scrolls takes its content whole where room
// allows, and comes down to room elsewhere, with the room of the scroll
// bar that then shows; its minimum is set so.
QSize smallestWithin(QWidget *window, const QSize &room)
{
    QScrollArea *scroll = ScrolledContent::area(window);
    if (!scroll)
        return window->minimumSize().expandedTo(window->minimumSizeHint());
    const QWidget *bar = static_cast<QMainWindow *>(window)->menuWidget();
    const QSize whole = scroll->widget()->minimumSize() + QSize(0, bar ? bar->sizeHint().height() : 0);
    const int scrollBar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    QSize smallest = whole;
    if (smallest.height() > room.height())
        smallest.rwidth() += scrollBar;
    if (smallest.width() > room.width())
        smallest.rheight() += scrollBar;
    smallest = smallest.boundedTo(room).expandedTo(QSize(1, 1));
    window->setMinimumSize(smallest);
    return smallest;
}

// The frame the window will have. An X11 window manager frames a window
// once it is shown: until then, the window manager says the frame it will
// give it, when asked; a window manager that does not answer leaves the
// frame of a framed window of the program, which the same window manager
// draws alike for windows alike (one of fixed size may lack the grip of one
// that can be resized), as the best guess.
QMargins foreseenFrame(QWindow *handle)
{
    if (!handle)
        return QMargins();
    const QMargins own = handle->frameMargins();
    if (handle->isExposed() || !own.isNull())
        return own;
    if (const std::optional<QMargins> told = WindowManagerFrame::ask(handle))
        return *told;
    const auto fixed = [](const QWindow *window) { return window->minimumSize() == window->maximumSize(); };
    QMargins alike;
    QMargins other;
    for (const QWindow *window : QGuiApplication::topLevelWindows()) {
        const Qt::WindowType type = window->type();
        if (window == handle || !window->isExposed() || (type != Qt::Window && type != Qt::Dialog)
            || (window->flags() & Qt::FramelessWindowHint))
            continue;
        QMargins &kind = fixed(window) == fixed(handle) ? alike : other;
        if (kind.isNull())
            kind = window->frameMargins();
    }
    return alike.isNull() ? other : alike;
}

void apply(QWidget *window, const KeptPlace &kept, const QMargins &frame)
{
    const QRect area = ScreenArea::around(kept.rect.topLeft());
    const QRect client = kept.rect.adjusted(0, 0, 0, kept.addedHeight);
    const QSize minimum = smallestWithin(window, area.marginsRemoved(frame).size());
    const QRect fitted = fit(client, minimum, window->maximumSize(), frame, area);
    // Kept before the window moves: a window that stores its place as it
    // moves sees it unchanged.
    if (kept.keep)
        kept.keep(fitted.adjusted(0, 0, 0, -kept.addedHeight));
    window->setGeometry(fitted);
}

// Fits the window again from the same kept place once it is first shown,
// only when its real frame differs from the one foreseen (a window manager
// that would not say it, and drew it unlike the window it was foreseen
// from): the window then moves once, as little as its frame needs. A
// window placed before it is first shown is mapped where it was placed, and
// what the program reads of its place while the window manager frames it
// (the client within the new frame) is no cause to move it. One for each
// window, a child of it, following its latest opening; a window already
// shown has its real frame and its place, and nothing to follow.
class FrameWatch : public QObject
{
public:
    static void follow(QWidget *window, const KeptPlace &kept, const QMargins &foreseen)
    {
        const QWindow *handle = window->windowHandle();
        const bool shown = !handle || handle->isExposed();
        FrameWatch *watch = nullptr;
        for (QObject *child : window->children()) {
            if ((watch = dynamic_cast<FrameWatch *>(child)))
                break;
        }
        if (!watch && shown)
            return;
        if (!watch)
            watch = new FrameWatch(window);
        watch->m_kept = shown ? KeptPlace() : kept;
        watch->m_foreseen = foreseen;
            watch->m_pending = !shown;
        if (watch->m_handle != window->windowHandle()) {
            if (watch->m_handle)
                watch->m_handle->removeEventFilter(watch);
            watch->m_handle = window->windowHandle();
            if (watch->m_handle)
                watch->m_handle->installEventFilter(watch);
        }
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_pending && watched == m_handle && event->type() == QEvent::Expose && m_handle->isExposed()) {
            m_pending = false;
            const QMargins frame = m_handle->frameMargins();
            if (frame != m_foreseen)
                apply(m_window, std::exchange(m_kept, KeptPlace()), frame);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    explicit FrameWatch(QWidget *window) : QObject(window), m_window(window) {}

    QWidget *m_window;
    QPointer<QWindow> m_handle;
    KeptPlace m_kept;
    QMargins m_foreseen;
    bool m_pending = false;
};

} // namespace

QRect fit(const QRect &client, const QSize &minimum, const QSize &maximum, const QMargins &frame, const QRect &area)
{
    const long long roomWidth = (long long)area.width() - frame.left() - frame.right();
    const long long roomHeight = (long long)area.height() - frame.top() - frame.bottom();
    const long long width = within(std::min<long long>(client.width(), roomWidth), minimum.width(), maximum.width());
    const long long height =
        within(std::min<long long>(client.height(), roomHeight), minimum.height(), maximum.height());

    const long long areaRight = (long long)area.x() + area.width();
    const long long areaBottom = (long long)area.y() + area.height();
    long long x = client.x();
    long long y = client.y();
    if (x + width + frame.right() > areaRight)
        x = areaRight - frame.right() - width;
    if (y + height + frame.bottom() > areaBottom)
        y = areaBottom - frame.bottom() - height;
    // Last, so that they win where the area is too small for the window.
    if (x - frame.left() < area.x())
        x = (long long)area.x() + frame.left();
    if (y - frame.top() < area.y())
        y = (long long)area.y() + frame.top();
    return QRect(toInt(x), toInt(y), toInt(width), toInt(height));
}

void place(QWidget *window, const KeptPlace &kept)
{
    // Made now: on some systems the window knows its frame once it is made.
    window->winId();
    QWindow *handle = window->windowHandle();
    const QMargins frame = foreseenFrame(handle);
    apply(window, kept, frame);
    FrameWatch::follow(window, kept, frame);
}

} // namespace ScreenFit
