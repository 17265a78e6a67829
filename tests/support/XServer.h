#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include <optional>

#include <sys/types.h>

// An X server of the test's own, with a window manager on it: what the
// offscreen platform cannot show (frames, stacking, one modal window over
// another) is seen there as a user sees it. Xvfb tells its display through
// -displayfd once it takes clients, and the window manager writes a word
// once it manages the screen (openbox through the command it runs then):
// each step waits on that word, never on a sleep. Both end with the object,
// and with the test program however it ends.
class XServer
{
public:
    // Which window manager runs on the server.
    enum class WindowManager {
        Openbox,
        // None: the root is as the server made it, and windows have no frame.
        None,
        // The tests' own (support/FramingWindowManager.cpp), which tells no
        // frame before a window is mapped: listing the frame question
        // without answering it and publishing each frame once made, as
        // fluxbox does, laying each frame out in steps that the program
        // reads, and moving and resizing a window maximised or put full
        // screen before it says so (as fluxbox, xfwm4 and icewm do); or
        // listing and publishing nothing, as twm.
        FramingOffering,
        Framing,
        // The tests' own, answering the frame question only right after it
        // has handled the request that followed it.
        FramingAnsweringLate,
    };

    // Monitors side by side from (0,0), top-aligned: the root window holds
    // them all, and each is a screen of its own for the program (a RandR
    // monitor). An empty list gives one 800 x 600 monitor.
    explicit XServer(const QList<QSize> &monitors, WindowManager windowManager = WindowManager::Openbox);
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    // False, and why(), when a step failed: the tests then do not run.
    bool started() const { return m_error.isEmpty(); }
    QString why() const { return m_error; }
    // ":N", for DISPLAY.
    QString display() const { return m_display; }

    // "800x600,1920x1080" as the list of monitors; empty on a malformed text.
    static QList<QSize> parseMonitors(const QString &text);
    // "openbox" (or empty), "none", "framing-offering", "framing",
    // "framing-answering-late"; nothing on another text.
    static std::optional<WindowManager> parseWindowManager(const QString &text);

private:
    bool startServer(const QSize &root);
    bool setMonitors(const QList<QSize> &monitors);
    bool startWindowManager(WindowManager windowManager);
    void fail(const QString &why);

    QString m_error;
    QString m_display;
    QString m_scratch;
    pid_t m_server = -1;
    pid_t m_windowManager = -1;
};
