// A window manager for the tests that frames windows the way fluxbox or twm
// do where it matters to the program: it tells nothing of a frame before the
// window is mapped. It draws a title bar and thin borders around each
// window, with a grip below a window that can be resized, honours the
// window's gravity (the program's place is its client area's), moves and
// resizes a window when asked (_NET_MOVERESIZE_WINDOW), and answers
// _NET_REQUEST_FRAME_EXTENTS only late, if at all.
//
//   framing_window_manager READY_FIFO [--offer-request] [--publish-extents]
//                          [--state-after-geometry] [--lay-out-in-steps]
//                          [--answer-late]
//
// --offer-request lists _NET_REQUEST_FRAME_EXTENTS (and _NET_FRAME_EXTENTS)
// in the root's _NET_SUPPORTED, as fluxbox does; --publish-extents sets
// _NET_FRAME_EXTENTS on a window once it frames it. Without them it lists
// nothing and publishes nothing, as twm: the frame is then only the window's
// parent.
//
// --state-after-geometry maximises a window, puts it full screen and back
// when asked (_NET_WM_STATE), as xfwm4 and icewm do, and fluxbox for full
// screen: it moves and resizes the window first, and says its state after
// (deleting the list of states once none is left, as fluxbox does).
//
// --lay-out-in-steps frames a window in two steps, as a window manager that
// the program reads while it lays the frame out: the window is first told a
// place it passes through (where it stands within its frame, as if on the
// root) and a frame a pixel taller than the one it gets; its real place and
// frame come once a request about another window (a client's move of a
// window of its own, another window's map) comes in, before that request is
// handled. Requests about the window itself (its raise, its activation)
// wait until then.
//
// --answer-late answers the frame question, but only right after it has
// handled the request that came after it.
//
// It writes a line into READY_FIFO once it manages the screen.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kBorder = 1;
constexpr int kTitle = 20;
constexpr int kGrip = 5;
constexpr uint32_t kStaticGravity = 10;
// WM_SIZE_HINTS: flags, then five unused, then minimum and maximum sizes;
// the gravity is the last of eighteen.
constexpr uint32_t kMinimumGiven = 1u << 4;
constexpr uint32_t kMaximumGiven = 1u << 5;
constexpr uint32_t kGravityGiven = 1u << 9;

struct Margins
{
    int left, right, top, bottom;
};

struct Client
{
    xcb_window_t frame = 0;
    Margins margins{};
    // The client area on the root.
    int x = 0, y = 0, width = 0, height = 0;
    // Maximised or full screen, and its frame and place before.
    bool maximised = false;
    bool fullScreen = false;
    Margins normalMargins{};
    int normalX = 0, normalY = 0, normalWidth = 0, normalHeight = 0;
};

xcb_connection_t *connection;
xcb_window_t root;
int rootWidth = 0;
int rootHeight = 0;
std::map<xcb_window_t, Client> clients;
bool publishExtents = false;
bool stateAfterGeometry = false;
bool layOutInSteps = false;
bool answerLate = false;
xcb_atom_t moveResizeAtom = XCB_ATOM_NONE;
xcb_atom_t questionAtom = XCB_ATOM_NONE;
xcb_atom_t stateAtom = XCB_ATOM_NONE;
xcb_atom_t maximisedAcrossAtom = XCB_ATOM_NONE;
xcb_atom_t maximisedDownAtom = XCB_ATOM_NONE;
xcb_atom_t fullScreenAtom = XCB_ATOM_NONE;
// The windows whose frame was asked, to answer once the next request is
// handled.
std::vector<xcb_window_t> questions;

void handle(const xcb_generic_event_t *raw);

template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> owned(Reply *reply)
{
    return {reply, &std::free};
}

xcb_atom_t atom(const char *name)
{
    const auto reply =
        owned(xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name),
                                    nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

struct SizeHints
{
    bool resizable = true;
    uint32_t gravity = 1;
};

SizeHints sizeHints(xcb_window_t window)
{
    SizeHints hints;
    const auto reply = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_ANY, 0, 18),
        nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 18 * 4)
        return hints;
    const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    if ((values[0] & kMinimumGiven) && (values[0] & kMaximumGiven))
        hints.resizable = values[5] != values[7] || values[6] != values[8];
    if (values[0] & kGravityGiven)
        hints.gravity = values[17];
    return hints;
}

