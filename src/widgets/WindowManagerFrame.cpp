#include "widgets/WindowManagerFrame.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace WindowManagerFrame {

namespace {

// How long the window manager may take to answer before the window is
// placed without its answer: a guard against one that offers the question
// and never answers it, never a measure of speed (one answers within a
// millisecond).
constexpr int kAnswerDeadlineMs = 1000;

template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> owned(Reply *reply)
{
    return {reply, &std::free};
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const auto reply =
        owned(xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name),
                                    nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Whether the window manager of that root says it answers the question.
bool offered(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t question)
{
    const xcb_atom_t supported = atom(connection, "_NET_SUPPORTED");
    const auto reply = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr));
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    for (int i = 0; i < count; ++i) {
        if (atoms[i] == question)
            return true;
    }
    return false;
}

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

} // namespace

std::optional<QMargins> ask(QWindow *window)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window)
        return std::nullopt;
    const auto id = xcb_window_t(window->winId());
    const auto tree = owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr));
    if (!tree)
        return std::nullopt;
    const xcb_atom_t question = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t answer = atom(connection, "_NET_FRAME_EXTENTS");
    if (question == XCB_ATOM_NONE || answer == XCB_ATOM_NONE || !offered(connection, tree->root, question))
        return std::nullopt;

    // An answer left from before would be taken for this one.
    xcb_delete_property(connection, id, answer);
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = question;
    xcb_send_event(connection, 0, tree->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(connection);
    // The window manager answers by setting the property on the window. It
    // is read again until it is there: each read waits for the server's
    // reply, and no event of the program is handled meanwhile (the window
    // is being placed, nothing else may run).
    const QDeadlineTimer deadline(kAnswerDeadlineMs);
    do {
        if (const std::optional<QMargins> frame = extents(connection, id, answer))
            return frame;
    } while (!deadline.hasExpired());
    return std::nullopt;
}

} // namespace WindowManagerFrame
