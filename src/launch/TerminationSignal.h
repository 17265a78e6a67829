#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM (the session ends) and SIGHUP (its terminal is gone) ask the
// program to quit the way the Quit command does, saving or asking. The
// signal handler only writes one byte to a socket pair; the watcher reads it
// in the event loop and reports it there, where quitting is safe.
namespace TerminationSignal {

// Creates the socket pair and installs the handlers; call it first thing in
// main, once descriptors 0 to 2 are open (else the pair could take one of
// them, and a line on standard error would read as a signal), so that a
// signal that comes early waits in the socket. Also catches, with a handler
// that does nothing, the signals the program's own writes raise: SIGPIPE (a
// write to a closed pipe, standard error read by no one), SIGXFSZ (a write
// past the file-size limit: it fails with EFBIG, as on a full disk) and
// SIGTTOU (a write to the terminal from the background, with tostop): each
// write then fails instead of ending or stopping the run, and the programs
// that this one starts get the defaults back. False when the system
// refused. When the socket pair or the handlers of SIGTERM and SIGHUP
// cannot be had, standard error says that a quit asked by the system will
// not save, and nothing of them is left: those signals keep what they were
// and end the program as they would have.
bool install();

// True when a quitting signal has come and no watcher has taken it yet: for
// code that waits outside the event loop. The signal stays there for the
// watcher.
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
