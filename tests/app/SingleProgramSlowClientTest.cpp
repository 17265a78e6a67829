// A client that connects to the program and hands it its request a byte at
// a time keeps no place of the program beyond its deadline, however it
// trickles: the program lets it go, and a real launch is served beside such
// clients, or, when they take every place the program gives unfinished
// requests, once one of them is let go. No wait here bounds how fast the
// program is: a client is let go before it has sent a bounded number of
// bytes, at one every 2 s, and every wait ends within 60 s.
#include "SingleProgramSupport.h"

#include "launch/ProgramName.h"
#include "launch/ProgramRequest.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace single;

namespace {

// A client that sends the bytes of a request one every 2 s, on a thread of
// its own, until the program closes its connection or it has sent
// kMostBytes of them. The request is far longer: it never comes whole.
class TricklingClient
{
public:
    static constexpr int kPauseMs = 2000;
    // 40 s of trickling: far past the program's deadline, within the 60 s
    // any wait of a test may take.
    static constexpr int kMostBytes = 20;

    // Connected at once, so that it waits in the program's queue before
    // whatever connects after it.
    explicit TricklingClient(const QString &name) : m_socket(ProgramName::connectTo(name, 0))
    {
        if (m_socket >= 0)
            m_thread = std::thread([this] { trickle(); });
    }
    ~TricklingClient()
    {
        m_stop = true;
        if (m_socket >= 0)
            ::shutdown(m_socket, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        if (m_socket >= 0)
            ::close(m_socket);
    }
    TricklingClient(const TricklingClient &) = delete;
    TricklingClient &operator=(const TricklingClient &) = delete;

    bool connected() const { return m_socket >= 0; }
    // Whether the program has closed the connection, as it stands now.
    bool closedByProgram() const
    {
        char byte = 0;
        const ssize_t received = ::recv(m_socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        return received == 0 || (received < 0 && (errno == ECONNRESET || errno == EPIPE));
    }
    // Waits until the program has let the client go, without an answer,
    // before it could send all its bytes.
    ::testing::AssertionResult letGo()
    {
        if (!QTest::qWaitFor([this] { return m_done.load(); }, 60000))
            return ::testing::AssertionFailure() << "the client still trickles after 60 s";
        if (m_answered)
            return ::testing::AssertionFailure() << "the program answered a request that never came whole";
        if (!m_closed)
            return ::testing::AssertionFailure() << "the program kept the client while it sent " << m_sent.load()
                                                 << " bytes, one every " << kPauseMs << " ms";
        return ::testing::AssertionSuccess() << "let go after " << m_sent.load() << " bytes";
    }

private:
    void trickle()
    {
        const QByteArray request = ProgramRequest::encode({QString(1000, u'x')});
        for (int sent = 0; sent < kMostBytes && !m_stop; ++sent) {
            if (::send(m_socket, request.constData() + sent, 1, MSG_NOSIGNAL) != 1) {
                m_closed = !m_stop;
                break;
            }
            m_sent = sent + 1;
            if (pauseUntilClosed()) {
                m_closed = !m_stop && closedByProgram();
                m_answered = !m_closed && !m_stop;
                break;
            }
        }
        m_done = true;
    }
    // Pauses before the next byte; true as soon as the program closes the
    // connection or sends anything.
    bool pauseUntilClosed() const
    {
        const QDeadlineTimer pause(kPauseMs);
        while (!pause.hasExpired()) {
            pollfd watched{m_socket, POLLIN | POLLRDHUP, 0};
            const int ready = ::poll(&watched, 1, int(pause.remainingTime()));
            if (ready > 0)
                return true;
            if (ready < 0 && errno != EINTR)
                return true;
        }
        return false;
    }

    int m_socket;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_closed{false};
    std::atomic<bool> m_answered{false};
    std::atomic<int> m_sent{0};
};

} // namespace

TEST(SingleProgram, AClientThatTricklesItsRequestIsLetGoAtItsDeadlineAndALaunchIsServedBesideIt)
{
    struct Case {
        const char *name;
        int clients;
    };
    // The program gives this many places to requests not yet whole.
    constexpr int kPlaces = 16;
    const Case cases[] = {
        {"one such client", 1},
        // The launch waits in the queue until one of them is let go.
        {"such clients in every place the program gives unfinished requests", kPlaces},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolders folders;
        writePreferences(folders);
        const QString account = writeAccount(folders, QStringLiteral("Account.tvr"));
        const QString savings = writeAccount(folders, QStringLiteral("Savings.tvr"));
        ProgramProcess program;
        prepare(program, folders, folders.root() + QStringLiteral("/program.log"));
        ASSERT_TRUE(startServing(program, folders, {account}));

        std::vector<std::unique_ptr<TricklingClient>> clients;
        for (int i = 0; i < c.clients; ++i) {
            clients.push_back(std::make_unique<TricklingClient>(folders.programName()));
            ASSERT_TRUE(clients.back()->connected());
        }
        ProgramProcess launch;
        prepare(launch, folders, folders.root() + QStringLiteral("/launch.log"));
        ASSERT_TRUE(launch.runToExit({savings}));
        if (c.clients == kPlaces) {
            // Taken only once the program had let one of them go: the
            // program closed that one before it answered the launch.
            const auto closed = std::count_if(clients.cbegin(), clients.cend(),
                                              [](const auto &client) { return client->closedByProgram(); });
            EXPECT_GE(closed, 1) << "the launch was taken while every place was held";
        }
        for (const auto &client : clients)
            EXPECT_TRUE(client->letGo());
        expectQuitSavingEach(program, {account, savings});
    }
}
