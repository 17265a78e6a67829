#include "app/RunningProgram.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#include <unistd.h>

namespace {

// Starts every request, so that a stranger's bytes are never taken for one.
constexpr quint32 kRequest = 0x54564c31; // "TVL1"
constexpr char kTaken = 'k';
// A request is a list of paths: anything larger is no request.
constexpr qint64 kLargestRequest = 1 << 20;
// A client that connects and says nothing is let go after this.
constexpr int kSilentClientMs = 5000;

int remaining(const QDeadlineTimer &deadline)
{
    return int(qMax<qint64>(0, deadline.remainingTime()));
}

} // namespace

QString RunningProgram::defaultServerPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
        + QStringLiteral("/tallivor-%1.socket").arg(::getuid());
}

bool RunningProgram::handOver(const QStringList &documents, const QString &serverPath, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(serverPath);
    if (!socket.waitForConnected(remaining(deadline)))
        return false;

    QByteArray request;
    QDataStream out(&request, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << kRequest << documents;
    socket.write(request);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remaining(deadline)))
            return false;
    }
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(remaining(deadline)))
            return false;
    }
    return socket.read(1) == QByteArray(1, kTaken);
}

RunningProgram::RunningProgram(const QString &serverPath, QObject *parent)
    : QObject(parent), m_path(serverPath), m_server(new QLocalServer(this))
{
    // Only this user may hand documents over.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection())
            serve(socket);
    });
}

bool RunningProgram::listen()
{
    if (m_server->listen(m_path))
        return true;
    if (m_server->serverError() != QAbstractSocket::AddressInUseError)
        return false;
    // Nobody answered on it (the caller tried first): it was left behind.
    QLocalServer::removeServer(m_path);
    return m_server->listen(m_path);
}

void RunningProgram::serve(QLocalSocket *socket)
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
        QStringList documents;
        in >> kind >> documents;
        if (!in.commitTransaction())
            return; // the rest is still on its way
        if (kind != kRequest) {
            socket->abort();
            return;
        }
        // Answered first: opening the documents may take longer than the
        // other run waits.
        socket->write(QByteArray(1, kTaken));
        socket->flush();
        socket->disconnectFromServer();
        QMetaObject::invokeMethod(
            this, [this, documents] { emit documentsReceived(documents); }, Qt::QueuedConnection);
    });
}
