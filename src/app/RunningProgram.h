#pragma once

#include <QElapsedTimer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// One program per user session, so that a document is never held by two
// programs whose saves would undo each other.
//
// Which run is the program is decided by a lock beside the socket, never by
// whether a program answers in time: a program that is busy (opening a large
// document, printing) or stopped still holds its lock, and a later run waits
// for it however long that takes. Only a dead owner's lock is stale. The
// owner serves the socket only while it holds the lock; a later run hands
// its documents (absolute paths) through it and ends, and never removes the
// socket or the lock of a live owner.
class RunningProgram : public QObject
{
    Q_OBJECT

public:
    enum class Role {
        // This run took the lock and serves later runs.
        Serving,
        // This run could not serve (standard error says why): it runs on its
        // own, holding no lock.
        Alone,
        // The running program took the documents: this run ends.
        HandedOver,
        // Asked to terminate while it waited for the running program: this
        // run ends (that program may still open what was handed to it).
        Ended,
    };

    // The socket of this user in this session: in Qt's runtime folder
    // ($XDG_RUNTIME_DIR), named after the user.
    static QString defaultServerPath();
    // The lock that says who serves that socket, beside it.
    static QString lockPath(const QString &serverPath);

    explicit RunningProgram(const QString &serverPath = defaultServerPath(), QObject *parent = nullptr);
    // Stops serving, then gives the lock up.
    ~RunningProgram() override;

    // Becomes the one program of the session, or hands the documents to it.
    // Returns only once one of the roles is settled: while a live program
    // holds the lock without taking the documents, this waits (saying so on
    // standard error after a few seconds); when that program dies meanwhile,
    // this run becomes the program.
    Role claim(const QStringList &documents);

signals:
    // A later run handed these documents over (none: it was started
    // without any). Emitted from the event loop once its answer is on its
    // way.
    void documentsReceived(const QStringList &documents);

private:
    enum class Offer { Taken, NotServed, Dropped, OwnerGone, Ended };

    Role serve();
    Offer offer(const QByteArray &request);
    // Between two tries: says once that this run is waiting; false when it
    // was asked to terminate.
    bool keepWaiting();
    void accept(QLocalSocket *socket);

    QString m_path;
    QLockFile m_lock;
    QLocalServer *m_server;
    QElapsedTimer m_waiting;
    bool m_saidWaiting = false;
};
