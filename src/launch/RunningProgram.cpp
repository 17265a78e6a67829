#include "launch/RunningProgram.h"

#include "files/Descriptor.h"
#include "files/SystemCalls.h"
#include "launch/LaunchConnection.h"
#include "launch/ProgramRequest.h"
#include "launch/TerminationSignal.h"

#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <poll.h>
#include <utility>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A waiting run looks at its socket this long at a time, then at whether it
// was asked to end; it never gives up on a program that took its connection.
constexpr int kSliceMs = 250;
// The name held but no connection taken: tried again after this pause.
constexpr unsigned long kRetryPauseMs = 50;
// A wait longer than this is said on standard error, once.
constexpr qint64 kWaitingNoticeMs = 3000;
// A program that cannot take a waiting run (out of descriptors or memory)
// looks at its queue again after this pause, rather than at once and for
// ever; the runs wait in the queue meanwhile.
constexpr int kAcceptPauseMs = 200;


// Waits up to one slice for the socket to be ready for these events.
bool ready(int descriptor, short events)
{
    pollfd watched{descriptor, events, 0};
    return ::poll(&watched, 1, kSliceMs) > 0;
}

} // namespace

RunningProgram::RunningProgram(const QString &name, QObject *parent) : QObject(parent), m_name(name) {}

RunningProgram::~RunningProgram()
{
    // The name first: a run whose request was held unanswered finds the
    // name free once its connection closes (the connections go with this
    // object's children, after this).
    delete m_waitingRuns;
    m_waitingRuns = nullptr;
    if (m_listening >= 0)
        ::close(m_listening);
}

RunningProgram::Role RunningProgram::claim(const QStringList &documents)
{
    const QByteArray request = ProgramRequest::encode(documents);
    m_waiting.start();
    m_saidWaiting = false;
    m_droppedBy = 0;
    m_drops = 0;
    // Since when the name has been held by something that takes no
    // connection and is not known to be this user's program; invalid while
    // that is not so.
    QElapsedTimer notAnsweringSince;
    for (;;) {
        // A request to end that comes before this run is the program waits
        // for the program's own quit.
        QString why;
        switch (listen(&why)) {
        case Listening::Yes:
            return Role::Serving;
        case Listening::Failed:
            m_refusal.why = why;
            return refuse(Refusal::Reason::CannotListen);
        case Listening::NameTaken:
            break;
        }
        if (!ProgramRequest::fits(documents.size(), request.size())) {
            m_refusal.documents = documents.size();
            m_refusal.bytes = request.size();
            return refuse(Refusal::Reason::TooLarge);
        }
        if (const std::optional<Role> settled = afterOffer(offer(request), notAnsweringSince))
            return *settled;
        if (askedToEnd())
            return Role::Ended;
    }
}

std::optional<RunningProgram::Role> RunningProgram::afterOffer(Offer offered, QElapsedTimer &notAnsweringSince)
{
    if (offered != Offer::Refused && offered != Offer::UnknownHolder)
        notAnsweringSince.invalidate();
    switch (offered) {
    case Offer::Taken:
        return Role::HandedOver;
    case Offer::NotTaken:
        return refuse(Refusal::Reason::NotTaken);
    case Offer::OtherUser:
        return refuse(Refusal::Reason::OtherUser);
    case Offer::Ended:
        return Role::Ended;
    case Offer::QueueFull:
        // This user's live program, which has not taken the runs before
        // this one.
        break;
    case Offer::Dropped:
        // A program that ends closes what it held: it is another one
        // that answers next, or none.
        if (m_refusal.pid != m_droppedBy) {
            m_droppedBy = m_refusal.pid;
            m_drops = 0;
        }
        if (++m_drops >= kDropsFromOtherVersion)
            return refuse(Refusal::Reason::OtherVersion);
        QThread::msleep(kRetryPauseMs);
        break;
    case Offer::Closed:
        // The program ended meanwhile: the name may be free now.
        QThread::msleep(kRetryPauseMs);
        break;
    case Offer::Refused:
    case Offer::UnknownHolder:
        if (!notAnsweringSince.isValid())
            notAnsweringSince.start();
        else if (notAnsweringSince.hasExpired(kNotAnsweringMs))
            return refuse(offered == Offer::Refused ? Refusal::Reason::NotAnswering
                                                    : Refusal::Reason::UnknownHolder);
        // A full queue has held the connect back already.
        if (offered == Offer::Refused)
            QThread::msleep(kRetryPauseMs);
        break;
    }
    return std::nullopt;
}

