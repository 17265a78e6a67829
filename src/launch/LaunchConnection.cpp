#include "launch/LaunchConnection.h"

#include "files/SystemCalls.h"

#include <QSocketNotifier>

#include <cerrno>
#include <sys/socket.h>

namespace {

// Read at most this much at a time: the largest request comes in 64 reads.
constexpr size_t kReadBytes = 16 * 1024;

} // namespace

LaunchConnection::LaunchConnection(int descriptor, QObject *parent, int deadlineMs)
    : QObject(parent), m_socket(descriptor)
{
    m_deadline.setSingleShot(true);
    // Started once, at the accept: bytes that come do not put it off.
    m_deadline.start(deadlineMs);
    connect(&m_deadline, &QTimer::timeout, this, &LaunchConnection::atDeadline);
}

void LaunchConnection::start()
{
    m_readable = new QSocketNotifier(m_socket.get(), QSocketNotifier::Read, this);
    connect(m_readable, &QSocketNotifier::activated, this, &LaunchConnection::readAvailable);
    readAvailable();
}

void LaunchConnection::readAvailable()
{
    if (m_settled)
        return;
    char buffer[kReadBytes];
    for (;;) {
        const ssize_t received = SystemCalls::retrying(
            [this, &buffer] { return ::recv(m_socket.get(), buffer, sizeof buffer, MSG_DONTWAIT); });
        if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (received <= 0) {
            // Gone before its request was whole: nothing to answer.
            letGo();
            return;
        }
        switch (m_decoder.feed(QByteArrayView(buffer, received))) {
        case ProgramRequest::Decoded::Incomplete:
            continue;
        case ProgramRequest::Decoded::NotTaken:
            // Said, so that a launch of another version does not send it
            // again for ever.
            settle();
            answer(ProgramRequest::kNotTaken);
            return;
        case ProgramRequest::Decoded::Whole:
            // Its run waits for the answer however long the program takes.
            settle();
            emit requestReceived(this, m_decoder.documents());
            return;
        }
    }
}

void LaunchConnection::atDeadline()
{
    // What the run sent in time counts, even when the program was too busy
    // to read it until now.
    readAvailable();
    if (!m_settled)
        letGo();
}

void LaunchConnection::settle()
{
    if (m_settled)
        return;
    m_settled = true;
    m_deadline.stop();
    if (m_readable)
        m_readable->setEnabled(false);
    emit settled();
}

void LaunchConnection::answer(char reply)
{
    if (m_socket.get() < 0)
        return;
    // Its receiving side holds nothing yet, so one byte always fits; a run
    // that ended meanwhile asked all the same.
    (void)SystemCalls::retrying(
        [this, reply] { return ::send(m_socket.get(), &reply, 1, MSG_NOSIGNAL | MSG_DONTWAIT); });
    letGo();
}

void LaunchConnection::letGo()
{
    // The notifier, disabled, goes with this object: it may be the one
    // whose signal runs now.
    settle();
    if (m_socket.get() < 0)
        return;
    ::close(m_socket.release());
    deleteLater();
}