// The frame it gives a window: a grip below one that can be resized.
Margins marginsFor(xcb_window_t window)
{
    return {kBorder, kBorder, kBorder + kTitle, kBorder + (sizeHints(window).resizable ? kGrip : 0)};
}

void publishFrame(xcb_window_t window, const Margins &margins)
{
    const uint32_t extents[] = {uint32_t(margins.left), uint32_t(margins.right), uint32_t(margins.top),
                                uint32_t(margins.bottom)};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL,
                        32, 4, extents);
}

// Where a window asked to stand at (x, y) has its client area: there with
// a static gravity; below and right of its frame's top left otherwise.
void clientPlace(const Margins &margins, uint32_t gravity, int &x, int &y)
{
    if (gravity != kStaticGravity) {
        x += margins.left;
        y += margins.top;
    }
}

// ICCCM: a window moved inside its frame is told where it stands on the
// root (or, laying the frame out in steps, where it passes through).
void tellPlace(xcb_window_t window, const Client &client, int x, int y)
{
    xcb_configure_notify_event_t event{};
    event.response_type = XCB_CONFIGURE_NOTIFY;
    event.event = window;
    event.window = window;
    event.above_sibling = XCB_WINDOW_NONE;
    event.x = int16_t(x);
    event.y = int16_t(y);
    event.width = uint16_t(client.width);
    event.height = uint16_t(client.height);
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char *>(&event));
}

void tellPlace(xcb_window_t window, const Client &client)
{
    tellPlace(window, client, client.x, client.y);
}

void placeFrame(const Client &client)
{
    const uint32_t values[] = {uint32_t(client.x - client.margins.left), uint32_t(client.y - client.margins.top),
                               uint32_t(client.width + client.margins.left + client.margins.right),
                               uint32_t(client.height + client.margins.top + client.margins.bottom)};
    xcb_configure_window(connection, client.frame,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                             | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
}

void setState(xcb_window_t window, uint32_t state)
{
    const xcb_atom_t wmState = atom("WM_STATE");
    const uint32_t values[] = {state, XCB_WINDOW_NONE};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, wmState, wmState, 32, 2, values);
}

using Event = std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>;

// The window a request is about: a map, a configure or a client message.
xcb_window_t requestedFor(const xcb_generic_event_t *raw)
{
    switch (raw->response_type & 0x7f) {
    case XCB_MAP_REQUEST:
        return reinterpret_cast<const xcb_map_request_event_t *>(raw)->window;
    case XCB_CONFIGURE_REQUEST:
        return reinterpret_cast<const xcb_configure_request_event_t *>(raw)->window;
    case XCB_CLIENT_MESSAGE:
        return reinterpret_cast<const xcb_client_message_event_t *>(raw)->window;
    default:
        return XCB_WINDOW_NONE;
    }
}

// Waits, in the middle of framing the window, for a request about another
// window; what comes meanwhile is handled once the window is framed.
std::vector<Event> waitForAnotherWindow(xcb_window_t window)
{
    xcb_flush(connection);
    std::vector<Event> aside;
    while (xcb_generic_event_t *raw = xcb_wait_for_event(connection)) {
        aside.emplace_back(raw, &std::free);
        const xcb_window_t about = requestedFor(raw);
        const uint8_t type = raw->response_type & 0x7f;
        const bool gone = (type == XCB_DESTROY_NOTIFY
                           && reinterpret_cast<const xcb_destroy_notify_event_t *>(raw)->window == window)
            || (type == XCB_UNMAP_NOTIFY
                && reinterpret_cast<const xcb_unmap_notify_event_t *>(raw)->window == window);
        if ((about != XCB_WINDOW_NONE && about != window) || gone)
            break;
    }
    return aside;
}

