// A launch that cannot meet the program of its user opens nothing, says why
// on standard error and in an alert, and ends once asked to: never does it
// hand its documents to another user, nor wait for ever on something that
// will not take them. Each test runs real programs in folders of its own.
#include "SingleProgramSupport.h"

#include "support/ScopedEnvironment.h"
#include "launch/ProgramName.h"
#include "support/ForkedChild.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

using namespace single;

namespace {

// A connected socket of the process to that address, without waiting, or
// -1 (EAGAIN: the queue is full). System calls only: safe in a forked child.
int connectWithoutWaiting(const ProgramName::Address &address)
{
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket >= 0 && ::connect(socket, reinterpret_cast<const sockaddr *>(&address.address), address.length) == 0)
        return socket;
    const int error = errno;
    if (socket >= 0)
        ::close(socket);
    errno = error;
    return -1;
}

} // namespace

TEST(SingleProgram, ANameHeldByAnotherUserIsRefusedAtOnceAndSentNothingEvenWithItsQueueFull)
{
    struct Case {
        const char *name;
        bool queueFull;
    };
    for (const Case c : {Case{"taking connections", false}, Case{"its queue filled by its own connections", true}}) {
        SCOPED_TRACE(c.name);
        ProgramFolders folders;
        writePreferences(folders);
        const std::optional<ProgramName::Address> address = ProgramName::addressOf(folders.programName());
        ASSERT_TRUE(address.has_value());
        // A process of user 65534 holds the name and tells what it receives.
        ForkedChild holder([address, c] {
            if (!becomeOtherUser())
                return 2;
            const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (::bind(socket, reinterpret_cast<const sockaddr *>(&address->address), address->length) != 0
                || ::listen(socket, c.queueFull ? 0 : 5) != 0)
                return 3;
            if (c.queueFull) {
                int queued = 0;
                while (connectWithoutWaiting(*address) >= 0)
                    ++queued;
                if (errno != EAGAIN || queued == 0)
                    return 4;
                ForkedChild::report("ready\n");
                ::pause();
                return 0;
            }
            ForkedChild::report("ready\n");
            const int connection = ::accept(socket, nullptr, nullptr);
            char buffer[256];
            long total = 0;
            for (ssize_t read; (read = ::read(connection, buffer, sizeof buffer)) > 0;)
                total += read;
            char line[64];
            std::snprintf(line, sizeof line, "received %ld bytes\n", total);
            ForkedChild::report(line);
            return 0;
        });
        ASSERT_TRUE(holder.started());
        SINGLE_EXPECT_OTHER_USER_READY(holder, "ready");

        const QString log = folders.root() + QStringLiteral("/launch.log");
        const QString account = writeAccount(folders, QStringLiteral("Account.tvr"));
        ProgramProcess launch;
        prepare(launch, folders, log);
        ASSERT_TRUE(launch.start({account}));
        expectRefusal(launch, log, account, "another user (user id 65534)");
        if (!c.queueFull) {
            ASSERT_TRUE(holder.waitForReport("bytes", 60000)) << holder.report().toStdString();
            EXPECT_TRUE(holder.report().contains("received 0 bytes")) << holder.report().toStdString();
            EXPECT_TRUE(holder.finish(60000));
        }
    }
}

