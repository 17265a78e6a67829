// The quit asked by the system on a real X server with a window manager,
// which really minimises a window (the offscreen platform only marks it so):
// an entry window that holds the quit with an operation being typed is
// brought back up where the user can answer it, whether it was minimised
// itself or hidden with its minimised account window.
#include "DueDocument.h"
#include "ProgramProcess.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// What the window manager made of a window, read from the X server by this
// test's own connection: what a user sees, whatever the program believes.
struct Managed
{
    bool iconic = false;   // WM_STATE says Iconic
    bool hidden = false;   // _NET_WM_STATE holds _NET_WM_STATE_HIDDEN
    bool viewable = false; // mapped, with every window around it
    bool active = false;   // the root's _NET_ACTIVE_WINDOW
};

struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyOf = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t atomNamed(xcb_connection_t *connection, const char *name)
{
    const ReplyOf<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of a property, at most 64 of them.
QList<quint32> propertyValues(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    const ReplyOf<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 64), nullptr));
    QList<quint32> values;
    if (!reply || reply->format != 32)
        return values;
    const auto *data = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i)
        values << data[i];
    return values;
}

Managed managed(quint64 id)
{
    Managed state;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return state;
    xcb_connection_t *connection = x11->connection();
    const auto window = xcb_window_t(id);
    const xcb_atom_t wmState = atomNamed(connection, "WM_STATE");
    constexpr quint32 kIconicState = 3;
    const QList<quint32> iccc = propertyValues(connection, window, wmState, wmState);
    state.iconic = !iccc.isEmpty() && iccc.first() == kIconicState;
    state.hidden = propertyValues(connection, window, atomNamed(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM)
                       .contains(atomNamed(connection, "_NET_WM_STATE_HIDDEN"));
    const ReplyOf<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    state.viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    state.active = propertyValues(connection, root, atomNamed(connection, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW)
                       .value(0) == window;
    return state;
}

std::string described(const Managed &state)
{
    return std::string("iconic=") + (state.iconic ? "yes" : "no") + " hidden=" + (state.hidden ? "yes" : "no")
        + " viewable=" + (state.viewable ? "yes" : "no") + " active=" + (state.active ? "yes" : "no");
}

} // namespace

TEST(SystemQuitOnXServer, AnEntryWindowLeftMinimisedWithAnOperationTypedComesBackUpActive)
{
    const struct
    {
        const char *what;
        QByteArray minimise;
    } cases[] = {
        {"the entry window minimised", "minimize-window wSaisie"},
        {"the account window minimised, the entry window hidden with it", "minimize"},
    };
    ProgramFolders folders;
    const QString documents = folders.root() + QStringLiteral("/documents");
    const QString home = documents + QStringLiteral("/Home.tvr");
    ASSERT_TRUE(QDir().mkpath(documents));
    ASSERT_TRUE(ScopedEnvironment::writeFile(folders.workPreferences(), savingPreferences()));
    const QByteArray typedLine = "Tallivor: an operation being typed for " + QFile::encodeName(home)
        + " keeps Tallivor from quitting; Tallivor waits for an answer in its window.\n";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ScopedEnvironment::writeFile(home, documentDue()));
        ProgramProcess program(QStringLiteral(TALLIVOR_HAND_PROGRAM));
        folders.apply(program);
        // On this test's X server (its DISPLAY), under its window manager.
        program.environment().insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.environment().insert(QStringLiteral("TALLIVOR_TODAY"), QStringLiteral("2025-03-15"));
        ASSERT_TRUE(program.start({home}));
        QByteArray seen;
        ASSERT_TRUE(program.waitForState("accounts=Home.tvr*", &seen));
        for (const QByteArray step : {"entry", "click PushButtonToday", "select MenuType Card",
                                      "type FieldLibelle Groceries", "select MenuCategorie House",
                                      "type FieldDebit 12.50"}) {
            ASSERT_TRUE(program.tell(step));
        }
        ASSERT_TRUE(program.waitForState("wSaisie/wSaisie", &seen));
        QByteArray id;
        ASSERT_TRUE(program.tell("window-id wSaisie", &id));
        const quint64 entry = id.toULongLong();
        ASSERT_NE(entry, 0u) << id.toStdString();
        Managed state;
        ASSERT_TRUE(program.waitFor([&] { return (state = managed(entry)).viewable; },
                                    QStringLiteral("waiting for the entry window to be mapped")))
            << described(state);

        // Out of sight as the window manager has it: unmapped, and iconic
        // when it was minimised itself.
        ASSERT_TRUE(program.tell(c.minimise));
        ASSERT_TRUE(program.waitFor(
            [&] {
                state = managed(entry);
                return !state.viewable && (c.minimise == "minimize" || state.iconic || state.hidden);
            },
            QStringLiteral("waiting for the window manager to take the entry window away")))
            << described(state);

        ASSERT_TRUE(program.sendSignal(SIGTERM));
        ASSERT_TRUE(program.waitFor([&] { return program.standardError().contains(typedLine); },
                                    QStringLiteral("waiting for the line of the operation being typed")));
        // Back in its normal state, on screen and in front with the keyboard,
        // where the operation can be taken or dropped.
        EXPECT_TRUE(program.waitFor(
            [&] {
                state = managed(entry);
                return state.viewable && !state.iconic && !state.hidden && state.active;
            },
            QStringLiteral("waiting for the entry window to come back up")))
            << described(state);
        EXPECT_TRUE(program.standardError().count(typedLine) == 1) << program.standardError().toStdString();

        // Taken: the quit goes on, saves it and ends.
        ASSERT_TRUE(program.tell("click BouttonOK"));
        const auto ended = program.waitForEnd(0);
        EXPECT_TRUE(ended) << ended.message();
        EXPECT_TRUE(ScopedEnvironment::readFile(home).contains("Groceries"));
    }
}
