#pragma once

#include "app/ProgramLock.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;
struct ProgramAddress;

// One program per user, so that a document is never held by two programs
// whose saves would undo each other.
//
// Which run is the program is decided by a lock in a private folder of the
// user (ProgramLock), never by whether a program answers in time: a program
// that is busy (opening a large document, printing) or stopped still holds
// its lock, and a later run waits for it however long that takes. Only a
// lock that no live process holds is stale. The program serves a local
// socket where it can and writes where beside its lock (ProgramAddress); a
// later run hands its documents (absolute paths) through it and ends. A
// program that can serve nowhere keeps its lock all the same, so that later
// runs know it runs and refuse to open anything beside it.
class RunningProgram : public QObject
{
    Q_OBJECT

public:
    enum class Role {
        // This run holds the lock and serves later runs.
        Serving,
        // This run holds the lock but could serve nowhere (standard error
        // says why): later runs refuse to start while it runs.
        Alone,
        // The running program took the documents: this run ends.
        HandedOver,
        // Asked to terminate while it waited for the running program: this
        // run ends (that program may still open what was handed to it).
        Ended,
        // This run must not start (refusal() says why, and standard error
        // has said it): it opens nothing.
        Refused,
    };

    struct Refusal
    {
        enum class Reason {
            // The private folder, or the lock in it, cannot serve.
            NoPrivateFolder,
            // The program that runs cannot be reached by later runs.
            ProgramRunsAlone,
        };
        Reason reason = Reason::NoPrivateFolder;
        // The private folder.
        QString folder;
        // NoPrivateFolder: what is wrong, an English text naming the path.
        QString why;
        // ProgramRunsAlone: the process id of the program that runs.
        qint64 pid = 0;
    };

    // The lock's folder (empty: none is known) and the runtime folder where
    // the socket goes when it can ($XDG_RUNTIME_DIR as it is set).
    explicit RunningProgram(const QString &lockFolder = ProgramLock::defaultFolder(),
                            const QString &runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR"),
                            QObject *parent = nullptr);
    // Stops serving, then gives the lock up.
    ~RunningProgram() override;

    // Becomes the one program of the user, hands the documents to it, or
    // refuses. Returns only once one of the roles is settled: while a live
    // program holds the lock without taking the documents, this waits
    // (saying so on standard error after a few seconds); when that program
    // dies meanwhile, this run becomes the program.
    Role claim(const QStringList &documents);
    const Refusal &refusal() const { return m_refusal; }

signals:
    // A later run handed these documents over (none: it was started
    // without any). Emitted from the event loop once its answer is on its
    // way.
    void documentsReceived(const QStringList &documents);

private:
    enum class Offer { Taken, NotServed, Dropped, OwnerGone, Ended };

    Role serve();
    bool listen(const QString &name, bool abstract);
    Role refuse(Refusal::Reason reason, const QString &why, qint64 pid = 0);
    Offer offer(const ProgramAddress &address, const QByteArray &request);
    // Between two tries: says once that this run is waiting for a live
    // program; false when this run was asked to terminate.
    bool keepWaiting(bool programLives);
    void accept(QLocalSocket *socket);

    QString m_runtimeFolder;
    ProgramLock m_lock;
    QLocalServer *m_server;
    bool m_owner = false;
    Refusal m_refusal;
    QElapsedTimer m_waiting;
    bool m_saidWaiting = false;
};
