#pragma once

#include "launch/LaunchConnection.h"
#include "launch/ProgramName.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QSocketNotifier;

// One program per user, so that a document is never held by two programs
// whose saves would undo each other.
//
// The program is the run that listens on the user's program name
// (ProgramName): the kernel gives that name to one run at a time and takes
// it back however the run ends, so nothing is judged by time or by what a
// file holds. Every other run hands its documents (absolute paths) to the
// program and waits for its answer, however long a busy or stopped program
// takes; when the program ends meanwhile, the run tries the name again and
// may become the program itself. No run waits for ever on anything else:
// what it cannot hand over, it refuses, saying why.
class RunningProgram : public QObject
{
    Q_OBJECT

public:
    enum class Role {
        // This run holds the name and serves later runs.
        Serving,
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
            // Another user's process holds the name (uid); it was sent nothing.
            OtherUser,
            // Something holds the name but never takes a connection.
            NotAnswering,
            // The name could not be listened on (why: the system's words).
            CannotListen,
            // The name's queue stays full and the kernel does not tell
            // whose it is (why: what the look-up met).
            UnknownHolder,
            // More documents than a program takes from one launch; nothing
            // was sent.
            TooLarge,
            // The program (pid) answered that it does not take this request.
            NotTaken,
            // The program (pid) closed the request again and again without
            // an answer, as a program of the version before does with a
            // request it does not take.
            OtherVersion,
        };
        Reason reason = Reason::CannotListen;
        qint64 uid = -1;
        qint64 pid = 0;
        QString why;
        qsizetype documents = 0;
        qsizetype bytes = 0;
    };

    // A program that listens keeps this many runs waiting to be taken (the
    // kernel's queue of its listening socket).
    static constexpr int kWaitingRuns = 50;
    // A connection closed without an answer this many times on end by the
    // same program: another version runs.
    static constexpr int kDropsFromOtherVersion = 3;
    // The name held but no connection taken (nothing listens, or a full
    // queue whose owner the kernel does not tell): refused after this long.
    static constexpr qint64 kNotAnsweringMs = 10000;
    // The program takes at most this many connections whose request has not
    // come whole (each for at most LaunchConnection::kDeadlineMs), and no
    // more from its queue until one ends: the kernel's queue holds the rest,
    // and the name stays the program's. A run sends its whole request as it
    // connects, so that even twenty runs at one instant hardly hold a place
    // at once; clients that keep their places without a request (at most 1
    // MiB each) cannot take more than 16 MiB or 16 descriptors of the
    // program, and a run behind them is taken within one deadline.
    static constexpr int kMostUnfinished = 16;

    explicit RunningProgram(const QString &name = ProgramName::forThisUser(), QObject *parent = nullptr);
    // Gives the name up: the last thing a quitting program does.
    ~RunningProgram() override;

    QString name() const { return m_name; }

    // Becomes the one program of the user, hands the documents to it, or
    // refuses. Returns only once one of the roles is settled. Plain system
    // calls alone, before any application object exists: a run that hands
    // over or is asked to end builds nothing of the toolkit. A run that
    // becomes the program holds the name from here on; the runs that come
    // meanwhile wait in its queue until it serves.
    Role claim(const QStringList &documents);
    // Takes later runs from the event loop, once the program holds the name
    // (the application object must exist by now).
    void serve();
    // Each connection taken from now on has that long from its taking to its
    // whole request (LaunchConnection::kDeadlineMs unless set).
    void setRequestDeadline(int ms) { m_requestDeadlineMs = ms; }
    const Refusal &refusal() const { return m_refusal; }

    // While held (the program quits), requests are taken in but neither
    // answered nor opened: their runs wait, and become the program once this
    // one has ended. Released (the quit was cancelled), they are answered
    // and opened.
    void holdRequests(bool hold);

signals:
    // A later run handed these documents over (none: it was started
    // without any). Emitted from the event loop once its answer is on its
    // way.
    void documentsReceived(const QStringList &documents);

private:
    enum class Offer { Taken, NotTaken, Dropped, Closed, Refused, QueueFull, OtherUser, UnknownHolder, Ended };
    enum class Listening { Yes, NameTaken, Failed };
    struct Request
    {
        QPointer<LaunchConnection> connection;
        QStringList documents;
    };

    Listening listen(QString *why);
    Offer offer(const QByteArray &request);
    // What an offer settles: this run's role, or nothing while it tries
    // again. notAnsweringSince: since when the name has been held by
    // something that takes no connection (invalid while that is not so).
    std::optional<Role> afterOffer(Offer offered, QElapsedTimer &notAnsweringSince);
    Offer whenQueueFull();
    Role refuse(Refusal::Reason reason);
    // Whether this run was asked to terminate (and says so).
    bool askedToEnd();
    // Between two looks at a program that keeps this run waiting: says once
    // that it waits; false when this run was asked to terminate.
    bool keepWaiting(qint64 programPid);
    void acceptWaitingRuns();
    void accept(int descriptor);
    // Takes from the queue while it has room for unfinished connections and
    // is not pausing after a failed accept.
    void updateAccepting();
    void deliver(const Request &request);

    QString m_name;
    int m_listening = -1;
    QSocketNotifier *m_waitingRuns = nullptr;
    int m_unfinished = 0;
    int m_requestDeadlineMs = LaunchConnection::kDeadlineMs;
    bool m_acceptPaused = false;
    Refusal m_refusal;
    QElapsedTimer m_waiting;
    bool m_saidWaiting = false;
    // The program that last dropped this run's request, and how many times
    // on end.
    qint64 m_droppedBy = 0;
    int m_drops = 0;
    bool m_holding = false;
    QList<Request> m_held;
};
