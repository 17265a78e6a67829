// The frame question (_NET_REQUEST_FRAME_EXTENTS) where the root lists it
// and nothing answers in time, on an X server of the test's own with no
// window manager but what the test plays: each window still shows, and a
// window manager that did not answer is not asked again in the run, while
// one that was only late is asked again once it has answered.
#include "widgets/ScreenFit.h"
#include "widgets/WindowManagerFrame.h"

#include <gtest/gtest.h>

#include <QList>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> owned(Reply *reply)
{
    return {reply, &std::free};
}

// A client of the server that watches the root: the questions sent to it,
// as any client watching the root's substructure is told of them. Playing
// the window manager, it also takes the root's redirection, and handles
// what comes to it only when the test says, long after the program stopped
// waiting: it maps each window as it is, configures each as asked, and
// answers each question or not.
class RootWatch
{
public:
    explicit RootWatch(bool playsWindowManager)
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_question = atom("_NET_REQUEST_FRAME_EXTENTS");
        m_answer = atom("_NET_FRAME_EXTENTS");
        // The root lists the question, as a window manager that offers it.
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_root, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM,
                            32, 1, &m_question);
        uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        if (playsWindowManager)
            mask |= XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        m_ready = !owned(xcb_request_check(m_connection, xcb_change_window_attributes_checked(
                                                             m_connection, m_root, XCB_CW_EVENT_MASK, &mask)));
    }

    ~RootWatch()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
    }

    bool ready() const { return m_ready; }

    // Takes in everything the server did so far, handling it as the window
    // manager where this plays one.
    void handle(bool answer)
    {
        // The server answers a request after the events it made before.
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        while (xcb_generic_event_t *raw = xcb_poll_for_event(m_connection)) {
            const auto event = owned(raw);
            switch (raw->response_type & 0x7f) {
            case XCB_CLIENT_MESSAGE: {
                const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(raw);
                if (message->type != m_question)
                    break;
                m_asked << message->window;
                if (answer) {
                    const uint32_t sides[] = {4, 4, 24, 4};
                    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, message->window, m_answer,
                                        XCB_ATOM_CARDINAL, 32, 4, sides);
                }
                break;
            }
            case XCB_MAP_REQUEST:
                xcb_map_window(m_connection, reinterpret_cast<const xcb_map_request_event_t *>(raw)->window);
                break;
            case XCB_CONFIGURE_REQUEST:
                configureAsAsked(reinterpret_cast<const xcb_configure_request_event_t *>(raw));
                break;
            default:
                break;
            }
        }
        xcb_flush(m_connection);
    }

    // The windows the question was sent for, in order.
    QList<quint32> asked()
    {
        handle(false);
        return m_asked;
    }

private:
    xcb_atom_t atom(const char *name)
    {
        const auto reply = owned(xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    void configureAsAsked(const xcb_configure_request_event_t *request)
    {
        uint32_t values[7];
        int count = 0;
        const uint16_t mask = request->value_mask;
        if (mask & XCB_CONFIG_WINDOW_X)
            values[count++] = uint32_t(int32_t(request->x));
        if (mask & XCB_CONFIG_WINDOW_Y)
            values[count++] = uint32_t(int32_t(request->y));
        if (mask & XCB_CONFIG_WINDOW_WIDTH)
            values[count++] = request->width;
        if (mask & XCB_CONFIG_WINDOW_HEIGHT)
            values[count++] = request->height;
        if (mask & XCB_CONFIG_WINDOW_BORDER_WIDTH)
            values[count++] = request->border_width;
        if (mask & XCB_CONFIG_WINDOW_SIBLING)
            values[count++] = request->sibling;
        if (mask & XCB_CONFIG_WINDOW_STACK_MODE)
            values[count++] = request->stack_mode;
        xcb_configure_window(m_connection, request->window, mask, values);
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_question = XCB_ATOM_NONE;
    xcb_atom_t m_answer = XCB_ATOM_NONE;
    bool m_ready = false;
    QList<quint32> m_asked;
};

} // namespace

// Two windows placed and shown one after the other. With no window manager
// at all, the server configures the program's probe at once: the question
// is known unanswered within the first window's wait. A window manager that
// is late (here, one that handles nothing until the program has stopped
// waiting) leaves the question open: the second window does not wait for
// it, and is asked again only if the late window manager did answer the
// first.
TEST(FrameQuestionOnXServer, AWindowManagerThatDidNotAnswerIsNotAskedAgain)
{
    const struct
    {
        const char *windowManager;
        bool plays;
        bool answers;
        int askedWindows;
    } cases[] = {
        {"none", false, false, 1},
        {"late, never answering", true, false, 1},
        {"late, answering", true, true, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.windowManager);
        WindowManagerFrame::forgetTheWindowManager();
        // The test plays its window manager only once the program has
        // stopped waiting: a wait of no time makes it late, whatever the
        // wait. The server, as a window manager that handles what it gets,
        // is waited for as long as it takes.
        WindowManagerFrame::setLongestWait(c.plays ? 0 : 60000);
        RootWatch watch(c.plays);
        ASSERT_TRUE(watch.ready());
        QWidget first;
        QWidget second;
        int left = 40;
        for (QWidget *window : {&first, &second}) {
            ScreenFit::place(window, {QRect(left, 60, 300, 200), 0, {}});
            window->show();
            EXPECT_TRUE(QTest::qWaitFor([&] {
                watch.handle(c.answers);
                return window->windowHandle()->isExposed();
            }));
            left += 340;
        }
        QList<quint32> expected{quint32(first.winId())};
        if (c.askedWindows == 2)
            expected << quint32(second.winId());
        EXPECT_EQ(watch.asked(), expected);
    }
}
