// The program's time for a later run's request, served through the
// program's own code from this thread's event loop, from the connection to
// the answer: requests of 64 KiB, 256 KiB and 1 MiB (the largest a program
// takes) sent whole, and sent in 16-byte pieces, each read by the program
// before the next is sent, as a client that trickles its request has the
// program read it. Read once, a request in pieces costs in proportion to
// its bytes, as a request sent whole does.
#include "files/Descriptor.h"
#include "launch/ProgramName.h"
#include "launch/ProgramRequest.h"
#include "launch/RunningProgram.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <cerrno>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace {

// Each path as long as the paths of a launch of the most bytes.
constexpr qsizetype kPathUnits = 127;
constexpr qsizetype kPiece = 16;

// A request of exactly that many bytes: paths of 127 UTF-16 units, the
// last one longer by what is left.
QByteArray requestOf(qsizetype bytes)
{
    const qsizetype each = 4 + 2 * kPathUnits;
    const qsizetype count = (bytes - 8) / each;
    QStringList paths;
    for (qsizetype i = 0; i < count; ++i)
        paths << QStringLiteral("/home/someone/accounts/%1").arg(i).leftJustified(kPathUnits, u'x');
    paths.last().append(QString((bytes - 8 - count * each) / 2, u'y'));
    return ProgramRequest::encode(paths);
}

// The program of this benchmark, serving from this thread's event loop.
RunningProgram *program()
{
    static QTemporaryDir folder;
    static RunningProgram running(ProgramName::forFolder(folder.path()));
    static const bool serving = [] {
        if (running.claim({}) != RunningProgram::Role::Serving)
            return false;
        running.serve();
        return true;
    }();
    return serving ? &running : nullptr;
}

// Bytes sent on the socket that the program has not read yet.
int unread(int socket)
{
    int bytes = 0;
    return ::ioctl(socket, SIOCOUTQ, &bytes) == 0 ? bytes : 0;
}

// Sends the request in pieces of that size, each once the program has read
// the one before; false when it was not taken or the hour is late.
bool sendInPieces(int socket, const QByteArray &request, qsizetype piece, const QDeadlineTimer &deadline)
{
    for (qsizetype sent = 0; sent < request.size();) {
        const ssize_t written = ::send(socket, request.constData() + sent, size_t(qMin(piece, request.size() - sent)),
                                       MSG_NOSIGNAL | MSG_DONTWAIT);
        if (written > 0)
            sent += written;
        else if (errno != EAGAIN && errno != EINTR)
            return false;
        do {
            QCoreApplication::processEvents();
        } while (unread(socket) > 0 && !deadline.hasExpired());
        if (deadline.hasExpired())
            return false;
    }
    return true;
}

bool answeredTaken(int socket, const QDeadlineTimer &deadline)
{
    while (!deadline.hasExpired()) {
        char answer = 0;
        const ssize_t received = ::recv(socket, &answer, 1, MSG_DONTWAIT);
        if (received == 1)
            return answer == ProgramRequest::kTaken;
        if (received == 0 || (errno != EAGAIN && errno != EINTR))
            return false;
        QCoreApplication::processEvents();
    }
    return false;
}

void BM_LaunchRequest(benchmark::State &state)
{
    if (!program()) {
        state.SkipWithError("this benchmark's program could not serve");
        return;
    }
    const QByteArray request = requestOf(state.range(0));
    const qsizetype piece = state.range(1) ? kPiece : request.size();
    for (auto _ : state) {
        const Descriptor socket(ProgramName::connectTo(program()->name(), 0));
        const QDeadlineTimer deadline(60000);
        if (socket.get() < 0 || !sendInPieces(socket.get(), request, piece, deadline)
            || !answeredTaken(socket.get(), deadline)) {
            state.SkipWithError("the program did not take the request");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * request.size());
}
BENCHMARK(BM_LaunchRequest)
    ->ArgNames({"bytes", "in_pieces"})
    ->ArgsProduct({{64 << 10, 256 << 10, ProgramRequest::kMostBytes}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