TEST(SingleProgram, ANameThatTakesNoConnectionFromAnUnknownHolderIsRefusedAfterTenSeconds)
{
    QString why;
    const bool netlinkCanBeRefused = ProgramProcess::canRefuseSocketBinding(&why);
    struct Case {
        const char *name;
        bool fullQueue;
        const char *saying;
    };
    const Case cases[] = {
        {"a socket bound to the name that never listens", false, "does not answer"},
        // Only this user's program is waited for as long as it lives.
        {"a full queue whose owner the kernel does not tell", true, "the system does not tell who holds it"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const bool fullQueue = c.fullQueue;
        if (fullQueue && !netlinkCanBeRefused) {
            std::printf("Not checked here (the kernel's list of sockets cannot be withheld: %s): %s\n",
                        qPrintable(why), c.name);
            continue;
        }
        ProgramFolders folders;
        writePreferences(folders);
        ProgramProcess program;
        std::vector<int> held;
        const auto release = [&] {
            for (const int socket : held)
                ::close(socket);
            held.clear();
            if (program.isRunning()) {
                EXPECT_TRUE(program.sendSignal(SIGCONT));
            }
        };
        if (fullQueue) {
            // This user's program, stopped, with a queue that connections
            // it cannot take have filled.
            prepare(program, folders, folders.root() + QStringLiteral("/program.log"));
            ASSERT_TRUE(startServing(program, folders));
            ASSERT_TRUE(program.sendSignal(SIGSTOP));
            for (int socket; held.size() < 200 && (socket = ProgramName::connectTo(folders.programName(), 0)) >= 0;)
                held.push_back(socket);
        } else {
            const std::optional<ProgramName::Address> address = ProgramName::addressOf(folders.programName());
            ASSERT_TRUE(address.has_value());
            held.push_back(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
            ASSERT_EQ(::bind(held.back(), reinterpret_cast<const sockaddr *>(&address->address), address->length),
                      0);
        }

        const QString log = folders.root() + QStringLiteral("/launch.log");
        const QString account = writeAccount(folders, QStringLiteral("Account.tvr"));
        ProgramProcess launch;
        prepare(launch, folders, log);
        if (fullQueue)
            launch.refuseNetlink();
        if (!launch.start({account})) {
            release();
            FAIL() << "the launch did not start";
        }
        // It keeps trying for ten seconds before it gives up.
        EXPECT_TRUE(launch.staysUp(9000));
        EXPECT_FALSE(launch.standardError().contains(c.saying));
        EXPECT_FALSE(QFile::exists(log));
        expectRefusal(launch, log, account, c.saying);
        release();
        if (fullQueue) {
            ASSERT_TRUE(program.terminate());
        }
    }
}

TEST(SingleProgram, ARunThatCannotListenOpensNothingAndSaysWhy)
{
    QString why;
    if (!ProgramProcess::canRefuseSocketBinding(&why))
        GTEST_SKIP() << "no run can be kept from listening here: " << why.toStdString();
    ProgramFolders folders;
    writePreferences(folders);
    const QString log = folders.root() + QStringLiteral("/launch.log");
    const QString account = writeAccount(folders, QStringLiteral("Account.tvr"));
    ProgramProcess launch;
    prepare(launch, folders, log);
    launch.refuseSocketBinding();
    ASSERT_TRUE(launch.start({account}));
    expectRefusal(launch, log, account, "cannot listen on", QFile::encodeName(folders.programName()));
}

TEST(SingleProgram, ALaunchTheProgramDoesNotTakeSaysSoInsteadOfTryingForEver)
{
    ProgramFolders folders;
    writePreferences(folders);
    const std::optional<ProgramName::Address> address = ProgramName::addressOf(folders.programName());
    ASSERT_TRUE(address.has_value());

    // More documents than a program takes from one launch: said before the
    // launch connects, and the program never hears of them.
    {
        const QString programLog = folders.root() + QStringLiteral("/program.log");
        ProgramProcess program;
        prepare(program, folders, programLog);
        ASSERT_TRUE(startServing(program, folders));
        QStringList many;
        for (int i = 0; i <= 4096; ++i)
            many << folders.root() + QStringLiteral("/missing %1.tvr").arg(i);
        const QString log = folders.root() + QStringLiteral("/many.log");
        const QString account = writeAccount(folders, QStringLiteral("Account.tvr"));
        ProgramProcess launch;
        prepare(launch, folders, log);
        ASSERT_TRUE(launch.start(many << account));
        expectRefusal(launch, log, account, "this launch names 4098 documents",
                      "more than the running Tallivor takes from one launch (4096 documents, 1048576 bytes)");
        ASSERT_TRUE(program.terminate());
        EXPECT_FALSE(QFile::exists(programLog)) << ScopedEnvironment::readFile(programLog).toStdString();
    }

    // A program of the version before closes a request it does not take
    // (without a word) each time it comes: after the third time, the launch
    // knows that it meets another version.
    ForkedChild versionBefore([address] {
        const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::bind(socket, reinterpret_cast<const sockaddr *>(&address->address), address->length) != 0
            || ::listen(socket, 5) != 0)
            return 3;
        ForkedChild::report("ready\n");
        for (;;) {
            const int connection = ::accept(socket, nullptr, nullptr);
            char buffer[256];
            (void)::read(connection, buffer, sizeof buffer);
            ::close(connection);
            ForkedChild::report("dropped\n");
        }
    });
    ASSERT_TRUE(versionBefore.started());
    ASSERT_TRUE(versionBefore.waitForReport("ready", 60000)) << versionBefore.report().toStdString();
    const QString log = folders.root() + QStringLiteral("/launch.log");
    const QString account = writeAccount(folders, QStringLiteral("Savings.tvr"));
    ProgramProcess launch;
    prepare(launch, folders, log);
    ASSERT_TRUE(launch.start({account}));
    expectRefusal(launch, log, account, "another version of Tallivor runs and must be quit first");
    versionBefore.kill();
    ASSERT_TRUE(versionBefore.finish(60000));
    EXPECT_EQ(versionBefore.report().count("dropped"), 3) << versionBefore.report().toStdString();
}
