// How the program takes later runs' connections: at most 16
// whose request has not come whole, the rest left in the kernel's queue
// until one of them ends; and a connection's request read one last time at
// its deadline. The program serves from this test's event loop; the
// clients are sockets of the test, so that nothing here waits on a clock
// but the deadline of a connection whose deadline is the subject.
#include "files/Descriptor.h"
#include "launch/LaunchConnection.h"
#include "launch/ProgramName.h"
#include "launch/ProgramRequest.h"
#include "launch/RunningProgram.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <memory>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// A connection to the program whose request is already sent whole, as a
// launch sends it; -1 when it could not be.
int launchSending(const QString &name, const QStringList &documents)
{
    Descriptor socket(ProgramName::connectTo(name, 0));
    const QByteArray request = ProgramRequest::encode(documents);
    if (socket.get() < 0
        || ::send(socket.get(), request.constData(), size_t(request.size()), MSG_NOSIGNAL) != request.size())
        return -1;
    return socket.release();
}

// The program's answer on that socket as it stands: the byte, or 0 while
// there is none (-1 once closed without one).
int answerOn(int socket)
{
    char answer = 0;
    const ssize_t received = ::recv(socket, &answer, 1, MSG_DONTWAIT);
    if (received == 1)
        return answer;
    return received == 0 || (errno != EAGAIN && errno != EWOULDBLOCK) ? -1 : 0;
}

} // namespace

TEST(RunningProgram, HoldsSixteenUnfinishedRequestsAtOnceAndTakesTheNextOnlyOnceOneEnds)
{
    QTemporaryDir folder;
    RunningProgram program(ProgramName::forFolder(folder.path()));
    ASSERT_EQ(program.claim({}), RunningProgram::Role::Serving);
    // No place is given up by a deadline here: only a client that closes
    // frees one.
    program.setRequestDeadline(10 * 60 * 1000);
    QSignalSpy received(&program, &RunningProgram::documentsReceived);

    // All in the queue before the program looks at it, in this order: 15
    // clients that send nothing, a launch (its request whole, it frees its
    // place at once), the client that takes the sixteenth place, and a
    // second launch. The number is stated here: a bound of 15 leaves the
    // first launch waiting, one of 17 takes the second at once.
    constexpr int kPlaces = 16;
    std::vector<std::unique_ptr<Descriptor>> silent;
    for (int i = 0; i < kPlaces - 1; ++i) {
        silent.push_back(std::make_unique<Descriptor>(ProgramName::connectTo(program.name(), 0)));
        ASSERT_GE(silent.back()->get(), 0);
    }
    const Descriptor first(launchSending(program.name(), {QStringLiteral("/accounts/First.tvr")}));
    ASSERT_GE(first.get(), 0);
    silent.push_back(std::make_unique<Descriptor>(ProgramName::connectTo(program.name(), 0)));
    ASSERT_GE(silent.back()->get(), 0);
    const Descriptor second(launchSending(program.name(), {QStringLiteral("/accounts/Second.tvr")}));
    ASSERT_GE(second.get(), 0);

    program.serve();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answerOn(first.get()) != 0; }, 60000))
        << "the launch behind " << kPlaces - 1 << " silent clients was not taken";
    // Had the program a place more, the second launch would have been taken
    // with the first, from the same look at the queue.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(answerOn(second.get()), 0) << "the second launch was taken while every place was held";
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received.at(0).at(0).toStringList(), QStringList{QStringLiteral("/accounts/First.tvr")});

    // One silent client goes: its place goes to the second launch.
    silent.front().reset();
    int answer = 0;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (answer = answerOn(second.get())) != 0; }, 60000))
        << "the second launch was not taken once a place was free";
    EXPECT_EQ(answer, ProgramRequest::kTaken);
    ASSERT_TRUE(received.count() == 2 || received.wait(60000));
    EXPECT_EQ(received.at(1).at(0).toStringList(), QStringList{QStringLiteral("/accounts/Second.tvr")});
    // The others still hold theirs: the program let none of them go.
    for (size_t i = 1; i < silent.size(); ++i)
        EXPECT_EQ(answerOn(silent[i]->get()), 0) << "silent client " << i;
}

TEST(LaunchConnection, ReadsWhatCameBeforeItsDeadlineOnceMoreAtTheDeadline)
{
    const QByteArray whole = ProgramRequest::encode({QStringLiteral("/accounts/Savings.tvr")});
    struct Case {
        const char *name;
        QByteArray sent;
        bool taken;
    };
    const Case cases[] = {
        // Sent in time, but the program was busy until the deadline.
        {"the whole request", whole, true},
        {"all of it but its last byte", whole.chopped(1), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int pair[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair), 0);
        const Descriptor client(pair[1]);
        QObject program;
        QPointer<LaunchConnection> connection = new LaunchConnection(pair[0], &program, 50);
        QSignalSpy requested(connection.data(), &LaunchConnection::requestReceived);
        QSignalSpy settled(connection.data(), &LaunchConnection::settled);
        connection->start();
        // What comes from here on gets no turn of its own before the
        // deadline, as when the deadline's turn comes first in a program
        // that was too busy to look at its sockets.
        auto *const readable = connection->findChild<QSocketNotifier *>();
        ASSERT_NE(readable, nullptr);
        readable->setEnabled(false);
        ASSERT_EQ(::send(client.get(), c.sent.constData(), size_t(c.sent.size()), MSG_NOSIGNAL), c.sent.size());

        const QDeadlineTimer hang(60000);
        while (settled.isEmpty() && !hang.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        ASSERT_EQ(settled.count(), 1);
        if (c.taken) {
            ASSERT_EQ(requested.count(), 1);
            EXPECT_EQ(requested.at(0).at(1).toStringList(), QStringList{QStringLiteral("/accounts/Savings.tvr")});
            ASSERT_FALSE(connection.isNull());
            connection->answer(ProgramRequest::kTaken);
            EXPECT_EQ(answerOn(client.get()), ProgramRequest::kTaken);
        } else {
            EXPECT_EQ(requested.count(), 0);
            EXPECT_EQ(answerOn(client.get()), -1) << "a request that never came whole was answered";
        }
    }
}
