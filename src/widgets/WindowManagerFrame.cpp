#include "widgets/WindowManagerFrame.h"

#include "widgets/X11Display.h"

#include <QDeadlineTimer>
#include <QWindow>

#include <cerrno>
#include <cstdlib>

#include <poll.h>

namespace WindowManagerFrame {

namespace {

// The longest the window manager may take to handle the question before
// the window is placed without its answer: below what a user notices
// between a command and its window (about a tenth of a second), and many
// times what a window manager that answers takes (one or two milliseconds;
// some tens only with every processor taken). A window manager that
// handles it without answering is known at once, long before this.
constexpr int kUnnoticedWaitMs = 100;
int g_longestWaitMs = kUnnoticedWaitMs;

using X11Display::atom;
using X11Display::owned;

std::optional<QMargins> extents(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    const auto reply = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 || reply->value_len != 4)
        return std::nullopt;
    // Left, right, top, bottom.
    const auto *sides = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    return QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
}

// The questions of the run, asked and waited for on a connection of their
// own to the display: the program's connection hands its events to the
// toolkit's reader, and an answer waited for there would be taken in only
// once the program runs its events again, which it may not do while a
// window is being placed.
class Questions
{
public:
    static Questions &ofTheRun()
    {
        static Questions questions;
        return questions;
    }

    ~Questions()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
    }

    std::optional<QMargins> ask(xcb_connection_t *program, xcb_window_t window)
    {
        if (m_silent || m_unreachable)
            return std::nullopt;
        // The window must be on the server before it is named on another
        // connection: this reply comes once the server has made it.
        const auto tree = owned(xcb_query_tree_reply(program, xcb_query_tree(program, window), nullptr));
        if (!tree || !reachable(window, tree->root))
            return std::nullopt;
        // A question left open by a window manager that was late may be
        // settled by now (what the server sent before this reply is in);
        // one still open is not waited for again.
        if (m_open.open)
            std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        takeIn();
        if (m_silent || m_open.open || !offered())
            return std::nullopt;

        m_open = Question{window, nextBarrier(), false, false, true};
        const uint32_t propertyChanges = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &propertyChanges);
        // An answer left from before would be taken for this one.
        xcb_delete_property(m_connection, window, m_answer);
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = window;
        request.type = m_question;
        xcb_send_event(m_connection, 0, m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char *>(&request));
        sendBarrier();

        const QDeadlineTimer deadline(g_longestWaitMs);
        while (m_open.open && !deadline.hasExpired() && !xcb_connection_has_error(m_connection)) {
            pollfd connection{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            const int ready = poll(&connection, 1, int(qMax<qint64>(deadline.remainingTime(), 0)));
            if (ready < 0 && errno != EINTR)
                break;
            takeIn();
        }
        if (m_open.open || !m_lastAnswered)
            return std::nullopt;
        return extents(m_connection, window, m_answer);
    }

    void forget()
    {
        if (m_connection)
            takeIn();
        m_open = Question();
        m_silent = false;
        m_unreachable = false;
    }

private:
    // One question at a time: the window it is about, the barrier that
    // follows it, whether the answer came before the barrier, and whether
    // a second barrier was sent for an answer that had not come by the
    // first.
    struct Question
    {
        xcb_window_t window = 0;
        int16_t barrier = 0;
        bool answered = false;
        bool lookedAgain = false;
        bool open = false;
    };

    // Every window manager configures a window it does not manage as asked,
    // handling its events in order: once the probe stands at the barrier,
    // what came before it has been handled. Where no window manager runs,
    // the server moves it at once.
    void sendBarrier()
    {
        const uint32_t barrier = uint32_t(int32_t(m_open.barrier));
        xcb_configure_window(m_connection, m_probe, XCB_CONFIG_WINDOW_X, &barrier);
        xcb_flush(m_connection);
    }

