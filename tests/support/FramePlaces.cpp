/*
 * Records where the root window's children stand, from the events the X server sends to this
 * object's own connection. takeIn() drains those events into m_geometry, the latest place of each
 * window, and m_shown, the places a window took while mapped. The queries call takeIn() first, so
 * their answers are current; placesOf() then climbs from the client to its frame to find the list.
 * Without a connection the queries return empty lists.
 */
#include "support/FramePlaces.h"

#include <QStringList>

#include <cstdlib>
#include <memory>

namespace {

// xcb allocates replies and events with malloc, so they go back through free() and not delete.
template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
Owned<Reply> owned(Reply *reply)
{
    return Owned<Reply>(reply, &std::free);
}

} // namespace

FramePlaces::FramePlaces()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    // xcb_connect() returns an object even when it fails, and that one too must be disconnected.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    // The window manager's frames are the root's children: their making,
    // mapping and every configure are told to whoever watches the root's
    // substructure, as many clients may.
    // The frame question is sent to the root for whoever watches it.
    const char question[] = "_NET_REQUEST_FRAME_EXTENTS";
    // The length leaves out the closing zero, which is no part of an atom's name.
    if (const auto atom = owned(xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(sizeof question - 1), question), nullptr)))
        m_question = atom->atom;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    // The round trip also makes sure that the server has handled the event mask: a window mapped
    // after the constructor returns is not missed.
    takeIn();
}

FramePlaces::~FramePlaces()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

void FramePlaces::takeIn()
{
    // The server answers a request after it has sent every event it made
    // before: once the answer is in, so are they.
    free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    while (xcb_generic_event_t *raw = xcb_poll_for_event(m_connection)) {
        const auto event = owned(raw);
        // The top bit only marks an event sent by another client, as the frame question is;
        // without the mask such events would match no case.
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            const auto *created = reinterpret_cast<const xcb_create_notify_event_t *>(raw);
            if (created->parent == m_root)
                m_geometry.insert(created->window, QRect(created->x, created->y, created->width, created->height));
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto *configured = reinterpret_cast<const xcb_configure_notify_event_t *>(raw);
            if (configured->event != m_root)
                break;
            const QRect place(configured->x, configured->y, configured->width, configured->height);
            // Kept for unmapped windows too, since the map event carries no place and the list
            // starts from this one.
            m_geometry.insert(configured->window, place);
            const auto shown = m_shown.find(configured->window);
            // A configure that leaves the place as it was, such as a restacking, adds nothing: 0,0
            // 300x200, then 50,40 300x200 twice, makes two places.
            if (shown != m_shown.end() && shown->last() != place)
                shown->append(place);
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto *mapped = reinterpret_cast<const xcb_map_notify_event_t *>(raw);
            // Replaces any earlier list, so the places count from the latest mapping.
            if (mapped->event == m_root)
                m_shown.insert(mapped->window, {m_geometry.value(mapped->window)});
            break;
        }
        case XCB_UNMAP_NOTIFY: {
            const auto *unmapped = reinterpret_cast<const xcb_unmap_notify_event_t *>(raw);
            // Once unmapped, a window has no places until it is mapped again.
            if (unmapped->event == m_root)
                m_shown.remove(unmapped->window);
            break;
        }
        case XCB_CLIENT_MESSAGE: {
            const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(raw);
            if (message->type == m_question)
                m_asked.append(message->window);
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto *destroyed = reinterpret_cast<const xcb_destroy_notify_event_t *>(raw);
            // The server may give the id to a new window, which must not inherit these places.
            m_geometry.remove(destroyed->window);
            m_shown.remove(destroyed->window);
            break;
        }
        default:
            break;
        }
    }
}

xcb_window_t FramePlaces::frameOf(xcb_window_t client) const
{
    // The root's child that holds the client, however deep the window
    // manager put it.
    xcb_window_t window = client;
    // A client that is itself the root's child is returned as its own frame; the bound ends the
    // climb after 16 levels.
    for (int depth = 0; depth < 16; ++depth) {
        const auto tree = owned(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
        // The window is gone. 0 is no window's id, so placesOf() finds no list and returns an
        // empty one.
        if (!tree)
            return 0;
        if (tree->parent == m_root)
            return window;
        window = tree->parent;
    }
    return 0;
}

QList<QRect> FramePlaces::placesOf(quint32 client)
{
    if (!m_connection)
        return {};
    takeIn();
    return m_shown.value(frameOf(client));
}

QList<quint32> FramePlaces::framesAsked()
{
    if (!m_connection)
        return {};
    takeIn();
    return m_asked;
}

QString FramePlaces::described(const QList<QRect> &places)
{
    QStringList texts;
    for (const QRect &place : places)
        texts << QStringLiteral("%1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
    return texts.join(QStringLiteral(", then "));
}