void frame(xcb_window_t window)
{
    if (const auto known = clients.find(window); known != clients.end()) {
        xcb_map_window(connection, window);
        xcb_map_window(connection, known->second.frame);
        return;
    }
    const auto geometry = owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!geometry)
        return;
    const SizeHints hints = sizeHints(window);
    Client client;
    client.margins = marginsFor(window);
    client.x = geometry->x;
    client.y = geometry->y;
    client.width = geometry->width;
    client.height = geometry->height;
    clientPlace(client.margins, hints.gravity, client.x, client.y);
    client.frame = xcb_generate_id(connection);
    const uint32_t frameValues[] = {0x606060, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT
                                                  | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, client.frame, root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                      frameValues);
    placeFrame(client);
    xcb_change_save_set(connection, XCB_SET_MODE_INSERT, window);
    xcb_reparent_window(connection, window, client.frame, int16_t(client.margins.left),
                        int16_t(client.margins.top));
    if (layOutInSteps) {
        Margins passing = client.margins;
        ++passing.top;
        if (publishExtents)
            publishFrame(window, passing);
        tellPlace(window, client, client.margins.left, client.margins.top);
    } else if (publishExtents) {
        publishFrame(window, client.margins);
    }
    setState(window, 1);
    xcb_map_window(connection, window);
    xcb_map_window(connection, client.frame);
    clients[window] = client;
    std::vector<Event> aside;
    if (layOutInSteps) {
        aside = waitForAnotherWindow(window);
        if (publishExtents)
            publishFrame(window, client.margins);
    }
    tellPlace(window, client);
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    for (const Event &event : aside)
        handle(event.get());
}

// The window leaves its frame, back on the root where it stood.
void release(xcb_window_t window, bool destroyed)
{
    const auto known = clients.find(window);
    if (known == clients.end())
        return;
    const Client client = known->second;
    clients.erase(known);
    if (!destroyed) {
        xcb_reparent_window(connection, window, root, int16_t(client.x), int16_t(client.y));
        xcb_change_save_set(connection, XCB_SET_MODE_DELETE, window);
        setState(window, 0);
    }
    xcb_destroy_window(connection, client.frame);
}

