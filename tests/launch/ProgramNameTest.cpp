// The name that makes one run of the user the program, what a launch hands
// the program, and the program's handling of requests while it quits. The
// programs here run in this test's process: one serves from the test's
// event loop, the other claims from a thread of its own.
#include "files/FilePath.h"
#include "launch/ProgramName.h"
#include "launch/ProgramRequest.h"
#include "launch/RunningProgram.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Sets an environment variable for one test, or unsets it (nullopt); the
// previous value comes back at the end.
class EnvironmentVariable
{
public:
    explicit EnvironmentVariable(const char *name) : m_name(name), m_had(qEnvironmentVariableIsSet(name)),
                                                     m_previous(qgetenv(name)) {}
    ~EnvironmentVariable() { set(m_had ? std::optional<QByteArray>(m_previous) : std::nullopt); }
    void set(const std::optional<QByteArray> &value)
    {
        if (value)
            qputenv(m_name, *value);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_previous;
};

// A name of this test alone.
QString testName(const QTemporaryDir &folder)
{
    return ProgramName::forFolder(folder.path());
}

// A socket of this process bound to the name, listening (backlog) or not
// (-1), of that type; closed at the end.
class NameHolder
{
public:
    NameHolder(const QString &name, int backlog, int type = SOCK_STREAM)
        : m_socket(::socket(AF_UNIX, type | SOCK_CLOEXEC | SOCK_NONBLOCK, 0))
    {
        const std::optional<ProgramName::Address> address = ProgramName::addressOf(name);
        m_holds = address && m_socket >= 0
            && ::bind(m_socket, reinterpret_cast<const sockaddr *>(&address->address), address->length) == 0
            && (backlog < 0 || ::listen(m_socket, backlog) == 0);
    }
    ~NameHolder()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    NameHolder(const NameHolder &) = delete;
    NameHolder &operator=(const NameHolder &) = delete;
    bool holds() const { return m_holds; }
    int socket() const { return m_socket; }
    // A connection waiting in the queue, or -1.
    int acceptOne() const { return ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC); }

private:
    int m_socket;
    bool m_holds = false;
};

