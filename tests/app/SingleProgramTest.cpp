// One program per user session: a second run hands its documents to the
// running one and ends, however busy, stopped or many the runs are; only a
// dead program's place is taken. Each test runs real programs in a runtime
// folder of its own, so that tests running side by side never meet. No test
// here bounds how fast a program answers: the timeouts are for hangs.
#include "ProgramProcess.h"
#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <memory>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QByteArray dataFile(const char *caseName, const char *file)
{
    return ScopedEnvironment::readFile(QStringLiteral(TALLIVOR_TEST_DATA "/%1/%2")
                                           .arg(QString::fromLatin1(caseName), QString::fromLatin1(file)));
}

// The socket through which the programs of these folders meet, and the lock
// that says which of them serves it.
QString socketPath(const ProgramFolders &folders)
{
    return folders.runtimeFolder() + QStringLiteral("/tallivor-%1.socket").arg(::getuid());
}

QString lockPath(const ProgramFolders &folders)
{
    return folders.runtimeFolder() + QStringLiteral("/tallivor-%1.lock").arg(::getuid());
}

// What a run prints when the running program keeps it waiting.
constexpr char kWaitingLine[] = "waiting for the running Tallivor";

// Preferences of a first run with the alert sound "Basso" and auto-save on,
// beside the program; with a start-up music when one is named (it need not
// exist: the sound log has it all the same).
void writePreferences(const ProgramFolders &folders, const QByteArray &music = {})
{
    QByteArray preferences = dataFile("first-run", "expected");
    preferences.replace("---\t // Sonorisation: 6\n", "Basso\t // Sonorisation: 6\n");
    preferences.replace("0\t // Automatique backup: OFF\n", "1\t // Automatique backup: ON\n");
    if (!music.isEmpty())
        preferences.replace("---\t // Sonorisation: 7\n", music + "\t // Sonorisation: 7\n");
    ASSERT_TRUE(preferences.contains("Basso") && preferences.contains("backup: ON"));
    ASSERT_TRUE(music.isEmpty() || preferences.contains(music));
    ASSERT_TRUE(ScopedEnvironment::writeFile(folders.workPreferences(), preferences));
}

// Waits until the started program serves later runs from its event loop:
// it drops a stranger's bytes at once.
::testing::AssertionResult waitUntilServing(ProgramProcess &program, const ProgramFolders &folders)
{
    return program.waitFor(
        [&] {
            QLocalSocket probe;
            probe.connectToServer(socketPath(folders));
            if (!probe.waitForConnected(100))
                return false;
            probe.write("not a request, only a probe");
            return probe.waitForDisconnected(1000);
        },
        QStringLiteral("waiting for it to serve"));
}

// Starts a program that serves later runs.
::testing::AssertionResult startServing(ProgramProcess &program, const ProgramFolders &folders,
                                        const QStringList &arguments = {})
{
    if (auto started = program.start(arguments); !started)
        return started;
    return waitUntilServing(program, folders);
}

// A copy of the account whose March operation is caught up when it is read.
QString writeAccount(const ProgramFolders &folders, const QString &name)
{
    const QString path = folders.root() + QLatin1Char('/') + name;
    EXPECT_TRUE(ScopedEnvironment::writeFile(path, dataFile("hand-over", "Account.tvr")));
    return path;
}

