#include "widgets/WindowManagerFence.h"

#include "widgets/X11Display.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWindow>

#include <utility>
#include <vector>

namespace WindowManagerFence {

namespace {

using X11Display::programConnection;

// The window moved as a fence: the program's own, on the program's own
// connection, so that its move comes back through the queue that brings
// everything else the window manager did.
class Fence : public QWindow
{
public:
    static Fence *ofTheRun()
    {
        static Fence *fence = nullptr;
        if (!fence) {
            fence = new Fence;
            // Gone before the window system is.
            qAddPostRoutine([] {
                delete fence;
                fence = nullptr;
            });
        }
        return fence;
    }

    void after(const QObject *context, std::function<void()> done)
    {
        m_next.push_back({QPointer<const QObject>(context), std::move(done)});
        // Sent at once, before whatever the program asks next: that is
        // handled after it, and cannot pass for what the fence waits on.
        if (!m_onItsWay && !m_passing)
            send();
    }

protected:
    bool event(QEvent *event) override
    {
        // Nothing else moves this window, and one move is on its way at a
        // time: any move is the fence's.
        if (event->type() == QEvent::Move && m_onItsWay)
            passed();
        return QWindow::event(event);
    }

private:
    struct Waiter
    {
        QPointer<const QObject> context;
        std::function<void()> done;
    };

    Fence()
    {
        // A known place, so that the first fence is a move.
        setGeometry(0, 0, 1, 1);
        create();
    }

    void send()
    {
        if (m_next.empty())
            return;
        m_waiting.swap(m_next);
        m_next.clear();
        // Far apart, so that each is a move in whatever units the program
        // counts its pixels.
        m_x = m_x == 100 ? 200 : 100;
        const uint32_t x = m_x;
        xcb_connection_t *connection = programConnection();
        xcb_configure_window(connection, xcb_window_t(winId()), XCB_CONFIG_WINDOW_X, &x);
        xcb_flush(connection);
        m_onItsWay = true;
    }

    void passed()
    {
        m_onItsWay = false;
        std::vector<Waiter> waiting;
        waiting.swap(m_waiting);
        // What these ask for again joins those that came meanwhile: one
        // fence for all.
        m_passing = true;
        for (Waiter &waiter : waiting) {
            if (waiter.context)
                waiter.done();
        }
        m_passing = false;
        send();
    }

    std::vector<Waiter> m_waiting;
    std::vector<Waiter> m_next;
    uint32_t m_x = 0;
    bool m_onItsWay = false;
    bool m_passing = false;
};

} // namespace

bool waits()
{
    return programConnection() != nullptr;
}

void after(const QObject *context, std::function<void()> done)
{
    if (!waits()) {
        if (context)
            done();
        return;
    }
    Fence::ofTheRun()->after(context, std::move(done));
}

} // namespace WindowManagerFence
