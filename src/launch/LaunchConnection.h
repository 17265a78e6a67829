#pragma once

#include "files/Descriptor.h"
#include "launch/ProgramRequest.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

class QSocketNotifier;

// A later run's connection to the program, from its accept until its
// request has come whole: its bytes are decoded as they come, once each, and
// it has one deadline from its accept to its whole request, which partial
// bytes do not put off. A run sends its request whole as soon as it
// connects; a client that has not sent one by its deadline is let go, so
// that no client keeps a place of the program for longer, however it
// trickles its bytes.
class LaunchConnection : public QObject
{
    Q_OBJECT

public:
    // From the accept to the whole request, as the version before allowed.
    static constexpr int kDeadlineMs = 5000;

    // Takes the accepted socket (non-blocking), closed with this object; its
    // deadline runs from now.
    LaunchConnection(int descriptor, QObject *parent, int deadlineMs = kDeadlineMs);

    // Reads what the run sent already (it often sent its whole request
    // while it waited in the queue) and watches for the rest.
    void start();
    // Gives the run its answer (one byte) once its request came whole, and
    // lets it go. A run that has gone meanwhile is not told.
    void answer(char reply);

signals:
    // The request came whole: answer() tells the run what became of it.
    void requestReceived(LaunchConnection *connection, const QStringList &documents);
    // It no longer waits for a request: the request came whole, was not
    // taken (and answered so), or the client was let go or went. Once.
    void settled();

private:
    void readAvailable();
    void atDeadline();
    // Stops waiting for the request, and says so.
    void settle();
    // Closes the connection without an answer.
    void letGo();

    Descriptor m_socket;
    QSocketNotifier *m_readable = nullptr;
    QTimer m_deadline;
    ProgramRequest::Decoder m_decoder;
    bool m_settled = false;
};
