#pragma once

#include <QObject>

// Whether a printout is under way. A printout runs the event loop between
// its pages, so what would change or close the windows it prints from (a
// quit, documents handed over by another run) asks here first: it cancels
// the printout, or waits, and acts once ended() has come back through the
// event loop, when the printout is no longer on the stack.
class PrintActivity : public QObject
{
    Q_OBJECT
public:
    static PrintActivity &instance();

    bool running() const { return m_running; }
    // Asks the printout under way to stop at its next page; nothing when
    // none runs.
    void cancel();
    bool cancelRequested() const { return m_cancelRequested; }

    // A printout starts; false when another one is under way (one at a time).
    bool begin();
    // The printout started by begin() is over: emits ended().
    void end();

signals:
    void ended();

private:
    bool m_running = false;
    bool m_cancelRequested = false;
};
