#include "app/RunningProgram.h"

#include "app/TerminationSignal.h"

#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Starts every request, so that a stranger's bytes are never taken for one.
constexpr quint32 kRequest = 0x54564c31; // "TVL1"
constexpr char kTaken = 'k';
// A request is a list of paths: anything larger is no request.
constexpr qint64 kLargestRequest = 1 << 20;
// A client that connects and says nothing is let go after this.
constexpr int kSilentClientMs = 5000;
// A waiting run looks at its socket this long at a time, then at whether it
// was asked to end; it never gives up on a program that took its connection.
constexpr int kSliceMs = 250;
// The name held but no connection taken: tried again after this pause...
constexpr unsigned long kRetryPauseMs = 50;
// ...for this long on end, before the run refuses.
constexpr qint64 kNotAnsweringMs = 10000;
// A wait longer than this is said on standard error, once.
constexpr qint64 kWaitingNoticeMs = 3000;

QByteArray requestFor(const QStringList &documents)
{
    QByteArray request;
    QDataStream out(&request, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << kRequest << documents;
    return request;
}

class Descriptor
{
public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    ~Descriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

// Waits up to one slice for the socket to be ready for these events.
bool ready(int descriptor, short events)
{
    pollfd watched{descriptor, events, 0};
    return ::poll(&watched, 1, kSliceMs) > 0;
}

} // namespace

RunningProgram::RunningProgram(const QString &name, QObject *parent)
    : QObject(parent), m_name(name), m_server(new QLocalServer(this))
{
    // Anyone may connect to a name in the abstract namespace: each peer's
    // user is checked as it comes.
    m_server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    m_server->setMaxPendingConnections(kWaitingRuns);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection())
            accept(socket);
    });
}

RunningProgram::~RunningProgram()
{
    // The name first: a run whose request was held unanswered finds the
    // name free once its connection closes.
    m_server->close();
}

RunningProgram::Role RunningProgram::claim(const QStringList &documents)
{
    const QByteArray request = requestFor(documents);
    m_waiting.start();
    m_saidWaiting = false;
    // Since when the name has been held by something that takes no
    // connection; invalid while that is not so.
    QElapsedTimer refusedSince;
    for (;;) {
        // A request to end that comes before this run is the program waits
        // for the program's own quit.
        if (m_server->listen(m_name))
            return Role::Serving;
        if (m_server->serverError() != QAbstractSocket::AddressInUseError)
            return refuse(Refusal::Reason::CannotListen, m_server->errorString());
        switch (offer(request)) {
        case Offer::Taken:
            return Role::HandedOver;
        case Offer::OtherUser:
            return refuse(Refusal::Reason::OtherUser, QString(), m_refusal.uid);
        case Offer::Ended:
            return Role::Ended;
        case Offer::QueueFull:
            // A live program that has not taken the runs before this one.
            refusedSince.invalidate();
            break;
        case Offer::Closed:
            // The program ended meanwhile: the name may be free now.
            refusedSince.invalidate();
            QThread::msleep(kRetryPauseMs);
            break;
        case Offer::Refused:
            if (!refusedSince.isValid())
                refusedSince.start();
            else if (refusedSince.hasExpired(kNotAnsweringMs))
                return refuse(Refusal::Reason::NotAnswering, QString());
            QThread::msleep(kRetryPauseMs);
            break;
        }
        if (askedToEnd())
            return Role::Ended;
    }
}

