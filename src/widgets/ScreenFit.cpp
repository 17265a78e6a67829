#include "widgets/ScreenFit.h"

#include "widgets/ScreenArea.h"
#include "widgets/ScrolledContent.h"
#include "widgets/WindowManagerFrame.h"
#include "widgets/WindowSettling.h"

#include <QHash>
#include <QGuiApplication>
#include <QMainWindow>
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
// bar that then shows.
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
    return smallest.boundedTo(room).expandedTo(QSize(1, 1));
}

// Windows alike are framed alike by a window manager; one of fixed size may
// lack the grip of one that can be resized, and a dialog the buttons of a
// window.
int kindOf(const QWindow *window)
{
    const bool fixed = window->minimumSize() == window->maximumSize();
    return (fixed ? 2 : 0) + (window->type() == Qt::Dialog ? 1 : 0);
}

bool framedByTheWindowManager(const QWindow *window)
{
    const Qt::WindowType type = window->type();
    return (type == Qt::Window || type == Qt::Dialog) && !(window->flags() & Qt::FramelessWindowHint);
}

// The frames that the window manager gave the program's windows in the run,
// by kind of window.
QHash<int, QMargins> &framesSeen()
{
    static QHash<int, QMargins> frames;
    return frames;
}

void learnFrame(const QWindow *window, const QMargins &frame)
{
    if (!frame.isNull() && framedByTheWindowManager(window))
        framesSeen().insert(kindOf(window), frame);
}

// The frame the window will have. An X11 window manager frames a window
// once it is shown: until then, the window manager says the frame it will
// give it, when asked. One that does not answer leaves the frame it gave a
// window of the same kind in the run, or else the widest it gave any:
// a frame foreseen too wide leaves the window a little within the screen,
// one foreseen too narrow would leave its edge beyond, and the window would
// have to move once shown. Nothing foretells the frame of the run's first
// window where the window manager does not answer.
std::optional<QMargins> foreseenFrame(QWindow *handle)
{
    if (!handle)
        return QMargins();
    const QMargins own = handle->frameMargins();
    if (handle->isExposed() || !own.isNull())
        return own;
    if (const std::optional<QMargins> told = WindowManagerFrame::ask(handle))
        return *told;
    for (const QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window != handle && window->isExposed())
            learnFrame(window, window->frameMargins());
    }
    const QHash<int, QMargins> &seen = framesSeen();
    if (const auto alike = seen.constFind(kindOf(handle)); alike != seen.constEnd())
        return *alike;
    if (seen.isEmpty())
        return std::nullopt;
    QMargins widest;
    for (const QMargins &frame : seen) {
        widest = QMargins(std::max(widest.left(), frame.left()), std::max(widest.top(), frame.top()),
                          std::max(widest.right(), frame.right()), std::max(widest.bottom(), frame.bottom()));
    }
    return widest;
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
    // One change of place and size for the window system: a minimum raised
    // before the window takes its size would resize it where it stands
    // first, a shown window visibly.
    const bool scrolls = ScrolledContent::area(window) != nullptr;
    if (scrolls)
        window->setMinimumSize(minimum.boundedTo(window->minimumSize()));
    window->setGeometry(fitted);
    if (scrolls)
        window->setMinimumSize(minimum);
}

// Once the window is shown and its real frame is known, the window is
// fitted again from the same kept place only where nothing foretold that
// frame (the first window of a run whose window manager does not say its
// frames ahead) and it does not lie whole within the area: the window then
// moves once, as little as its frame needs. A window whose frame was
// foreseen stays where it showed, as it showed, whatever frame it got.
//
// The frame and the place are read once the window manager has settled the
// window it framed (see WindowSettling): what the program reads while the
// window manager lays the frame out (a passing place, a frame not yet
// final) is no cause to move it, nor a frame to foresee others from. One
// for each window, a child of it, following its latest opening; a window
// already shown has its real frame and its place, and nothing to follow.
class FrameWatch : public QObject
{
public:
    static void follow(QWidget *window, const KeptPlace &kept, const std::optional<QMargins> &foreseen)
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
        watch->m_foretold = foreseen.has_value();
        watch->m_pending = !shown;
    }

private:
    explicit FrameWatch(QWidget *window) : QObject(window), m_window(window)
    {
        connect(WindowSettling::of(window), &WindowSettling::settled, this, [this] {
            if (m_pending)
                check();
        });
    }

    void check()
    {
        const QWindow *handle = m_window->windowHandle();
        if (!handle || !handle->isExposed())
            return;
        const QMargins frame = handle->frameMargins();
        if (frame.isNull())
            return;
        m_pending = false;
        learnFrame(handle, frame);
        const QRect area = ScreenArea::around(m_kept.rect.topLeft());
        if (!m_foretold && !area.contains(m_window->geometry().marginsAdded(frame)))
            apply(m_window, std::exchange(m_kept, KeptPlace()), frame);
    }

    QWidget *m_window;
    KeptPlace m_kept;
    bool m_foretold = false;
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
    const std::optional<QMargins> frame = foreseenFrame(handle);
    apply(window, kept, frame.value_or(QMargins()));
    FrameWatch::follow(window, kept, frame);
}

} // namespace ScreenFit