    // Whether the connection of the questions reaches the program's display
    // (the one DISPLAY names, unless the program was given another): the
    // program's window is there, under the same root.
    bool reachable(xcb_window_t window, xcb_window_t root)
    {
        if (!m_connection && !connect())
            return false;
        const auto tree =
            owned(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
        if (tree && tree->root == root && root == m_root)
            return true;
        m_unreachable = true;
        return false;
    }

    bool connect()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection)) {
            xcb_disconnect(m_connection);
            m_connection = nullptr;
            m_unreachable = true;
            return false;
        }
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_supported = atom(m_connection, "_NET_SUPPORTED");
        m_question = atom(m_connection, "_NET_REQUEST_FRAME_EXTENTS");
        m_answer = atom(m_connection, "_NET_FRAME_EXTENTS");
        // Never mapped, so never managed: the window manager only
        // configures it as asked.
        m_probe = xcb_generate_id(m_connection);
        const uint32_t structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_create_window(m_connection, 0, m_probe, m_root, 0, -100, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &structure);
        return true;
    }

    // Whether the window manager of the root says it answers the question.
    bool offered() const
    {
        if (m_question == XCB_ATOM_NONE || m_answer == XCB_ATOM_NONE)
            return false;
        const auto reply = owned(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, m_root, m_supported, XCB_ATOM_ATOM, 0, 4096), nullptr));
        if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32)
            return false;
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
        const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
        for (int i = 0; i < count; ++i) {
            if (atoms[i] == m_question)
                return true;
        }
        return false;
    }

    int16_t nextBarrier()
    {
        m_barriers = m_barriers % 30000 + 1;
        return int16_t(m_barriers);
    }

    // Takes in what the server has sent so far, without waiting.
    void takeIn()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            take(event);
            std::free(event);
        }
    }

    void take(const xcb_generic_event_t *event)
    {
        if (!m_open.open)
            return;
        switch (event->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto *changed = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if (changed->window == m_open.window && changed->atom == m_answer
                && changed->state == XCB_PROPERTY_NEW_VALUE)
                m_open.answered = true;
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto *configured = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
            if (configured->window != m_probe || configured->x != m_open.barrier)
                break;
            // A window manager may answer once it has handled the request
            // after the question (the first barrier): the answer is then
            // in by the time it has handled the one after that.
            if (!m_open.answered && !m_open.lookedAgain) {
                m_open.lookedAgain = true;
                m_open.barrier = nextBarrier();
                sendBarrier();
                break;
            }
            settle();
            break;
        }
        default:
            // Errors too: the window asked about may be gone already.
            break;
        }
    }

    void settle()
    {
        // The answer is read where it is kept, once more, before the window
        // manager is taken for silent.
        if (!m_open.answered)
            m_open.answered = extents(m_connection, m_open.window, m_answer).has_value();
        m_open.open = false;
        m_lastAnswered = m_open.answered;
        if (!m_open.answered)
            m_silent = true;
        const uint32_t nothing = 0;
        xcb_change_window_attributes(m_connection, m_open.window, XCB_CW_EVENT_MASK, &nothing);
        xcb_flush(m_connection);
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_window_t m_probe = 0;
    xcb_atom_t m_supported = XCB_ATOM_NONE;
    xcb_atom_t m_question = XCB_ATOM_NONE;
    xcb_atom_t m_answer = XCB_ATOM_NONE;
    int m_barriers = 0;
    Question m_open;
    bool m_lastAnswered = false;
    // The window manager handled a question without answering it.
    bool m_silent = false;
    // No connection of the questions to the program's display.
    bool m_unreachable = false;
};

} // namespace

std::optional<QMargins> ask(QWindow *window)
{
    xcb_connection_t *connection = X11Display::programConnection();
    if (!connection || !window)
        return std::nullopt;
    return Questions::ofTheRun().ask(connection, xcb_window_t(window->winId()));
}

void forgetTheWindowManager()
{
    Questions::ofTheRun().forget();
}

void setLongestWait(int milliseconds)
{
    g_longestWaitMs = milliseconds;
}

} // namespace WindowManagerFrame