// Whether the account was saved by a program that had it open: reading it
// caught up March's operation, and quitting saved it (auto-save is on).
::testing::AssertionResult savedCaughtUp(const QString &path)
{
    const QByteArray saved = ScopedEnvironment::readFile(path);
    if (saved.count("\t01/03/2025\tAuto Transf.\tRent\t") == 1 && saved.contains("202503\t"))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path.toStdString() << " holds:\n" << saved.toStdString();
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
    ASSERT_TRUE(second.runToExit({QStringLiteral("Account.tvr"), QStringLiteral("missing.tvr")}));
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
    // It no longer serves once it has quit, and leaves its place free.
    EXPECT_FALSE(QFile::exists(socketPath(folders)));
    EXPECT_FALSE(QFile::exists(lockPath(folders)));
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

TEST(SingleProgram, TwentyLaunchesAtOneInstantOnOneDocumentLeaveOneProgram)
{
    // Each program that starts up plays the start-up music: the shared sound
    // log counts them.
    ProgramFolders folders;
    const QByteArray music = QFile::encodeName(folders.root() + QStringLiteral("/intro.mp3"));
    writePreferences(folders, music);
    const QString account = writeAccount(folders, QStringLiteral("Account.tvr"));
    const QString log = folders.root() + QStringLiteral("/sounds.log");

    std::vector<std::unique_ptr<ProgramProcess>> launches;
    {
        StartGate gate;
        for (int i = 0; i < 20; ++i) {
            launches.push_back(std::make_unique<ProgramProcess>());
            prepare(*launches.back(), folders, log);
            ASSERT_TRUE(launches.back()->launchBehind(gate, {account}));
        }
        gate.open();
    }
    const auto stillRunning = [&] {
        return std::count_if(launches.cbegin(), launches.cend(), [](const auto &p) { return p->isRunning(); });
    };
    (void)QTest::qWaitFor([&] { return stillRunning() <= 1; }, 120000);

    // The nineteen others handed the document over and ended normally.
    ProgramProcess *program = nullptr;
    for (const auto &launch : launches) {
        if (launch->isRunning()) {
            EXPECT_EQ(program, nullptr) << "two programs run";
            program = launch.get();
        } else {
            EXPECT_TRUE(launch->waitForEnd(0));
        }
    }
    ASSERT_NE(program, nullptr) << "no program runs";
    EXPECT_EQ(ScopedEnvironment::readFile(log).toStdString(), "music " + music.toStdString() + "\n");

    // The one program has the document open, and saves it once at quitting.
    EXPECT_TRUE(waitUntilServing(*program, folders));
    ASSERT_TRUE(program->terminate());
    EXPECT_TRUE(savedCaughtUp(account));
}

TEST(SingleProgram, AStoppedProgramKeepsItsPlaceAndTakesWhatCameMeanwhileOnceItGoesOn)
{
    ProgramFolders folders;
    writePreferences(folders);
    const QString account = writeAccount(folders, QStringLiteral("Account.tvr"));
    const QString savings = writeAccount(folders, QStringLiteral("Savings.tvr"));
    const QString log = folders.root() + QStringLiteral("/first.log");
    ProgramProcess first;
    prepare(first, folders, log);
    ASSERT_TRUE(startServing(first, folders, {account}));

    // Stopped for at least 4 s, as by a long printout, while two runs come:
    // both wait for it rather than start in its place.
    ASSERT_TRUE(first.sendSignal(SIGSTOP));
    const QDeadlineTimer stopEnds(4000);
    const QString secondLog = folders.root() + QStringLiteral("/second.log");
    ProgramProcess second;
    prepare(second, folders, secondLog);
    ASSERT_TRUE(second.start({savings}));
    ProgramProcess third;
    prepare(third, folders, folders.root() + QStringLiteral("/third.log"));
    ASSERT_TRUE(third.start());
    for (ProgramProcess *waiting : {&second, &third}) {
        EXPECT_TRUE(waiting->waitFor([&] { return waiting->standardError().contains(kWaitingLine); },
                                     QStringLiteral("waiting for it to say that it waits"), 60000));
    }
    QTest::qWait(int(std::max<qint64>(0, stopEnds.remainingTime())));

    // One of them is asked to end meanwhile: it does not hang on.
    ASSERT_TRUE(third.terminate(1));
    EXPECT_TRUE(third.standardError().contains("asked to end")) << third.standardError().toStdString();

    ASSERT_TRUE(first.sendSignal(SIGCONT));
    ASSERT_TRUE(second.waitForEnd(0));
    EXPECT_FALSE(QFile::exists(secondLog));
    EXPECT_TRUE(first.staysUp(0));
    ASSERT_TRUE(first.terminate());
    EXPECT_TRUE(savedCaughtUp(account));
    EXPECT_TRUE(savedCaughtUp(savings));
    EXPECT_FALSE(QFile::exists(log)) << ScopedEnvironment::readFile(log).toStdString();
}

TEST(SingleProgram, AKilledProgramsPlaceIsTakenByTheNextLaunchWhichServesTheOneAfter)
{
    ProgramFolders folders;
    writePreferences(folders);
    ProgramProcess killed;
    prepare(killed, folders, folders.root() + QStringLiteral("/killed.log"));
    ASSERT_TRUE(startServing(killed, folders));
    ASSERT_TRUE(killed.kill());
    // It left its socket and its lock behind.
    ASSERT_TRUE(QFile::exists(socketPath(folders)));
    ASSERT_TRUE(QFile::exists(lockPath(folders)));

    const QString log = folders.root() + QStringLiteral("/next.log");
    ProgramProcess next;
    prepare(next, folders, log);
    ASSERT_TRUE(startServing(next, folders));
    ProgramProcess after;
    prepare(after, folders, folders.root() + QStringLiteral("/after.log"));
    ASSERT_TRUE(after.runToExit({folders.root() + QStringLiteral("/missing.tvr")}));
    EXPECT_TRUE(soundsOneAlert(next, log));
    for (ProgramProcess *program : {&next, &after})
        EXPECT_FALSE(program->standardError().contains(kWaitingLine)) << program->standardError().toStdString();
    ASSERT_TRUE(next.terminate());
}

TEST(SingleProgram, AProgramKilledWhileALaunchWaitsForItLeavesItsPlaceToThatLaunch)
{
    ProgramFolders folders;
    writePreferences(folders);
    ProgramProcess killed;
    prepare(killed, folders, folders.root() + QStringLiteral("/killed.log"));
    ASSERT_TRUE(startServing(killed, folders));
    ASSERT_TRUE(killed.sendSignal(SIGSTOP));

    const QString log = folders.root() + QStringLiteral("/waiting.log");
    ProgramProcess waiting;
    prepare(waiting, folders, log);
    ASSERT_TRUE(waiting.start({folders.root() + QStringLiteral("/missing.tvr")}));
    ASSERT_TRUE(waiting.waitFor([&] { return waiting.standardError().contains(kWaitingLine); },
                                QStringLiteral("waiting for it to say that it waits"), 60000));
    ASSERT_TRUE(killed.kill());

    // It opens its document itself and serves from then on.
    EXPECT_TRUE(soundsOneAlert(waiting, log));
    EXPECT_TRUE(waitUntilServing(waiting, folders));
    EXPECT_FALSE(QFile::exists(folders.root() + QStringLiteral("/killed.log")));
    ASSERT_TRUE(waiting.terminate());
}

TEST(SingleProgram, AProgramThatCannotServeGivesItsPlaceUpAndRunsAloneSayingSo)
{
    // A socket's path may hold about a hundred bytes; the lock's may be longer.
    ProgramFolders folders;
    writePreferences(folders);
    const QString runtime = folders.root() + QLatin1Char('/') + QString(110, QLatin1Char('r'));
    ASSERT_TRUE(QDir().mkpath(runtime));
    ASSERT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    const QString log = folders.root() + QStringLiteral("/sounds.log");
    ProgramProcess program;
    prepare(program, folders, log);
    program.setFolders(folders.root(), folders.configFolder(), runtime, folders.workFolder());
    ASSERT_TRUE(program.start({folders.root() + QStringLiteral("/missing.tvr")}));
    EXPECT_TRUE(soundsOneAlert(program, log));
    EXPECT_TRUE(program.standardError().contains("runs alone")) << program.standardError().toStdString();
    EXPECT_EQ(QDir(runtime).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    ASSERT_TRUE(program.terminate());
}
