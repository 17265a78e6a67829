#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

// Tells when what the window manager does with a window has settled: once
// it has caught up with the program (see WindowManagerFence) and nothing has
// changed the window's place, size or state since, nor shown it. A window
// manager moves and resizes a window, sets its state and maps it in steps,
// in an order of its own (xfwm4, icewm and fluxbox resize a window before
// they say it is maximised or full screen, openbox the other way round), and
// the program may read a place in between (while the window is being
// framed): what the window manager made of the window is read once settled,
// whatever the order the steps came in. Where no window manager acts after
// the program, each change settles as it comes.
//
// One for each window, a child of it, shared by all that watch it: a change
// waits for one fence, whoever waits on it.
class WindowSettling : public QObject
{
    Q_OBJECT

public:
    static WindowSettling *of(QWidget *window);

    // Whether a change of the window still waits for the window manager.
    bool waiting() const { return m_waiting; }

signals:
    // The window stands where and as the window manager put it last.
    void settled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WindowSettling(QWidget *window);

    void watchHandle();
    void changed();
    void fencePassed();

    QWidget *m_window;
    QPointer<QWindow> m_handle;
    bool m_exposed = false;
    bool m_waiting = false;
    bool m_changedSinceFence = false;
};
