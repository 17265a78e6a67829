// What the program and a launch get from whoever starts them: standard
// descriptors left closed, a standard error that no one reads, the signal
// of a terminal that closes. None of them may end a run that should go on,
// nor keep a quit from saving. Each test runs real programs in folders of
// its own.
#include "SingleProgramSupport.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QList>

#include <csignal>
#include <vector>

using namespace single;

namespace {

// Whether each of these descriptors of the process is open on /dev/null.
::testing::AssertionResult openOnNull(qint64 pid, const QList<int> &descriptors)
{
    for (const int descriptor : descriptors) {
        const QString target = QFile::symLinkTarget(QStringLiteral("/proc/%1/fd/%2").arg(pid).arg(descriptor));
        if (target != QLatin1String("/dev/null"))
            return ::testing::AssertionFailure() << "descriptor " << descriptor << " is "
                                                 << (target.isEmpty() ? "closed" : target.toStdString());
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(ProgramStart, AProgramStartedWithStandardDescriptorsClosedServesAndSavesAsAnyOther)
{
    // Closed, descriptor 2 would be taken by the socket that reports
    // signals, and the program's first line on standard error (the
    // offscreen platform writes some as windows show) would quit it.
    const QList<int> cases[] = {{2}, {0, 2}, {0, 1, 2}};
    for (const QList<int> &closed : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<int>(closed.begin(), closed.end())));
        ProgramFolders folders;
        writePreferences(folders);
        const QString account = writeAccount(folders, QStringLiteral("Account.tvr"));
        const QString savings = writeAccount(folders, QStringLiteral("Savings.tvr"));
        ProgramProcess program;
        prepare(program, folders, folders.root() + QStringLiteral("/program.log"));
        program.closeAtStart(closed);
        ASSERT_TRUE(startServing(program, folders, {account}));
        EXPECT_TRUE(openOnNull(program.processId(), closed));

        ProgramProcess launch;
        prepare(launch, folders, folders.root() + QStringLiteral("/launch.log"));
        launch.closeAtStart(closed);
        ASSERT_TRUE(launch.runToExit({savings}));
        expectQuitSavingEach(program, {account, savings});
    }
}

TEST(ProgramStart, AWaitingLaunchWhoseStandardErrorIsClosedOrUnreadWaitsOnAndEndsAsAsked)
{
    ProgramFolders folders;
    writePreferences(folders);
    const QString account = writeAccount(folders, QStringLiteral("Account.tvr"));
    const QString savings = writeAccount(folders, QStringLiteral("Savings.tvr"));
    ProgramProcess program;
    prepare(program, folders, folders.root() + QStringLiteral("/program.log"));
    ASSERT_TRUE(startServing(program, folders, {account}));

    // Closed at start: its lines (the waiting line after 3 s) go to
    // /dev/null, not into the socket that reports signals, and it hands
    // its document over once the program goes on.
    {
        ASSERT_TRUE(program.sendSignal(SIGSTOP));
        const QString log = folders.root() + QStringLiteral("/closed.log");
        ProgramProcess launch;
        prepare(launch, folders, log);
        launch.closeAtStart({2});
        ASSERT_TRUE(launch.start({savings}));
        EXPECT_TRUE(openOnNull(launch.processId(), {2}));
        EXPECT_TRUE(launch.staysUp(4500));
        ASSERT_TRUE(program.sendSignal(SIGCONT));
        ASSERT_TRUE(launch.waitForEnd(0));
        EXPECT_FALSE(QFile::exists(log));
    }

    // Read by no one (a pipe whose reader has gone): its writes fail, and
    // SIGTERM ends it with its status rather than SIGPIPE.
    {
        ASSERT_TRUE(program.sendSignal(SIGSTOP));
        ProgramProcess launch;
        prepare(launch, folders, folders.root() + QStringLiteral("/unread.log"));
        ASSERT_TRUE(launch.start());
        launch.stopReadingStandardError();
        EXPECT_TRUE(launch.staysUp(4500));
        EXPECT_TRUE(launch.terminate(1));
        ASSERT_TRUE(program.sendSignal(SIGCONT));
    }
    expectQuitSavingEach(program, {account, savings});
}

TEST(ProgramStart, SighupQuitsAsSigtermDoesSavingOrAsking)
{
    struct Case {
        const char *name;
        bool autoSave;
    };
    for (const Case c : {Case{"auto-save on", true}, Case{"auto-save off", false}}) {
        SCOPED_TRACE(c.name);
        ProgramFolders folders;
        writePreferences(folders, c.autoSave);
        const QString account = writeAccount(folders, QStringLiteral("Account.tvr"));
        const QString log = folders.root() + QStringLiteral("/program.log");
        ProgramProcess program;
        prepare(program, folders, log);
        ASSERT_TRUE(startServing(program, folders, {account}));
        ASSERT_TRUE(program.sendSignal(SIGHUP));
        if (c.autoSave) {
            ASSERT_TRUE(program.waitForEnd(0));
            EXPECT_TRUE(savedCaughtUp(account));
            continue;
        }
        // The account, caught up as it was read, is modified: the question
        // sounds the alert as it opens, and waits for an answer.
        ASSERT_TRUE(program.waitFor([&] { return ScopedEnvironment::readFile(log).startsWith("sound Basso\n"); },
                                    QStringLiteral("waiting for it to ask whether to save")));
        EXPECT_TRUE(program.staysUp(0));
        ASSERT_TRUE(program.kill());
        EXPECT_TRUE(untouched(account));
    }
}