void configure(const xcb_configure_request_event_t *request)
{
    const auto known = clients.find(request->window);
    if (known == clients.end()) {
        // Not framed: configured as asked.
        std::vector<uint32_t> values;
        const uint16_t mask = request->value_mask;
        if (mask & XCB_CONFIG_WINDOW_X)
            values.push_back(uint32_t(int32_t(request->x)));
        if (mask & XCB_CONFIG_WINDOW_Y)
            values.push_back(uint32_t(int32_t(request->y)));
        if (mask & XCB_CONFIG_WINDOW_WIDTH)
            values.push_back(request->width);
        if (mask & XCB_CONFIG_WINDOW_HEIGHT)
            values.push_back(request->height);
        if (mask & XCB_CONFIG_WINDOW_BORDER_WIDTH)
            values.push_back(request->border_width);
        if (mask & XCB_CONFIG_WINDOW_SIBLING)
            values.push_back(request->sibling);
        if (mask & XCB_CONFIG_WINDOW_STACK_MODE)
            values.push_back(request->stack_mode);
        xcb_configure_window(connection, request->window, mask, values.data());
        return;
    }
    Client &client = known->second;
    const uint16_t mask = request->value_mask;
    if (mask & (XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y)) {
        int x = (mask & XCB_CONFIG_WINDOW_X) ? request->x : client.x;
        int y = (mask & XCB_CONFIG_WINDOW_Y) ? request->y : client.y;
        const uint32_t gravity = sizeHints(request->window).gravity;
        if (gravity != kStaticGravity) {
            // Given as the frame's place where the window gave it.
            if (!(mask & XCB_CONFIG_WINDOW_X))
                x -= client.margins.left;
            if (!(mask & XCB_CONFIG_WINDOW_Y))
                y -= client.margins.top;
        }
        clientPlace(client.margins, gravity, x, y);
        client.x = x;
        client.y = y;
    }
    if (mask & XCB_CONFIG_WINDOW_WIDTH)
        client.width = request->width;
    if (mask & XCB_CONFIG_WINDOW_HEIGHT)
        client.height = request->height;
    placeFrame(client);
    const uint32_t size[] = {uint32_t(client.width), uint32_t(client.height)};
    xcb_configure_window(connection, request->window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    if (mask & XCB_CONFIG_WINDOW_STACK_MODE) {
        const uint32_t stack = request->stack_mode;
        xcb_configure_window(connection, client.frame, XCB_CONFIG_WINDOW_STACK_MODE, &stack);
    }
    tellPlace(request->window, client);
}

// A move and resize asked for a framed window (_NET_MOVERESIZE_WINDOW, as a
// user's drag of its frame): handled as the window's own request.
void moveResize(const xcb_client_message_event_t *message)
{
    if (message->format != 32 || !clients.count(message->window))
        return;
    const uint32_t *data = message->data.data32;
    xcb_configure_request_event_t request{};
    request.window = message->window;
    const uint16_t given[] = {XCB_CONFIG_WINDOW_X, XCB_CONFIG_WINDOW_Y, XCB_CONFIG_WINDOW_WIDTH,
                              XCB_CONFIG_WINDOW_HEIGHT};
    for (int i = 0; i < 4; ++i) {
        if (data[0] & (1u << (8 + i)))
            request.value_mask |= given[i];
    }
    request.x = int16_t(data[1]);
    request.y = int16_t(data[2]);
    request.width = uint16_t(data[3]);
    request.height = uint16_t(data[4]);
    configure(&request);
}
// The frame and place a window takes for its states: full screen, the
// root's whole, without a frame; maximised, the root less its frame; back
// to normal, those it had before.
void takeStates(xcb_window_t window, Client &client, bool maximised, bool fullScreen)
{
    if (client.maximised == maximised && client.fullScreen == fullScreen)
        return;
    if (!client.maximised && !client.fullScreen) {
        client.normalMargins = client.margins;
        client.normalX = client.x;
        client.normalY = client.y;
        client.normalWidth = client.width;
        client.normalHeight = client.height;
    }
    client.maximised = maximised;
    client.fullScreen = fullScreen;
    if (fullScreen) {
        client.margins = {0, 0, 0, 0};
        client.x = 0;
        client.y = 0;
        client.width = rootWidth;
        client.height = rootHeight;
    } else if (maximised) {
        client.margins = client.normalMargins;
        client.x = client.margins.left;
        client.y = client.margins.top;
        client.width = rootWidth - client.margins.left - client.margins.right;
        client.height = rootHeight - client.margins.top - client.margins.bottom;
    } else {
        client.margins = client.normalMargins;
        client.x = client.normalX;
        client.y = client.normalY;
        client.width = client.normalWidth;
        client.height = client.normalHeight;
    }
    // The place and size first...
    placeFrame(client);
    const uint32_t within[] = {uint32_t(client.margins.left), uint32_t(client.margins.top), uint32_t(client.width),
                               uint32_t(client.height)};
    xcb_configure_window(connection, window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                             | XCB_CONFIG_WINDOW_HEIGHT,
                         within);
    if (publishExtents)
        publishFrame(window, client.margins);
    tellPlace(window, client);
    // ...then the state, the list deleted once empty.
    std::vector<xcb_atom_t> states;
    if (maximised) {
        states.push_back(maximisedAcrossAtom);
        states.push_back(maximisedDownAtom);
    }
    if (fullScreen)
        states.push_back(fullScreenAtom);
    if (states.empty())
        xcb_delete_property(connection, window, stateAtom);
    else
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, stateAtom, XCB_ATOM_ATOM, 32,
                            uint32_t(states.size()), states.data());
}

