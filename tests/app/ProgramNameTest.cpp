// The name that makes one run of the user the program, and the program's
// handling of requests while it quits. The programs here run in this test's
// process: one serves from the test's event loop, the other claims from a
// thread of its own.
#include "app/ProgramName.h"
#include "app/RunningProgram.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <optional>
#include <memory>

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

// Another run claiming with these documents, on a thread of its own.
class ClaimingRun
{
public:
    ClaimingRun(const QString &name, const QStringList &documents)
        : m_thread(QThread::create([this, name, documents] {
              RunningProgram run(name);
              m_role = int(run.claim(documents));
              m_done = true;
          }))
    {
        m_thread->start();
    }
    ~ClaimingRun() { m_thread->wait(); }
    bool done() const { return m_done; }
    RunningProgram::Role role() const { return RunningProgram::Role(m_role.load()); }

private:
    std::atomic<bool> m_done{false};
    std::atomic<int> m_role{-1};
    std::unique_ptr<QThread> m_thread;
};

} // namespace

TEST(ProgramName, IsTheUsersAndItsCacheFoldersWhateverTheSpelling)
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
        // Relative cache folders are ignored.
        {QByteArray("cache"), QByteArray("/home/someone"), QStringLiteral("/home/someone/.cache/tallivor")},
        {QByteArray(""), QByteArray("/home/someone"), QStringLiteral("/home/someone/.cache/tallivor")},
        {std::nullopt, QByteArray("/home/someone"), QStringLiteral("/home/someone/.cache/tallivor")},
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

    // A link to the cache folder names the same program, before its
    // folder exists and after; nothing is made there.
    QTemporaryDir root;
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("cache"))));
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("cache")), root.filePath(QStringLiteral("alias"))));
    const QString real = ProgramName::folderIn(root.filePath(QStringLiteral("cache")));
    EXPECT_EQ(ProgramName::folderIn(root.filePath(QStringLiteral("alias"))), real);
    EXPECT_EQ(ProgramName::folderIn(root.filePath(QStringLiteral("alias/../alias/"))), real);
    EXPECT_FALSE(QFileInfo::exists(real));
    ASSERT_TRUE(QDir().mkpath(real));
    EXPECT_EQ(ProgramName::folderIn(root.filePath(QStringLiteral("alias"))), real);
}

// What the single program relies on in Qt 6.4: QLocalServer binds the name
// in the abstract namespace at the address that ProgramName gives, once,
// leaving no file anywhere, and both ends tell who holds the other.
TEST(ProgramName, QLocalServerHoldsTheNameAtItsAddressAlone)
{
    QTemporaryDir work;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(work.path());
    const QString name = testName(work);

    QLocalServer server;
    server.setSocketOptions(QLocalServer::AbstractNamespaceOption);
    ASSERT_TRUE(server.listen(name)) << server.errorString().toStdString();
    QLocalServer second;
    second.setSocketOptions(QLocalServer::AbstractNamespaceOption);
    EXPECT_FALSE(second.listen(name));
    EXPECT_EQ(second.serverError(), QAbstractSocket::AddressInUseError);
    const std::optional<ProgramName::Address> address = ProgramName::addressOf(name);
    ASSERT_TRUE(address.has_value());
    const int binding = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_NE(::bind(binding, reinterpret_cast<const sockaddr *>(&address->address), address->length), 0);
    ::close(binding);

    const int client = ProgramName::connectTo(name, 1000);
    ASSERT_GE(client, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, 30000));
    QLocalSocket *accepted = server.nextPendingConnection();
    for (const qintptr end : {qintptr(client), accepted->socketDescriptor()}) {
        const std::optional<ProgramName::Peer> peer = ProgramName::peerOf(end);
        ASSERT_TRUE(peer.has_value());
        EXPECT_EQ(peer->uid, ::geteuid());
        EXPECT_EQ(peer->pid, qint64(::getpid()));
    }
    EXPECT_FALSE(ProgramName::peerOf(-1).has_value());
    ::close(client);

    EXPECT_EQ(QDir(work.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    EXPECT_FALSE(QFile::exists(QDir::tempPath() + QLatin1Char('/') + name));
    server.close();
    EXPECT_LT(ProgramName::connectTo(name, 1000), 0);
    QDir::setCurrent(previous);
}

TEST(RunningProgram, AQuittingProgramLeavesRequestsUnansweredAndTakesThemIfTheQuitIsCancelled)
{
    QTemporaryDir folder;
    RunningProgram program(testName(folder));
    ASSERT_EQ(program.claim({}), RunningProgram::Role::Serving);
    QSignalSpy received(&program, &RunningProgram::documentsReceived);
    program.holdRequests(true);

    const QStringList documents{QStringLiteral("/accounts/Savings.tvr")};
    ClaimingRun run(program.name(), documents);
    // Taken in, neither answered nor opened, for as long as the quit lasts.
    QTest::qWait(1000);
    EXPECT_FALSE(run.done());
    EXPECT_EQ(received.count(), 0);

    program.holdRequests(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.done(); }, 30000));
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
    QSignalSpy received(program.get(), &RunningProgram::documentsReceived);
    program->holdRequests(true);
    ClaimingRun run(name, {QStringLiteral("/accounts/Savings.tvr")});
    QTest::qWait(1000);
    EXPECT_FALSE(run.done());

    program.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.done(); }, 30000));
    EXPECT_EQ(run.role(), RunningProgram::Role::Serving);
    EXPECT_EQ(received.count(), 0);
}
