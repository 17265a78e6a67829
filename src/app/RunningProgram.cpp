#include "app/RunningProgram.h"

#include "app/ProgramAddress.h"
#include "app/TerminationSignal.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Starts every request, so that a stranger's bytes are never taken for one.
constexpr quint32 kRequest = 0x54564c31; // "TVL1"
constexpr char kTaken = 'k';
// A request is a list of paths: anything larger is no request.
constexpr qint64 kLargestRequest = 1 << 20;
// A client that connects and says nothing is let go after this.
constexpr int kSilentClientMs = 5000;
// A later run looks for the answer this long at a time, then checks that the
// owner still lives; it never gives up on a live owner.
constexpr int kAnswerSliceMs = 250;
// The owner has the lock but no socket yet (it is starting) or no more (it
// is quitting), or no one holds the lock and its staleness is being made
// sure of: try again after this pause.
constexpr unsigned long kRetryPauseMs = 50;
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

// A socket left at the program's own name by a program of this lock that
// died; never anything else found there.
void removeDeadSocket(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status{};
    if (::lstat(name.constData(), &status) == 0 && S_ISSOCK(status.st_mode))
        ::unlink(name.constData());
}

} // namespace

RunningProgram::RunningProgram(const QString &lockFolder, const QString &runtimeFolder, QObject *parent)
    : QObject(parent), m_runtimeFolder(runtimeFolder), m_lock(lockFolder), m_server(new QLocalServer(this))
{
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection())
            accept(socket);
    });
}

RunningProgram::~RunningProgram()
{
    // In this order: a run that comes in between finds no address, or no
    // socket, and waits for the lock instead of handing its documents to a
    // program that ends.
    if (m_owner)
        ProgramAddress::removeOwn(m_lock.folder());
    m_server->close();
    m_lock.release();
}

RunningProgram::Role RunningProgram::claim(const QStringList &documents)
{
    const QByteArray request = requestFor(documents);
    m_waiting.start();
    m_saidWaiting = false;
    QString why;
    if (!ProgramLock::preparePrivateFolder(m_lock.folder(), &why))
        return refuse(Refusal::Reason::NoPrivateFolder, why);
    for (;;) {
        switch (m_lock.attempt(m_waiting.elapsed())) {
        case ProgramLock::Attempt::Taken:
            return serve();
        case ProgramLock::Attempt::Obstructed:
        case ProgramLock::Attempt::Failed:
            return refuse(Refusal::Reason::NoPrivateFolder, m_lock.why());
        case ProgramLock::Attempt::Unheld:
            // No one holds it: no program to wait for, only a moment.
            QThread::msleep(kRetryPauseMs);
            if (!keepWaiting(false))
                return Role::Ended;
            continue;
        case ProgramLock::Attempt::Held:
            break;
        }
        // A live program holds the lock.
        const ProgramAddress address = ProgramAddress::read(m_lock.folder());
        const qint64 holder = m_lock.holder();
        if (address.kind == ProgramAddress::Kind::Alone && holder > 0 && address.pid == holder)
            return refuse(Refusal::Reason::ProgramRunsAlone, QString(), holder);
        Offer offered = Offer::NotServed;
        if (address.kind == ProgramAddress::Kind::Socket || address.kind == ProgramAddress::Kind::Abstract)
            offered = offer(address, request);
        switch (offered) {
        case Offer::Taken:
            return Role::HandedOver;
        case Offer::OwnerGone:
            return serve();
        case Offer::Ended:
            return Role::Ended;
        case Offer::NotServed:
        case Offer::Dropped:
            // Starting (no address yet, or a dead program's), or quitting.
            QThread::msleep(kRetryPauseMs);
            break;
        }
        if (!keepWaiting(true))
            return Role::Ended;
    }
}

RunningProgram::Role RunningProgram::serve()
{
    m_owner = true;
    QStringList unreachable;
    ProgramAddress address;
    address.pid = QCoreApplication::applicationPid();
    QString why;
    const QString path = ProgramAddress::socketPathIn(m_runtimeFolder, m_lock.folder(), &why);
    if (path.isEmpty()) {
        unreachable << why;
    } else {
        // This run holds the lock, so no live program serves at this name.
        removeDeadSocket(path);
        if (listen(path, false)) {
            address.kind = ProgramAddress::Kind::Socket;
            address.name = path;
        } else {
            unreachable << QStringLiteral("%1: %2").arg(path, m_server->errorString());
        }
    }
    if (address.kind == ProgramAddress::Kind::None) {
        const QString name = ProgramAddress::newAbstractName();
        if (listen(name, true)) {
            address.kind = ProgramAddress::Kind::Abstract;
            address.name = name;
        } else {
            unreachable << QStringLiteral("the abstract socket namespace: %1").arg(m_server->errorString());
        }
    }
    if (address.kind == ProgramAddress::Kind::None)
        address.kind = ProgramAddress::Kind::Alone;

    // Without it no later run could find this program, nor know that it runs.
    if (!address.write(m_lock.folder(), &why)) {
        m_server->close();
        m_owner = false;
        m_lock.release();
        return refuse(Refusal::Reason::NoPrivateFolder, why);
    }
    if (address.kind != ProgramAddress::Kind::Alone)
        return Role::Serving;
    std::fprintf(stderr,
                 "Tallivor: later launches cannot reach this program (%s); it runs alone, and they open "
                 "nothing while it runs.\n",
                 qPrintable(unreachable.join(QLatin1String("; "))));
    return Role::Alone;
}