// Another run claiming with these documents, on a thread of its own. If it
// has not ended when the test is done with it, release() lets it (the
// program it waits for gives up its name); a run that still does not end
// within 60 s fails the test there and then, instead of hanging it.
class ClaimingRun : public QThread
{
public:
    ClaimingRun(const QString &name, const QStringList &documents, std::function<void()> release = {})
        : m_name(name), m_documents(documents), m_release(std::move(release))
    {
        start();
    }
    ~ClaimingRun() override
    {
        if (!m_done && m_release)
            m_release();
        if (!wait(QDeadlineTimer(60000))) {
            ADD_FAILURE() << "a run claiming the name did not end within 60 s";
            std::fflush(nullptr);
            std::_Exit(1);
        }
    }
    bool done() const { return m_done; }
    ::testing::AssertionResult waitUntilDone()
    {
        if (QTest::qWaitFor([this] { return done(); }, 60000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the run did not settle its role within 60 s";
    }
    // Once done.
    RunningProgram::Role role() const { return m_role; }
    const RunningProgram::Refusal &refusal() const { return m_refusal; }

protected:
    void run() override
    {
        RunningProgram run(m_name);
        m_role = run.claim(m_documents);
        m_refusal = run.refusal();
        m_done = true;
    }

private:
    QString m_name;
    QStringList m_documents;
    std::function<void()> m_release;
    RunningProgram::Role m_role = RunningProgram::Role::Ended;
    RunningProgram::Refusal m_refusal;
    std::atomic<bool> m_done{false};
};

// What the program answers these bytes sent on a connection of their own,
// served from this thread's event loop meanwhile: its answer and whatever
// follows, up to the end of the connection.
::testing::AssertionResult answerTo(const QString &name, const QByteArray &bytes, QByteArray *answer)
{
    const int socket = ProgramName::connectTo(name, 0);
    if (socket < 0)
        return ::testing::AssertionFailure() << "no connection: " << std::strerror(errno);
    const QDeadlineTimer deadline(60000);
    qsizetype sent = 0;
    bool ended = false;
    while (!ended && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (sent < bytes.size()) {
            const ssize_t written = ::send(socket, bytes.constData() + sent, size_t(bytes.size() - sent),
                                           MSG_NOSIGNAL | MSG_DONTWAIT);
            if (written > 0)
                sent += written;
            else if (errno != EAGAIN && errno != EINTR)
                sent = bytes.size(); // closed under it: what it said is still there
        }
        char buffer[64];
        const ssize_t received = ::recv(socket, buffer, sizeof buffer, MSG_DONTWAIT);
        if (received > 0)
            answer->append(buffer, received);
        else if (received == 0 || (errno != EAGAIN && errno != EINTR))
            ended = true;
    }
    ::close(socket);
    if (!ended)
        return ::testing::AssertionFailure() << "the program neither answered nor closed within 60 s";
    return ::testing::AssertionSuccess();
}

QStringList documentsNamed(int count)
{
    QStringList documents;
    for (int i = 0; i < count; ++i)
        documents << QStringLiteral("/accounts/Account %1.tvr").arg(i);
    return documents;
}

// The largest request a program takes from one launch, stated here and not
// taken from the code: runs of other versions rely on it.
constexpr int kMostDocuments = 4096;
constexpr qsizetype kMostBytes = 1048576;
// The longest single path that fits in the largest request: 8 bytes of
// header, then 4 bytes of length and 2 per UTF-16 unit.
constexpr qsizetype kLongestPath = (kMostBytes - 8 - 4) / 2;

struct Request
{
    const char *name;
    QByteArray bytes;
};

// Bytes that a program of this version does not take for a request.
std::vector<Request> requestsNotTaken()
{
    const QByteArray one = ProgramRequest::encode({QStringLiteral("/accounts/Savings.tvr")});
    QByteArray otherHeader = one;
    otherHeader[3] = '2';
    return {
        {"a request of another version", otherHeader},
        {"a stranger's bytes", QByteArrayLiteral("GET / HTTP/1.0\r\n\r\n")},
        {"more documents than it takes", ProgramRequest::encode(documentsNamed(kMostDocuments + 1))},
        // Read as it comes: a count is never trusted to make room.
        {"a count it could not hold", QByteArrayLiteral("TVL1\xff\xff\xff\xfe")},
        {"more bytes than it takes", ProgramRequest::encode({QString(kLongestPath + 1, QLatin1Char('x'))})},
        {"half a character", QByteArrayLiteral("TVL1\x00\x00\x00\x01\x00\x00\x00\x03xyz")},
        {"a path longer than any request", QByteArrayLiteral("TVL1\x00\x00\x00\x01\x00\x10\x00\x02")},
        {"bytes after the request", one + "x"},
    };
}

// What a decoder makes of the request fed in pieces of these sizes, in
// turn (the last size for the rest): every piece before the last must leave
// it Incomplete when the request is taken in the end.
struct Decoding
{
    ProgramRequest::Decoded decoded = ProgramRequest::Decoded::Incomplete;
    QStringList documents;
    bool incompleteBefore = true;
};
Decoding decodeInPieces(const QByteArray &request, const std::vector<qsizetype> &sizes)
{
    ProgramRequest::Decoder decoder;
    Decoding result;
    qsizetype offset = 0;
    for (size_t i = 0; offset < request.size(); i = std::min(i + 1, sizes.size() - 1)) {
        const qsizetype size = std::min(sizes[i], request.size() - offset);
        result.decoded = decoder.feed(QByteArrayView(request).sliced(offset, size));
        offset += size;
        if (offset < request.size() && result.decoded != ProgramRequest::Decoded::Incomplete)
            result.incompleteBefore = false;
    }
    result.documents = decoder.documents();
    return result;
}

} // namespace

TEST(ProgramName, IsTheUsersAndItsCacheFoldersAsTheEnvironmentSpellsIt)
{
    EnvironmentVariable cache("XDG_CACHE_HOME");
    EnvironmentVariable home("HOME");
    struct Case {
        std::optional<QByteArray> cache;
        std::optional<QByteArray> home;
        QString folder;
    };
    const Case cases[] = {
        {QByteArray("/somewhere/cache"), QByteArray("/home/someone"), QStringLiteral("/somewhere/cache/tallivor")},
        {QByteArray("/somewhere/cache/"), std::nullopt, QStringLiteral("/somewhere/cache/tallivor")},
        // Only as text: ".", ".." and repeated "/" go.
        {QByteArray("//somewhere/./other/..//cache"), std::nullopt, QStringLiteral("/somewhere/cache/tallivor")},
        {std::nullopt, QByteArray("/home//someone/./"), QStringLiteral("/home/someone/.cache/tallivor")},
        // Relative cache folders are ignored.
        {QByteArray("cache"), QByteArray("/home/someone"), QStringLiteral("/home/someone/.cache/tallivor")},
        {QByteArray(""), QByteArray("/home/someone"), QStringLiteral("/home/someone/.cache/tallivor")},
        {std::nullopt, QByteArray("/home/someone"), QStringLiteral("/home/someone/.cache/tallivor")},
        // A byte that is no UTF-8 is kept: that folder, not the one of
        // U+FFFD in its place.
        {QByteArray("/c\xff/./x/.."), std::nullopt, FilePath::fromNative("/c\xff/tallivor")},
        {std::nullopt, QByteArray("/home/some\xfe"), FilePath::fromNative("/home/some\xfe/.cache/tallivor")},
    };
    for (const Case &c : cases) {
        cache.set(c.cache);
        home.set(c.home);
        EXPECT_EQ(ProgramName::cacheFolder(), c.folder);
        EXPECT_EQ(ProgramName::forThisUser(), ProgramName::forFolder(c.folder));
    }
    const QRegularExpression form(QStringLiteral("^tallivor-%1-[0-9a-f]{16}$").arg(::geteuid()));
    EXPECT_TRUE(form.match(ProgramName::forThisUser()).hasMatch()) << ProgramName::forThisUser().toStdString();
    EXPECT_NE(ProgramName::forFolder(QStringLiteral("/a/tallivor")), ProgramName::forFolder(QStringLiteral("/b/tallivor")));
    EXPECT_NE(ProgramName::forFolder(FilePath::fromNative("/c\xff/tallivor")),
              ProgramName::forFolder(QStringLiteral("/c\uFFFD/tallivor")));
    // Runs of this version and the one before meet only under one name: its
    // hash is stated here (the SHA-256 of the path), not computed again.
    EXPECT_EQ(ProgramName::forFolder(QStringLiteral("/somewhere/cache/tallivor")),
              QStringLiteral("tallivor-%1-1abe0c7609cd6eb9").arg(::geteuid()));

    // No link is resolved: a link names a program of its own, and keeps
    // naming it whatever becomes of its target; nothing is made there.
    QTemporaryDir root;
    const QString real = root.filePath(QStringLiteral("cache"));
    const QString alias = root.filePath(QStringLiteral("alias"));
    ASSERT_TRUE(QDir().mkpath(real));
    ASSERT_TRUE(QFile::link(real, alias));
    const QString throughLink = ProgramName::folderIn(alias);
    EXPECT_EQ(throughLink, alias + QStringLiteral("/tallivor"));
    EXPECT_NE(ProgramName::folderIn(real), throughLink);
    EXPECT_EQ(ProgramName::folderIn(root.filePath(QStringLiteral("alias/../alias/"))), throughLink);
    ASSERT_TRUE(QDir(real).removeRecursively());
    EXPECT_EQ(ProgramName::folderIn(alias), throughLink);
    EXPECT_FALSE(QFileInfo::exists(real));
}

TEST(ProgramName, TheKernelTellsWhoseSocketListensOnAName)
{
    QTemporaryDir folder;
    const QString name = testName(folder);
    {
        const NameHolder bound(name, -1);
        ASSERT_TRUE(bound.holds());
        EXPECT_EQ(ProgramName::listenerOf(name).found, ProgramName::Listener::Found::None);
    }
    {
        // Another type of socket has names of its own.
        const NameHolder other(name, 5, SOCK_SEQPACKET);
        ASSERT_TRUE(other.holds());
        EXPECT_EQ(ProgramName::listenerOf(name).found, ProgramName::Listener::Found::None);
        const NameHolder listening(name, 0);
        ASSERT_TRUE(listening.holds());
        const ProgramName::Listener listener = ProgramName::listenerOf(name);
        ASSERT_EQ(listener.found, ProgramName::Listener::Found::Owner) << listener.why.toStdString();
        EXPECT_EQ(listener.uid, ::geteuid());
        // Whatever the state of its queue.
        std::vector<int> queued;
        for (int socket; queued.size() < 10 && (socket = ProgramName::connectTo(name, 0)) >= 0;)
            queued.push_back(socket);
        EXPECT_EQ(queued.size(), 1u);
        EXPECT_EQ(ProgramName::listenerOf(name).found, ProgramName::Listener::Found::Owner);
        for (const int socket : queued)
            ::close(socket);
    }
    EXPECT_EQ(ProgramName::listenerOf(name).found, ProgramName::Listener::Found::None);
}

// What the single program relies on: the program binds the name in the
// abstract namespace at the address that ProgramName gives, once, with the
// kernel's queue set, leaving no file anywhere, and both ends tell who holds
// the other.
TEST(RunningProgram, HoldsTheNameAtItsAddressAloneWithItsQueueOfWaitingRuns)
{
    QTemporaryDir work;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(work.path());
    const QString name = testName(work);

    auto program = std::make_unique<RunningProgram>(name);
    ASSERT_EQ(program->claim({}), RunningProgram::Role::Serving);
    const NameHolder second(name, 5);
    EXPECT_FALSE(second.holds());
    EXPECT_EQ(errno, EADDRINUSE);

    // Not served meanwhile (no event loop runs): the queue fills.
    std::vector<int> queued;
    for (int socket; queued.size() < 200 && (socket = ProgramName::connectTo(name, 0)) >= 0;)
        queued.push_back(socket);
    EXPECT_EQ(errno, EAGAIN);
    // The 50 runs the kernel keeps waiting, and the one more it lets in.
    EXPECT_EQ(queued.size(), 51u);
    for (const int client : queued) {
        const std::optional<ProgramName::Peer> peer = ProgramName::peerOf(client);
        ASSERT_TRUE(peer.has_value());
        EXPECT_EQ(peer->uid, ::geteuid());
        EXPECT_EQ(peer->pid, qint64(::getpid()));
        ::close(client);
    }
    EXPECT_FALSE(ProgramName::peerOf(-1).has_value());

    EXPECT_EQ(QDir(work.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    EXPECT_FALSE(QFile::exists(QDir::tempPath() + QLatin1Char('/') + name));
    program.reset();
    EXPECT_LT(ProgramName::connectTo(name, 1000), 0);
    QDir::setCurrent(previous);
}

TEST(RunningProgram, AQuittingProgramLeavesRequestsUnansweredAndTakesThemIfTheQuitIsCancelled)
{
    QTemporaryDir folder;
    auto program = std::make_unique<RunningProgram>(testName(folder));
    ASSERT_EQ(program->claim({}), RunningProgram::Role::Serving);
    program->serve();
    QSignalSpy received(program.get(), &RunningProgram::documentsReceived);
    program->holdRequests(true);

    const QStringList documents{QStringLiteral("/accounts/Savings.tvr")};
    ClaimingRun run(program->name(), documents, [&] { program.reset(); });
    // Taken in, neither answered nor opened, for as long as the quit lasts.
    QTest::qWait(1000);
    EXPECT_FALSE(run.done());
    EXPECT_EQ(received.count(), 0);

    program->holdRequests(false);
    ASSERT_TRUE(run.waitUntilDone());
    EXPECT_EQ(run.role(), RunningProgram::Role::HandedOver);
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received.at(0).at(0).toStringList(), documents);
}

TEST(RunningProgram, ARunWhoseRequestWasHeldBecomesTheProgramOnceTheQuitEnds)
{
    QTemporaryDir folder;
    const QString name = testName(folder);
    auto program = std::make_unique<RunningProgram>(name);
    ASSERT_EQ(program->claim({}), RunningProgram::Role::Serving);
    program->serve();
    QSignalSpy received(program.get(), &RunningProgram::documentsReceived);
    program->holdRequests(true);
    ClaimingRun run(name, {QStringLiteral("/accounts/Savings.tvr")}, [&] { program.reset(); });
    QTest::qWait(1000);
    EXPECT_FALSE(run.done());

    program.reset();
    ASSERT_TRUE(run.waitUntilDone());
    EXPECT_EQ(run.role(), RunningProgram::Role::Serving);
    EXPECT_EQ(received.count(), 0);
}

TEST(RunningProgram, ALaunchHandsOverTheLargestRequestAndRefusesALargerOneBeforeItConnects)
{
    struct Case {
        const char *name;
        QStringList documents;
        bool fits;
    };
    const Case cases[] = {
        {"the most documents", documentsNamed(kMostDocuments), true},
        {"one document more", documentsNamed(kMostDocuments + 1), false},
        {"the most bytes", {QString(kLongestPath, QLatin1Char('x'))}, true},
        {"one character more", {QString(kLongestPath + 1, QLatin1Char('x'))}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString name = testName(folder);
        if (c.fits) {
            auto program = std::make_unique<RunningProgram>(name);
            ASSERT_EQ(program->claim({}), RunningProgram::Role::Serving);
            program->serve();
            QSignalSpy received(program.get(), &RunningProgram::documentsReceived);
            ClaimingRun run(name, c.documents, [&] { program.reset(); });
            ASSERT_TRUE(run.waitUntilDone());
            EXPECT_EQ(run.role(), RunningProgram::Role::HandedOver);
            ASSERT_TRUE(received.count() == 1 || received.wait(60000));
            EXPECT_TRUE(received.at(0).at(0).toStringList() == c.documents);
            continue;
        }
        // Something holds the name: the launch says what it names, and
        // never knocks.
        const NameHolder holder(name, 5);
        ASSERT_TRUE(holder.holds());
        ClaimingRun run(name, c.documents);
        ASSERT_TRUE(run.waitUntilDone());
        EXPECT_EQ(run.role(), RunningProgram::Role::Refused);
        EXPECT_EQ(run.refusal().reason, RunningProgram::Refusal::Reason::TooLarge);
        EXPECT_EQ(run.refusal().documents, c.documents.size());
        EXPECT_EQ(run.refusal().bytes, ProgramRequest::encode(c.documents).size());
        EXPECT_LT(holder.acceptOne(), 0);
    }
}

TEST(RunningProgram, AProgramRefusesInSoManyWordsWhatItDoesNotTakeAndServesOn)
{
    QTemporaryDir folder;
    RunningProgram program(testName(folder));
    ASSERT_EQ(program.claim({}), RunningProgram::Role::Serving);
    program.serve();
    QSignalSpy received(&program, &RunningProgram::documentsReceived);

    for (const Request &c : requestsNotTaken()) {
        SCOPED_TRACE(c.name);
        QByteArray answer;
        ASSERT_TRUE(answerTo(program.name(), c.bytes, &answer));
        EXPECT_EQ(answer, QByteArray(1, ProgramRequest::kNotTaken));
    }
    EXPECT_EQ(received.count(), 0);

    const QByteArray one = ProgramRequest::encode({QStringLiteral("/accounts/Savings.tvr")});
    QByteArray answer;
    ASSERT_TRUE(answerTo(program.name(), one, &answer));
    EXPECT_EQ(answer, QByteArray(1, ProgramRequest::kTaken));
    ASSERT_TRUE(received.count() == 1 || received.wait(60000));
    EXPECT_EQ(received.at(0).at(0).toStringList(), QStringList{QStringLiteral("/accounts/Savings.tvr")});
}

TEST(RunningProgram, ALaunchThatIsNotTakenSaysSoRatherThanTryingForEver)
{
    struct Case {
        const char *name;
        // What the holder of the name does with each connection, once the
        // request has come whole or in part.
        std::optional<char> answer;
        RunningProgram::Refusal::Reason reason;
        int connections;
    };
    const Case cases[] = {
        {"refused by the program", ProgramRequest::kNotTaken, RunningProgram::Refusal::Reason::NotTaken, 1},
        // As a program of the version before does with a request it does
        // not take.
        {"closed without an answer", std::nullopt, RunningProgram::Refusal::Reason::OtherVersion, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString name = testName(folder);
        auto holder = std::make_unique<NameHolder>(name, 5);
        ASSERT_TRUE(holder->holds());
        ClaimingRun run(name, {QStringLiteral("/accounts/Savings.tvr")}, [&] { holder.reset(); });
        int connections = 0;
        const QDeadlineTimer deadline(60000);
        while (!run.done() && !deadline.hasExpired()) {
            pollfd waiting{holder->socket(), POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0)
                continue;
            const int connection = holder->acceptOne();
            if (connection < 0)
                continue;
            ++connections;
            pollfd request{connection, POLLIN, 0};
            ::poll(&request, 1, 10000);
            if (c.answer) {
                EXPECT_EQ(::send(connection, &*c.answer, 1, MSG_NOSIGNAL), 1);
            }
            ::close(connection);
        }
        ASSERT_TRUE(run.done()) << "the launch did not settle its role within 60 s";
        EXPECT_EQ(run.role(), RunningProgram::Role::Refused);
        EXPECT_EQ(run.refusal().reason, c.reason);
        EXPECT_EQ(run.refusal().pid, qint64(::getpid()));
        EXPECT_EQ(connections, c.connections);
    }
}

// A request read as it comes, in pieces however small, decodes to what it
// decodes to whole; what is taken is Incomplete until its last byte, what
// is not taken stays not taken.
TEST(ProgramRequest, ARequestInPiecesDecodesAsItDoesWhole)
{
    // A name whose bytes are no UTF-8 goes over with the bytes kept apart.
    const QStringList several{QStringLiteral("/accounts/Savings.tvr"), QString(), QStringLiteral(""),
                              QStringLiteral("/comptes/\u00c9pargne \U0001F600.tvr"),
                              FilePath::fromNative("/comptes/k\xff" "e.tvr")};
    struct Case {
        Request request;
        ProgramRequest::Decoded whole;
        QStringList documents;
    };
    std::vector<Case> cases = {
        {{"no document", ProgramRequest::encode({})}, ProgramRequest::Decoded::Whole, {}},
        {{"a null, an empty, a path beyond the BMP and one that is no UTF-8", ProgramRequest::encode(several)},
         ProgramRequest::Decoded::Whole, several},
        {{"the most documents", ProgramRequest::encode(documentsNamed(kMostDocuments))},
         ProgramRequest::Decoded::Whole, documentsNamed(kMostDocuments)},
        {{"the most bytes", ProgramRequest::encode({QString(kLongestPath, QLatin1Char('x'))})},
         ProgramRequest::Decoded::Whole, {QString(kLongestPath, QLatin1Char('x'))}},
    };
    for (const Request &notTaken : requestsNotTaken())
        cases.push_back({notTaken, ProgramRequest::Decoded::NotTaken, {}});

    for (const Case &c : cases) {
        SCOPED_TRACE(c.request.name);
        const QByteArray &bytes = c.request.bytes;
        const bool taken = c.whole == ProgramRequest::Decoded::Whole;
        const Decoding whole = decodeInPieces(bytes, {bytes.size()});
        EXPECT_EQ(whole.decoded, c.whole);
        EXPECT_EQ(whole.documents, c.documents);
        // Cut in two at every byte for the small ones, at some thousand
        // places across the large ones; then in pieces of 1, 3 and 16
        // bytes, and pieces growing from a byte.
        std::vector<std::vector<qsizetype>> cuts = {{1}, {3}, {16}, {1, 2, 5, 7, 64, 4093}};
        const qsizetype step = std::max<qsizetype>(1, bytes.size() / 1000);
        for (qsizetype at = 1; at < bytes.size(); at += step)
            cuts.push_back({at, bytes.size()});
        for (const std::vector<qsizetype> &sizes : cuts) {
            const Decoding pieces = decodeInPieces(bytes, sizes);
            ASSERT_EQ(pieces.decoded, c.whole) << "first piece of " << sizes.front() << " bytes";
            ASSERT_EQ(pieces.documents, c.documents) << "first piece of " << sizes.front() << " bytes";
            if (taken) {
                ASSERT_TRUE(pieces.incompleteBefore) << "first piece of " << sizes.front() << " bytes";
            }
        }
    }

    // Past the end of a whole request or after a refusal, nothing more is taken.
    ProgramRequest::Decoder decoder;
    EXPECT_EQ(decoder.feed(ProgramRequest::encode({QStringLiteral("/a.tvr")})), ProgramRequest::Decoded::Whole);
    EXPECT_EQ(decoder.feed(ProgramRequest::encode({})), ProgramRequest::Decoded::NotTaken);
    EXPECT_EQ(decoder.feed(ProgramRequest::encode({})), ProgramRequest::Decoded::NotTaken);
    EXPECT_TRUE(decoder.documents().isEmpty());
}