RunningProgram::Listening RunningProgram::listen(QString *why)
{
    const std::optional<ProgramName::Address> address = ProgramName::addressOf(m_name);
    if (!address) {
        *why = SystemCalls::words(ENAMETOOLONG);
        return Listening::Failed;
    }
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.get() < 0
        || ::bind(socket.get(), reinterpret_cast<const sockaddr *>(&address->address), address->length) != 0
        || ::listen(socket.get(), kWaitingRuns) != 0) {
        if (errno == EADDRINUSE)
            return Listening::NameTaken;
        *why = SystemCalls::words(errno);
        return Listening::Failed;
    }
    // Its own socket rather than a QLocalServer's: that one gives the name
    // up when a single accept fails, and a later run would become a second
    // program.
    m_listening = socket.release();
    return Listening::Yes;
}

void RunningProgram::serve()
{
    if (m_listening < 0 || m_waitingRuns)
        return;
    m_waitingRuns = new QSocketNotifier(m_listening, QSocketNotifier::Read, this);
    connect(m_waitingRuns, &QSocketNotifier::activated, this, &RunningProgram::acceptWaitingRuns);
    updateAccepting();
}

RunningProgram::Offer RunningProgram::offer(const QByteArray &request)
{
    // A full queue holds a connect back; one slice at a time, so that a
    // request to end is seen meanwhile.
    const Descriptor socket(ProgramName::connectTo(m_name, kSliceMs));
    if (socket.get() < 0) {
        if (errno == EAGAIN)
            return whenQueueFull();
        if (errno == EINTR)
            return Offer::Closed;
        return Offer::Refused;
    }
    // Documents go to no one but a program of this user.
    const std::optional<ProgramName::Peer> peer = ProgramName::peerOf(socket.get());
    if (!peer)
        return Offer::Closed;
    if (peer->uid != ::geteuid()) {
        m_refusal.uid = qint64(peer->uid);
        return Offer::OtherUser;
    }
    m_refusal.pid = peer->pid;

    // Sent without blocking: a stopped program may not read it for a while.
    // Closed before the end: the program may have said why first.
    for (qsizetype sent = 0; sent < request.size();) {
        const ssize_t written = ::send(socket.get(), request.constData() + sent, size_t(request.size() - sent),
                                       MSG_NOSIGNAL | MSG_DONTWAIT);
        if (written > 0) {
            sent += written;
        } else if (written < 0 && errno != EAGAIN && errno != EINTR) {
            break;
        } else if (!ready(socket.get(), POLLOUT) && !keepWaiting(peer->pid)) {
            return Offer::Ended;
        }
    }
    for (;;) {
        if (ready(socket.get(), POLLIN)) {
            char answer = 0;
            const ssize_t received = ::recv(socket.get(), &answer, 1, MSG_DONTWAIT);
            if (received == 1 && answer == ProgramRequest::kTaken)
                return Offer::Taken;
            if (received == 1 && answer == ProgramRequest::kNotTaken)
                return Offer::NotTaken;
            // Closed without an answer (or with one of no version known
            // here): the program ended meanwhile, or does not take it.
            if (received >= 0 || (errno != EAGAIN && errno != EINTR))
                return Offer::Dropped;
        }
        if (!keepWaiting(peer->pid))
            return Offer::Ended;
    }
}

RunningProgram::Offer RunningProgram::whenQueueFull()
{
    // Nothing was sent, and whose queue it is must be known before this run
    // waits for it: another user's full queue would keep it waiting for ever.
    const ProgramName::Listener listener = ProgramName::listenerOf(m_name);
    switch (listener.found) {
    case ProgramName::Listener::Found::Owner:
        // An owner that this process's user namespace cannot map shows as
        // the overflow user: another user too.
        if (listener.uid != ::geteuid()) {
            m_refusal.uid = qint64(listener.uid);
            return Offer::OtherUser;
        }
        return keepWaiting(0) ? Offer::QueueFull : Offer::Ended;
    case ProgramName::Listener::Found::None:
        return Offer::Closed;
    case ProgramName::Listener::Found::Unknown:
        break;
    }
    m_refusal.why = listener.why;
    return Offer::UnknownHolder;
}

bool RunningProgram::askedToEnd()
{
    if (!TerminationSignal::pending())
        return false;
    // A request already in its socket stays there for it to read.
    std::fprintf(stderr, "Tallivor: asked to end while waiting for the running Tallivor, "
                         "which may still open what this launch handed it.\n");
    return true;
}

bool RunningProgram::keepWaiting(qint64 programPid)
{
    if (askedToEnd())
        return false;
    if (!m_saidWaiting && m_waiting.hasExpired(kWaitingNoticeMs)) {
        m_saidWaiting = true;
        if (programPid > 0)
            std::fprintf(stderr, "Tallivor: waiting for the running Tallivor (process %lld) to answer.\n",
                         static_cast<long long>(programPid));
        else
            std::fprintf(stderr, "Tallivor: waiting for the running Tallivor to answer.\n");
    }
    return true;
}