bool RunningProgram::listen(const QString &name, bool abstract)
{
    m_server->close();
    // A socket file needs no access option: the runtime folder is closed to
    // others. Anyone may connect in the abstract namespace: each peer's user
    // is checked as it comes.
    m_server->setSocketOptions(abstract ? QLocalServer::AbstractNamespaceOption : QLocalServer::NoOptions);
    return m_server->listen(name);
}

RunningProgram::Role RunningProgram::refuse(Refusal::Reason reason, const QString &why, qint64 pid)
{
    m_refusal.reason = reason;
    m_refusal.folder = m_lock.folder();
    m_refusal.why = why;
    m_refusal.pid = pid;
    if (reason == Refusal::Reason::ProgramRunsAlone) {
        std::fprintf(stderr,
                     "Tallivor: the running Tallivor (process %lld) cannot be reached by other launches, so "
                     "this one opens nothing; its lock is in %s.\n",
                     static_cast<long long>(pid), qPrintable(m_refusal.folder));
    } else {
        std::fprintf(stderr, "Tallivor: %s; Tallivor needs a private folder of its own, so this launch opens "
                             "nothing.\n",
                     qPrintable(why));
    }
    return Role::Refused;
}

RunningProgram::Offer RunningProgram::offer(const ProgramAddress &address, const QByteArray &request)
{
    QLocalSocket socket;
    if (address.kind == ProgramAddress::Kind::Abstract)
        socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(address.name);
    if (!socket.waitForConnected(kAnswerSliceMs))
        return Offer::NotServed;
    // Documents go to no one but a program of this user.
    if (!ProgramAddress::peerIsThisUser(socket.socketDescriptor())) {
        socket.abort();
        return Offer::NotServed;
    }
    socket.write(request);
    for (;;) {
        if (socket.bytesAvailable() > 0)
            return socket.read(1) == QByteArray(1, kTaken) ? Offer::Taken : Offer::Dropped;
        if (socket.waitForReadyRead(kAnswerSliceMs))
            continue;
        if (socket.bytesAvailable() > 0)
            continue;
        // Closed without an answer: the owner is quitting or has died.
        if (socket.state() != QLocalSocket::ConnectedState)
            return Offer::Dropped;
        // No answer yet: the owner is busy, stopped, or has just died.
        if (m_lock.attempt(m_waiting.elapsed()) == ProgramLock::Attempt::Taken)
            return Offer::OwnerGone;
        if (!keepWaiting(true))
            return Offer::Ended;
    }
}

bool RunningProgram::keepWaiting(bool programLives)
{
    if (TerminationSignal::pending()) {
        // A request already in its socket stays there for it to read.
        std::fprintf(stderr, "Tallivor: asked to end while waiting for the running Tallivor, "
                             "which may still open what this launch handed it.\n");
        return false;
    }
    if (programLives && !m_saidWaiting && m_waiting.hasExpired(kWaitingNoticeMs)) {
        m_saidWaiting = true;
        // A program that has only just made its lock has not written its id in it yet.
        if (const qint64 holder = m_lock.holder(); holder > 0)
            std::fprintf(stderr, "Tallivor: waiting for the running Tallivor (process %lld) to answer.\n",
                         static_cast<long long>(holder));
        else
            std::fprintf(stderr, "Tallivor: waiting for the running Tallivor to answer.\n");
    }
    return true;
}

void RunningProgram::accept(QLocalSocket *socket)
{
    // Anyone may reach a socket of the abstract namespace.
    if (!ProgramAddress::peerIsThisUser(socket->socketDescriptor())) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(kSilentClientMs, socket, [socket] { socket->abort(); });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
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
        // Answered first: the other run waits for it, and opening the
        // documents may take a while.
        socket->write(QByteArray(1, kTaken));
        socket->flush();
        socket->disconnectFromServer();
        QMetaObject::invokeMethod(
            this, [this, documents] { emit documentsReceived(documents); }, Qt::QueuedConnection);
    });
}