// _NET_WM_STATE: remove (0), add (1) or toggle (2) one or two states.
void changeState(const xcb_client_message_event_t *message)
{
    const auto known = clients.find(message->window);
    if (message->format != 32 || known == clients.end())
        return;
    Client &client = known->second;
    const uint32_t *data = message->data.data32;
    bool maximised = client.maximised;
    bool fullScreen = client.fullScreen;
    const auto apply = [&data](bool now) { return data[0] == 2 ? !now : data[0] == 1; };
    if (data[1] == maximisedAcrossAtom || data[1] == maximisedDownAtom || data[2] == maximisedAcrossAtom
        || data[2] == maximisedDownAtom)
        maximised = apply(client.maximised);
    if (data[1] == fullScreenAtom || data[2] == fullScreenAtom)
        fullScreen = apply(client.fullScreen);
    takeStates(message->window, client, maximised, fullScreen);
}

void answerQuestions()
{
    for (const xcb_window_t window : questions)
        publishFrame(window, marginsFor(window));
    questions.clear();
}

void handle(const xcb_generic_event_t *raw)
{
    bool request = true;
    switch (raw->response_type & 0x7f) {
    case XCB_MAP_REQUEST:
        frame(reinterpret_cast<const xcb_map_request_event_t *>(raw)->window);
        break;
    case XCB_CONFIGURE_REQUEST:
        configure(reinterpret_cast<const xcb_configure_request_event_t *>(raw));
        break;
    case XCB_UNMAP_NOTIFY: {
        request = false;
        const auto *unmapped = reinterpret_cast<const xcb_unmap_notify_event_t *>(raw);
        // The client's own unmap, as its frame sees it; not the copy it
        // sends the root.
        if (!(raw->response_type & 0x80) && unmapped->event != root)
            release(unmapped->window, false);
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        request = false;
        const auto *destroyed = reinterpret_cast<const xcb_destroy_notify_event_t *>(raw);
        if (destroyed->event != root)
            release(destroyed->window, true);
        break;
    }
    case XCB_CLIENT_MESSAGE: {
        const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(raw);
        if (message->type == moveResizeAtom) {
            moveResize(message);
        } else if (message->type == stateAtom && stateAfterGeometry) {
            changeState(message);
        } else if (message->type == questionAtom && answerLate) {
            questions.push_back(message->window);
            return;
        }
        break;
    }
    default:
        request = false;
        break;
    }
    if (request)
        answerQuestions();
}
} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    bool offerRequest = false;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--offer-request") == 0)
            offerRequest = true;
        else if (std::strcmp(argv[i], "--publish-extents") == 0)
            publishExtents = true;
        else if (std::strcmp(argv[i], "--state-after-geometry") == 0)
            stateAfterGeometry = true;
        else if (std::strcmp(argv[i], "--lay-out-in-steps") == 0)
            layOutInSteps = true;
        else if (std::strcmp(argv[i], "--answer-late") == 0)
            answerLate = true;
    }
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 1;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    root = screen->root;
    rootWidth = screen->width_in_pixels;
    rootHeight = screen->height_in_pixels;
    const uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (const auto error = owned(xcb_request_check(
            connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &rootMask)))) {
        std::fprintf(stderr, "another window manager runs\n");
        return 1;
    }
    if (offerRequest) {
        const xcb_atom_t supported[] = {atom("_NET_REQUEST_FRAME_EXTENTS"), atom("_NET_FRAME_EXTENTS")};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32, 2,
                            supported);
    }
    moveResizeAtom = atom("_NET_MOVERESIZE_WINDOW");
    questionAtom = atom("_NET_REQUEST_FRAME_EXTENTS");
    stateAtom = atom("_NET_WM_STATE");
    maximisedAcrossAtom = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    maximisedDownAtom = atom("_NET_WM_STATE_MAXIMIZED_VERT");
    fullScreenAtom = atom("_NET_WM_STATE_FULLSCREEN");
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    const int ready = open(argv[1], O_WRONLY | O_CLOEXEC);
    if (ready < 0 || write(ready, "ready\n", 6) != 6)
        return 1;
    close(ready);

    while (xcb_generic_event_t *raw = xcb_wait_for_event(connection)) {
        const auto event = owned(raw);
        handle(raw);
        xcb_flush(connection);
    }
    return 0;
}