RunningProgram::Role RunningProgram::refuse(Refusal::Reason reason)
{
    m_refusal.reason = reason;
    const QByteArray name = m_name.toUtf8();
    const QByteArray why = m_refusal.why.toUtf8();
    switch (reason) {
    case Refusal::Reason::OtherUser:
        std::fprintf(stderr,
                     "Tallivor: another user (user id %lld) holds the name by which Tallivor finds itself "
                     "running (%s), so this launch opens nothing and sent it nothing.\n",
                     static_cast<long long>(m_refusal.uid), name.constData());
        break;
    case Refusal::Reason::NotAnswering:
        std::fprintf(stderr, "Tallivor: Tallivor already runs but does not answer (%s takes no connection), "
                             "so this launch opens nothing.\n",
                     name.constData());
        break;
    case Refusal::Reason::CannotListen:
        std::fprintf(stderr, "Tallivor: cannot listen on %s (%s), so this launch opens nothing.\n", name.constData(),
                     why.constData());
        break;
    case Refusal::Reason::UnknownHolder:
        std::fprintf(stderr,
                     "Tallivor: the name by which Tallivor finds itself running (%s) has taken no connection for "
                     "%lld s, and the system does not tell who holds it (%s), so this launch opens nothing.\n",
                     name.constData(), static_cast<long long>(kNotAnsweringMs / 1000), why.constData());
        break;
    case Refusal::Reason::TooLarge:
        std::fprintf(stderr,
                     "Tallivor: this launch names %lld %s in a request of %lld bytes, more than the running "
                     "Tallivor takes from one launch (%lld documents, %lld bytes), so it opens nothing and sent "
                     "nothing.\n",
                     static_cast<long long>(m_refusal.documents), m_refusal.documents == 1 ? "document" : "documents",
                     static_cast<long long>(m_refusal.bytes),
                     static_cast<long long>(ProgramRequest::kMostDocuments),
                     static_cast<long long>(ProgramRequest::kMostBytes));
        break;
    case Refusal::Reason::NotTaken:
        std::fprintf(stderr,
                     "Tallivor: the running Tallivor (process %lld) does not take this launch's request (another "
                     "version of Tallivor, or too many documents), so this launch opens nothing.\n",
                     static_cast<long long>(m_refusal.pid));
        break;
    case Refusal::Reason::OtherVersion:
        std::fprintf(stderr,
                     "Tallivor: the running Tallivor (process %lld) closed this launch's request %d times without "
                     "an answer: another version of Tallivor runs and must be quit first, so this launch opens "
                     "nothing.\n",
                     static_cast<long long>(m_refusal.pid), kDropsFromOtherVersion);
        break;
    }
    return Role::Refused;
}

void RunningProgram::holdRequests(bool hold)
{
    m_holding = hold;
    if (hold)
        return;
    const QList<Request> held = std::exchange(m_held, {});
    for (const Request &request : held) {
        QMetaObject::invokeMethod(
            this, [this, request] { deliver(request); }, Qt::QueuedConnection);
    }
}

void RunningProgram::acceptWaitingRuns()
{
    while (m_unfinished < kMostUnfinished) {
        const int descriptor = ::accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (descriptor >= 0) {
            accept(descriptor);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            break;
        // Out of descriptors or memory: the name stays this program's and
        // the runs stay in its queue, to be taken once it can.
        m_acceptPaused = true;
        QTimer::singleShot(kAcceptPauseMs, this, [this] {
            m_acceptPaused = false;
            updateAccepting();
        });
        break;
    }
    updateAccepting();
}

void RunningProgram::accept(int descriptor)
{
    // Anyone may reach a name in the abstract namespace.
    const std::optional<ProgramName::Peer> peer = ProgramName::peerOf(descriptor);
    if (!peer || peer->uid != ::geteuid()) {
        ::close(descriptor);
        return;
    }
    auto *connection = new LaunchConnection(descriptor, this, m_requestDeadlineMs);
    ++m_unfinished;
    connect(connection, &LaunchConnection::settled, this, [this] {
        --m_unfinished;
        updateAccepting();
    });
    connect(connection, &LaunchConnection::requestReceived, this,
            [this](LaunchConnection *whole, const QStringList &documents) {
                // Decided from the event loop, where a quit that has begun is known.
                const Request request{whole, documents};
                QMetaObject::invokeMethod(
                    this, [this, request] { deliver(request); }, Qt::QueuedConnection);
            });
    connection->start();
}

void RunningProgram::updateAccepting()
{
    // Only switched here: the accepts come from the event loop, never from
    // the signal of a connection that ends.
    if (m_waitingRuns)
        m_waitingRuns->setEnabled(!m_acceptPaused && m_unfinished < kMostUnfinished);
}

void RunningProgram::deliver(const Request &request)
{
    if (m_holding) {
        m_held.append(request);
        return;
    }
    // Answered first: the other run waits for it, and opening the documents
    // may take a while. A run that ended meanwhile asked for them all the same.
    if (LaunchConnection *connection = request.connection.data())
        connection->answer(ProgramRequest::kTaken);
    emit documentsReceived(request.documents);
}
