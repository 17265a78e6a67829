// One program per user session: a second run hands its documents to the
// running one and ends. Each test runs real programs in a runtime folder of
// its own, so that tests running side by side never meet.
#include "ProgramProcess.h"
#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QByteArray dataFile(const char *caseName, const char *file)
{
    return ScopedEnvironment::readFile(QStringLiteral(TALLIVOR_TEST_DATA "/%1/%2")
                                           .arg(QString::fromLatin1(caseName), QString::fromLatin1(file)));
}

// The socket through which the programs of these folders meet.
QString socketPath(const ProgramFolders &folders)
{
    return folders.runtimeFolder() + QStringLiteral("/tallivor-%1.socket").arg(::getuid());
}

// Preferences of a first run with the alert sound "Basso" and auto-save on,
// beside the program.
void writePreferences(const ProgramFolders &folders)
{
    QByteArray preferences = dataFile("first-run", "expected");
    preferences.replace("---\t // Sonorisation: 6\n", "Basso\t // Sonorisation: 6\n");
    preferences.replace("0\t // Automatique backup: OFF\n", "1\t // Automatique backup: ON\n");
    ASSERT_TRUE(preferences.contains("Basso") && preferences.contains("backup: ON"));
    ASSERT_TRUE(ScopedEnvironment::writeFile(folders.workPreferences(), preferences));
}

// Starts a program that serves later runs.
::testing::AssertionResult startServing(ProgramProcess &program, const ProgramFolders &folders)
{
    if (auto started = program.start(); !started)
        return started;
    return program.waitFor(
        [&] {
            QLocalSocket probe;
            probe.connectToServer(socketPath(folders));
            return probe.waitForConnected(100);
        },
        QStringLiteral("waiting for it to serve"));
}

// Waits until the program's sound log holds one alert and nothing else.
::testing::AssertionResult soundsOneAlert(ProgramProcess &program, const QString &log)
{
    auto result = program.waitFor([&] { return ScopedEnvironment::readFile(log) == "sound Basso\n"; },
                                  QStringLiteral("waiting for one alert"));
    if (!result)
        result << "\nsound log: " << ScopedEnvironment::readFile(log).toStdString();
    return result;
}

// A program of these folders, logging its sounds there, on 16 March 2025.
void prepare(ProgramProcess &program, const ProgramFolders &folders, const QString &log)
{
    folders.apply(program);
    program.environment().insert(QStringLiteral("TALLIVOR_SOUND_LOG"), log);
    program.environment().insert(QStringLiteral("TALLIVOR_TODAY"), QStringLiteral("2025-03-16"));
}

} // namespace

TEST(SingleProgram, ASecondRunHandsItsDocumentsToTheRunningProgramAndEnds)
{
    ProgramFolders folders;
    writePreferences(folders);
    // The second run starts in another folder, on a document named
    // relatively to it: the running program must find it all the same.
    const QString elsewhere = folders.root() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString document = elsewhere + QStringLiteral("/Account.tvr");
    ASSERT_TRUE(ScopedEnvironment::writeFile(document, dataFile("hand-over", "Account.tvr")));

    const QString log = folders.root() + QStringLiteral("/first.log");
    ProgramProcess first;
    prepare(first, folders, log);
    ASSERT_TRUE(startServing(first, folders));

    ProgramProcess second;
    prepare(second, folders, folders.root() + QStringLiteral("/second.log"));
    second.setFolders(folders.root(), folders.configFolder(), folders.runtimeFolder(), elsewhere);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(second.runToExit({QStringLiteral("Account.tvr"), QStringLiteral("missing.tvr")}));
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(QFile::exists(folders.root() + QStringLiteral("/second.log")));

    // The first program opens both, in order: the account, then the missing
    // one, whose alert sounds.
    EXPECT_TRUE(soundsOneAlert(first, log));
    // The account caught up March's monthly operation when it was read;
    // quitting saves it (auto-save is on).
    ASSERT_TRUE(first.terminate());
    const QByteArray saved = ScopedEnvironment::readFile(document);
    EXPECT_TRUE(saved.contains("\t01/03/2025\tAuto Transf.\tRent\t")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("202503\t")) << saved.toStdString();
    // It no longer serves once it has quit.
    EXPECT_FALSE(QFile::exists(socketPath(folders)));
}

TEST(SingleProgram, ProgramsOfAnotherRuntimeFolderNeverMeet)
{
    ProgramFolders firstFolders;
    ProgramFolders secondFolders;
    writePreferences(secondFolders);
    ProgramProcess first;
    prepare(first, firstFolders, firstFolders.root() + QStringLiteral("/sounds.log"));
    ASSERT_TRUE(startServing(first, firstFolders));

    const QString log = secondFolders.root() + QStringLiteral("/sounds.log");
    ProgramProcess second;
    prepare(second, secondFolders, log);
    ASSERT_TRUE(second.start({QStringLiteral("missing.tvr")}));
    EXPECT_TRUE(soundsOneAlert(second, log));
    ASSERT_TRUE(second.terminate());
    ASSERT_TRUE(first.terminate());
    EXPECT_FALSE(QFile::exists(firstFolders.root() + QStringLiteral("/sounds.log")));
}

TEST(SingleProgram, ASocketLeftByACrashedProgramNeverBlocksAStart)
{
    ProgramFolders folders;
    writePreferences(folders);
    // A socket file that nothing listens on any more, as a crash leaves it.
    {
        const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(stale, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(socketPath(folders));
        ASSERT_LT(size_t(path.size()), sizeof(address.sun_path));
        std::copy(path.cbegin(), path.cend(), address.sun_path);
        ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
        ::close(stale);
        ASSERT_TRUE(QFile::exists(socketPath(folders)));
    }

    const QString log = folders.root() + QStringLiteral("/sounds.log");
    ProgramProcess first;
    prepare(first, folders, log);
    ASSERT_TRUE(startServing(first, folders));
    // And it serves the next run.
    ProgramProcess second;
    prepare(second, folders, folders.root() + QStringLiteral("/second.log"));
    ASSERT_TRUE(second.runToExit({folders.root() + QStringLiteral("/missing.tvr")}));
    EXPECT_TRUE(soundsOneAlert(first, log));
    ASSERT_TRUE(first.terminate());
}

TEST(SingleProgram, AProgramThatDoesNotAnswerWithinASecondIsLeftAlone)
{
    ProgramFolders folders;
    writePreferences(folders);
    // Something listens on the socket but never answers.
    QLocalServer silent;
    ASSERT_TRUE(silent.listen(socketPath(folders)));

    const QString log = folders.root() + QStringLiteral("/sounds.log");
    ProgramProcess program;
    prepare(program, folders, log);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(program.start({folders.root() + QStringLiteral("/missing.tvr")}));
    EXPECT_TRUE(soundsOneAlert(program, log));
    EXPECT_GE(clock.elapsed(), 1000);
    EXPECT_TRUE(program.staysUp(200));
    ASSERT_TRUE(program.terminate());
}
