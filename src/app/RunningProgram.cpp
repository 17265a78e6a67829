#include "app/RunningProgram.h"

#include "app/TerminationSignal.h"

#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <cstdio>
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
// is quitting): try again after this pause.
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

} // namespace

QString RunningProgram::defaultServerPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
        + QStringLiteral("/tallivor-%1.socket").arg(::getuid());
}

QString RunningProgram::lockPath(const QString &serverPath)
{
    QString path = serverPath;
    if (path.endsWith(QLatin1String(".socket")))
        path.chop(7);
    return path + QStringLiteral(".lock");
}

RunningProgram::RunningProgram(const QString &serverPath, QObject *parent)
    : QObject(parent), m_path(serverPath), m_lock(lockPath(serverPath)), m_server(new QLocalServer(this))
{
    // However long the owner is busy or stopped, its lock stands: only the
    // lock of a process that no longer exists is stale.
    m_lock.setStaleLockTime(0);
    // Only this user may hand documents over.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection())
            accept(socket);
    });
}

RunningProgram::~RunningProgram()
{
    // In this order: a run that comes in between finds no socket, and waits
    // for the lock instead of handing its documents to a program that ends.
    m_server->close();
    if (m_lock.isLocked())
        m_lock.unlock();
}

RunningProgram::Role RunningProgram::claim(const QStringList &documents)
{
    const QByteArray request = requestFor(documents);
    m_waiting.start();
    m_saidWaiting = false;
    for (;;) {
        if (m_lock.tryLock(0))
            return serve();
        if (m_lock.error() != QLockFile::LockFailedError) {
            std::fprintf(stderr, "Tallivor: %s cannot be locked; this program runs alone.\n",
                         qPrintable(lockPath(m_path)));
            return Role::Alone;
        }
        // A live program holds the lock.
        switch (offer(request)) {
        case Offer::Taken:
            return Role::HandedOver;
        case Offer::OwnerGone:
            return serve();
        case Offer::Ended:
            return Role::Ended;
        case Offer::NotServed:
        case Offer::Dropped:
            QThread::msleep(kRetryPauseMs);
            break;
        }
        if (!keepWaiting())
            return Role::Ended;
    }
}

RunningProgram::Role RunningProgram::serve()
{
    // This run holds the lock, so no live program serves here: a socket
    // found there was left by one that died.
    QLocalServer::removeServer(m_path);
    if (m_server->listen(m_path))
        return Role::Serving;
    std::fprintf(stderr, "Tallivor: later launches cannot reach this program (%s); it runs alone.\n",
                 qPrintable(m_server->errorString()));
    // Another run may then try where this one failed.
    m_lock.unlock();
    return Role::Alone;
}

RunningProgram::Offer RunningProgram::offer(const QByteArray &request)
{
    QLocalSocket socket;
    socket.connectToServer(m_path);
    if (!socket.waitForConnected(kAnswerSliceMs))
        return Offer::NotServed;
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
        if (m_lock.tryLock(0))
            return Offer::OwnerGone;
        if (!keepWaiting())
            return Offer::Ended;
    }
}

bool RunningProgram::keepWaiting()
{
    if (TerminationSignal::pending()) {
        // A request already in its socket stays there for it to read.
        std::fprintf(stderr, "Tallivor: asked to end while waiting for the running Tallivor, "
                             "which may still open what this launch handed it.\n");
        return false;
    }
    if (!m_saidWaiting && m_waiting.hasExpired(kWaitingNoticeMs)) {
        m_saidWaiting = true;
        qint64 owner = 0;
        QString host;
        QString application;
        m_lock.getLockInfo(&owner, &host, &application);
        std::fprintf(stderr, "Tallivor: waiting for the running Tallivor (process %lld) to answer.\n",
                     static_cast<long long>(owner));
    }
    return true;
}

void RunningProgram::accept(QLocalSocket *socket)
{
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
