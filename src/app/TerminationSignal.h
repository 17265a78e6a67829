#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM asks the program to quit the way the Quit command does. The signal
// handler only writes one byte to a socket pair; the watcher reads it in the
// event loop and reports it there, where quitting is safe.
namespace TerminationSignal {

// Creates the socket pair and installs the handler; call it first thing in
// main, so that a signal that comes early waits in the socket. False when
// the system refused.
bool install();

// True when SIGTERM has come and no watcher has taken it yet: for code that
// waits outside the event loop. The signal stays there for the watcher.
bool pending();

} // namespace TerminationSignal

class TerminationWatcher : public QObject
{
    Q_OBJECT
public:
    explicit TerminationWatcher(QObject *parent = nullptr);

signals:
    void terminationRequested();

private:
    void drain();
    QSocketNotifier *m_notifier = nullptr;
};