RunningProgram::Offer RunningProgram::offer(const QByteArray &request)
{
    // A full queue holds a connect back; one slice at a time, so that a
    // request to end is seen meanwhile.
    const Descriptor socket(ProgramName::connectTo(m_name, kSliceMs));
    if (socket.get() < 0) {
        if (errno == EAGAIN || errno == EINTR)
            return keepWaiting(0) ? Offer::QueueFull : Offer::Ended;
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

    // Sent without blocking: a stopped program may not read it for a while.
    for (qsizetype sent = 0; sent < request.size();) {
        const ssize_t written = ::send(socket.get(), request.constData() + sent, size_t(request.size() - sent),
                                       MSG_NOSIGNAL | MSG_DONTWAIT);
        if (written > 0) {
            sent += written;
        } else if (written < 0 && errno != EAGAIN && errno != EINTR) {
            return Offer::Closed;
        } else if (!ready(socket.get(), POLLOUT) && !keepWaiting(peer->pid)) {
            return Offer::Ended;
        }
    }
    for (;;) {
        if (ready(socket.get(), POLLIN)) {
            char answer = 0;
            const ssize_t received = ::recv(socket.get(), &answer, 1, MSG_DONTWAIT);
            if (received == 1)
                return answer == kTaken ? Offer::Taken : Offer::Closed;
            // Closed without an answer: the program ended meanwhile.
            if (received == 0 || (errno != EAGAIN && errno != EINTR))
                return Offer::Closed;
        }
        if (!keepWaiting(peer->pid))
            return Offer::Ended;
    }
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

RunningProgram::Role RunningProgram::refuse(Refusal::Reason reason, const QString &why, qint64 uid)
{
    m_refusal.reason = reason;
    m_refusal.why = why;
    m_refusal.uid = uid;
    switch (reason) {
    case Refusal::Reason::OtherUser:
        std::fprintf(stderr,
                     "Tallivor: another user (user id %lld) holds the name by which Tallivor finds itself "
                     "running (%s), so this launch opens nothing and sent it nothing.\n",
                     static_cast<long long>(uid), qPrintable(m_name));
        break;
    case Refusal::Reason::NotAnswering:
        std::fprintf(stderr, "Tallivor: Tallivor already runs but does not answer (%s takes no connection), "
                             "so this launch opens nothing.\n",
                     qPrintable(m_name));
        break;
    case Refusal::Reason::CannotListen:
        std::fprintf(stderr, "Tallivor: cannot listen on %s (%s), so this launch opens nothing.\n",
                     qPrintable(m_name), qPrintable(why));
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

void RunningProgram::accept(QLocalSocket *socket)
{
    // Anyone may reach a name in the abstract namespace.
    const std::optional<ProgramName::Peer> peer = ProgramName::peerOf(socket->socketDescriptor());
    if (!peer || peer->uid != ::geteuid()) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    auto *silence = new QTimer(socket);
    silence->setSingleShot(true);
    connect(silence, &QTimer::timeout, socket, [socket] { socket->abort(); });
    silence->start(kSilentClientMs);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, silence] {
        if (socket->bytesAvailable() > kLargestRequest) {
            socket->abort();
            return;
        }
        QDataStream in(socket);
        in.setVersion(QDataStream::Qt_6_4);
        in.startTransaction();
        quint32 kind = 0;
        in >> kind;
        if (in.status() == QDataStream::Ok && kind != kRequest) {
            socket->abort(); // a stranger: let it go at once
            return;
        }
        QStringList documents;
        in >> documents;
        if (!in.commitTransaction())
            return; // the rest is still on its way
        // A whole request: its run waits for the answer however long it takes.
        silence->stop();
        disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
        // Decided from the event loop, where a quit that has begun is known.
        const Request request{socket, documents};
        QMetaObject::invokeMethod(
            this, [this, request] { deliver(request); }, Qt::QueuedConnection);
    });
}

void RunningProgram::deliver(const Request &request)
{
    if (m_holding) {
        m_held.append(request);
        return;
    }
    // Answered first: the other run waits for it, and opening the documents
    // may take a while. A run that ended meanwhile asked for them all the same.
    if (QLocalSocket *socket = request.socket.data(); socket && socket->state() == QLocalSocket::ConnectedState) {
        socket->write(QByteArray(1, kTaken));
        socket->flush();
        socket->disconnectFromServer();
    }
    emit documentsReceived(request.documents);
}
