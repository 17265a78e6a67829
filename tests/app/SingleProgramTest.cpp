// One program per user: a second run hands its documents to the running one
// and ends, however busy, stopped, quitting or many the runs are, and
// whatever becomes of the folders; a run that cannot meet the program
// refuses, says why, and opens nothing. Each test runs real programs in
// folders of its own (home, cache, runtime), so that tests running side by
// side never meet. No test here bounds how fast a program answers: the
// timeouts are for hangs.
#include "ProgramProcess.h"
#include "ScopedEnvironment.h"
#include "app/ProgramName.h"
#include "support/ForkedChild.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QByteArray dataFile(const char *caseName, const char *file)
{
    return ScopedEnvironment::readFile(QStringLiteral(TALLIVOR_TEST_DATA "/%1/%2")
                                           .arg(QString::fromLatin1(caseName), QString::fromLatin1(file)));
}

// What a run prints when the running program keeps it waiting.
constexpr char kWaitingLine[] = "waiting for the running Tallivor";

// Preferences with the alert sound "Basso" and auto-save as asked, in that
// folder; with a start-up music when one is named (it need not exist: the
// sound log has it all the same).
void writePreferences(const QString &folder, bool autoSave = true, const QByteArray &music = {})
{
    QByteArray preferences = dataFile("first-run", "expected");
    preferences.replace("---\t // Sonorisation: 6\n", "Basso\t // Sonorisation: 6\n");
    if (autoSave)
        preferences.replace("0\t // Automatique backup: OFF\n", "1\t // Automatique backup: ON\n");
    if (!music.isEmpty())
        preferences.replace("---\t // Sonorisation: 7\n", music + "\t // Sonorisation: 7\n");
    ASSERT_TRUE(preferences.contains("Basso") && preferences.contains(autoSave ? "backup: ON" : "backup: OFF"));
    ASSERT_TRUE(music.isEmpty() || preferences.contains(music));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(ScopedEnvironment::writeFile(folder + QStringLiteral("/Tallivor prefs"), preferences));
}

void writePreferences(const ProgramFolders &folders, bool autoSave = true, const QByteArray &music = {})
{
    writePreferences(folders.workFolder(), autoSave, music);
}

// The process that listens on the name of these folders, or 0: the kernel
// says who, also of a program that is stopped.
qint64 listeningProcess(const ProgramFolders &folders)
{
    const int socket = ProgramName::connectTo(folders.programName(), 1000);
    if (socket < 0)
        return 0;
    const std::optional<ProgramName::Peer> peer = ProgramName::peerOf(socket);
    ::close(socket);
    return peer ? peer->pid : 0;
}

// Whether the program of these folders serves from its event loop: it
// drops a stranger's bytes at once.
bool answersAProbe(const ProgramFolders &folders)
{
    QLocalSocket probe;
    probe.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    probe.connectToServer(folders.programName());
    if (!probe.waitForConnected(100))
        return false;
    probe.write("not a request, only a probe");
    return probe.waitForDisconnected(1000);
}

// Waits until that program holds the name and serves from its event loop.
::testing::AssertionResult waitUntilServing(ProgramProcess &program, const ProgramFolders &folders)
{
    return program.waitFor(
        [&] { return listeningProcess(folders) == program.processId() && answersAProbe(folders); },
        QStringLiteral("waiting for it to serve"));
}

::testing::AssertionResult startServing(ProgramProcess &program, const ProgramFolders &folders,
                                        const QStringList &arguments = {})
{
    if (auto started = program.start(arguments); !started)
        return started;
    return waitUntilServing(program, folders);
}

// A copy of the account whose March operation is caught up when it is read.
QString writeAccount(const QString &folder, const QString &name)
{
    const QString path = folder + QLatin1Char('/') + name;
    EXPECT_TRUE(ScopedEnvironment::writeFile(path, dataFile("hand-over", "Account.tvr")));
    return path;
}

QString writeAccount(const ProgramFolders &folders, const QString &name)
{
    return writeAccount(folders.root(), name);
}

// Whether the account was saved, once, by a program that had it open:
// reading it caught up March's operation, and quitting saved it.
::testing::AssertionResult savedCaughtUp(const QString &path)
{
    const QByteArray saved = ScopedEnvironment::readFile(path);
    if (saved.count("\t01/03/2025\tAuto Transf.\tRent\t") == 1 && saved.contains("202503\t"))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path.toStdString() << " holds:\n" << saved.toStdString();
}

// The program quits (SIGTERM) and has saved each account once, caught up.
void expectQuitSavingEach(ProgramProcess &program, const QStringList &accounts)
{
    ASSERT_TRUE(program.terminate());
    for (const QString &account : accounts)
        EXPECT_TRUE(savedCaughtUp(account)) << account.toStdString();
}

// Whether no program has saved the account: it is as it was written.
::testing::AssertionResult untouched(const QString &path)
{
    if (ScopedEnvironment::readFile(path) == dataFile("hand-over", "Account.tvr"))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path.toStdString() << " was written:\n"
                                         << ScopedEnvironment::readFile(path).toStdString();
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

// Another folder to start from, with preferences of its own.
QString elsewhere(const ProgramFolders &folders, bool autoSave = true)
{
    const QString folder = folders.root() + QStringLiteral("/elsewhere");
    writePreferences(folder, autoSave);
    return folder;
}

// A launch that must not start, already started: it says why on standard
// error, naming what it names, and in an alert; it opens nothing, never
// says that it waits, and ends (status 1) once asked to.
void expectRefusal(ProgramProcess &launch, const QString &log, const QString &account, const QByteArray &saying,
                   const QByteArray &names = {})
{
    EXPECT_TRUE(launch.waitFor(
        [&] {
            const QByteArray said = launch.standardError();
            return said.contains(saying) && said.contains(names);
        },
        QStringLiteral("waiting for it to say why it refuses"), 60000));
    EXPECT_TRUE(soundsOneAlert(launch, log));
    ASSERT_TRUE(launch.terminate(1));
    EXPECT_TRUE(untouched(account));
    EXPECT_FALSE(launch.standardError().contains(kWaitingLine)) << launch.standardError().toStdString();
}

// Whether every socket the process holds is closed on exec, as the kernel
// lists them; why not otherwise.
::testing::AssertionResult socketsCloseOnExec(qint64 pid)
{
    const QString folder = QStringLiteral("/proc/%1/fd").arg(pid);
    int sockets = 0;
    for (const QString &descriptor : QDir(folder).entryList(QDir::Files | QDir::System)) {
        if (!QFile::symLinkTarget(folder + QLatin1Char('/') + descriptor).contains(QLatin1String("socket:")))
            continue;
        ++sockets;
        QFile info(QStringLiteral("/proc/%1/fdinfo/%2").arg(pid).arg(descriptor));
        if (!info.open(QIODevice::ReadOnly))
            return ::testing::AssertionFailure() << "no fdinfo for descriptor " << descriptor.toStdString();
        for (const QByteArray &line : info.readAll().split('\n')) {
            if (line.startsWith("flags:") && !(line.mid(6).trimmed().toULongLong(nullptr, 8) & O_CLOEXEC))
                return ::testing::AssertionFailure() << "socket " << descriptor.toStdString() << " is inherited";
        }
    }
    if (sockets == 0)
        return ::testing::AssertionFailure() << "the program holds no socket";
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(SingleProgram, ASecondRunHandsItsDocumentsToTheRunningProgramAndEnds)
{
    ProgramFolders folders;
    writePreferences(folders);
    // The second run starts in another folder, on a document named
    // relatively to it: the running program must find it all the same.
    const QString other = elsewhere(folders);
    const QString document = writeAccount(other, QStringLiteral("Account.tvr"));

    const QString log = folders.root() + QStringLiteral("/first.log");
    ProgramProcess first;
    prepare(first, folders, log);
    ASSERT_TRUE(startServing(first, folders));

    ProgramProcess second;
    prepare(second, folders, folders.root() + QStringLiteral("/second.log"));
    second.setFolders(folders.root(), folders.configFolder(), folders.runtimeFolder(), other);
    ASSERT_TRUE(second.runToExit({QStringLiteral("Account.tvr"), QStringLiteral("missing.tvr")}));
    EXPECT_FALSE(QFile::exists(folders.root() + QStringLiteral("/second.log")));

    // The first program opens both, in order: the account, then the missing
    // one, whose alert sounds.
    EXPECT_TRUE(soundsOneAlert(first, log));
    // The account caught up March's monthly operation when it was read;
    // quitting saves it (auto-save is on).
    ASSERT_TRUE(first.terminate());
    EXPECT_TRUE(savedCaughtUp(document));
    for (ProgramProcess *program : {&first, &second})
        EXPECT_FALSE(program->standardError().contains(kWaitingLine)) << program->standardError().toStdString();
    // Its name is free once it has quit, and it made no file for it.
    EXPECT_EQ(listeningProcess(folders), 0);
    EXPECT_FALSE(QFileInfo::exists(folders.cacheFolder() + QStringLiteral("/tallivor")));
    EXPECT_EQ(QDir(folders.runtimeFolder()).entryList({QStringLiteral("tallivor*")}, QDir::AllEntries | QDir::System),
              QStringList());
}

TEST(SingleProgram, ProgramsOfAnotherCacheFolderNeverMeetEvenInOneRuntimeFolder)
{
    ProgramFolders firstFolders;
    ProgramFolders secondFolders;
    writePreferences(secondFolders);
    ProgramProcess first;
    prepare(first, firstFolders, firstFolders.root() + QStringLiteral("/sounds.log"));
    ASSERT_TRUE(startServing(first, firstFolders));

    // Its own home (so its own cache folder), the first one's runtime folder.
    const QString log = secondFolders.root() + QStringLiteral("/sounds.log");
    ProgramProcess second;
    prepare(second, secondFolders, log);
    second.setFolders(secondFolders.root(), secondFolders.configFolder(), firstFolders.runtimeFolder(),
                      secondFolders.workFolder());
    ASSERT_TRUE(second.start({QStringLiteral("missing.tvr")}));
    EXPECT_TRUE(soundsOneAlert(second, log));
    EXPECT_TRUE(waitUntilServing(second, secondFolders));
    EXPECT_NE(firstFolders.programName(), secondFolders.programName());
    EXPECT_EQ(listeningProcess(firstFolders), first.processId());
    ASSERT_TRUE(second.terminate());
    ASSERT_TRUE(first.terminate());
    EXPECT_FALSE(QFile::exists(firstFolders.root() + QStringLiteral("/sounds.log")));
}

TEST(SingleProgram, TwentyLaunchesAtOneInstantLeaveOneProgramHoldingEveryDocumentOnce)
{
    // Each program that starts up plays the start-up music: the shared sound
    // log counts them.
    ProgramFolders folders;
    const QByteArray music = QFile::encodeName(folders.root() + QStringLiteral("/intro.mp3"));
    writePreferences(folders, true, music);
    const QString log = folders.root() + QStringLiteral("/sounds.log");

    std::vector<std::unique_ptr<ProgramProcess>> launches;
    QStringList accounts;
    {
        StartGate gate;
        for (int i = 0; i < 20; ++i) {
            accounts << writeAccount(folders, QStringLiteral("Account %1.tvr").arg(i));
            launches.push_back(std::make_unique<ProgramProcess>());
            prepare(*launches.back(), folders, log);
            ASSERT_TRUE(launches.back()->launchBehind(gate, {accounts.last()}));
        }
        gate.open();
    }
    const auto stillRunning = [&] {
        return std::count_if(launches.cbegin(), launches.cend(), [](const auto &p) { return p->isRunning(); });
    };
    (void)QTest::qWaitFor([&] { return stillRunning() <= 1; }, 120000);

    // The nineteen others handed their documents over and ended normally.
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

    // The one program has every document open, and saves each once at quitting.
    EXPECT_TRUE(waitUntilServing(*program, folders));
    expectQuitSavingEach(*program, accounts);
}

TEST(SingleProgram, ARunHeldUpJustBeforeItTakesTheNameHandsOverToTheRunThatTookItMeanwhile)
{
    ProgramFolders folders;
    writePreferences(folders);
    const QString account = writeAccount(folders, QStringLiteral("Account.tvr"));
    const QString savings = writeAccount(folders, QStringLiteral("Savings.tvr"));
    const QString held = folders.root() + QStringLiteral("/held");

    ProgramProcess slow;
    prepare(slow, folders, folders.root() + QStringLiteral("/slow.log"));
    slow.environment().insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TALLIVOR_SLOW_BIND_SHIM));
    slow.environment().insert(QStringLiteral("TALLIVOR_SLOW_BIND_MS"), QStringLiteral("2000"));
    slow.environment().insert(QStringLiteral("TALLIVOR_SLOW_BIND_MARK"), held);
    ASSERT_TRUE(slow.start({account}));
    ASSERT_TRUE(slow.waitFor([&] { return QFileInfo::exists(held); },
                             QStringLiteral("waiting for it to be held before it takes the name")));

    // Meanwhile another run takes the name; the held one, once it goes on,
    // finds it taken and hands its document over.
    ProgramProcess quick;
    prepare(quick, folders, folders.root() + QStringLiteral("/quick.log"));
    ASSERT_TRUE(startServing(quick, folders, {savings}));
    ASSERT_TRUE(slow.waitForEnd(0));
    EXPECT_FALSE(QFile::exists(folders.root() + QStringLiteral("/slow.log")));
    EXPECT_EQ(listeningProcess(folders), quick.processId());
    expectQuitSavingEach(quick, {account, savings});
}

TEST(SingleProgram, TheCacheAndRuntimeFoldersRemovedUnderAProgramChangeNothing)
{
    struct Case {
        const char *name;
        bool stopped;
    };
    for (const Case c : {Case{"while it runs", false}, Case{"while it is stopped", true}}) {
        SCOPED_TRACE(c.name);
        ProgramFolders folders;
        writePreferences(folders);
        const QString account = writeAccount(folders, QStringLiteral("Account.tvr"));
        const QString savings = writeAccount(folders, QStringLiteral("Savings.tvr"));
        ASSERT_TRUE(QDir().mkpath(folders.cacheFolder() + QStringLiteral("/tallivor")));
        ProgramProcess program;
        prepare(program, folders, folders.root() + QStringLiteral("/program.log"));
        ASSERT_TRUE(startServing(program, folders, {account}));

        if (c.stopped) {
            ASSERT_TRUE(program.sendSignal(SIGSTOP));
        }
        // As a cleaner, or a new login with a program left running, does.
        ASSERT_TRUE(QDir(folders.cacheFolder()).removeRecursively());
        ASSERT_TRUE(QDir(folders.runtimeFolder()).removeRecursively());
        ProgramProcess launch;
        prepare(launch, folders, folders.root() + QStringLiteral("/launch.log"));
        launch.environment().remove(QStringLiteral("XDG_RUNTIME_DIR"));
        if (c.stopped) {
            ASSERT_TRUE(launch.start({savings}));
            EXPECT_TRUE(launch.waitFor([&] { return launch.standardError().contains(kWaitingLine); },
                                       QStringLiteral("waiting for it to say that it waits"), 60000));
            ASSERT_TRUE(program.sendSignal(SIGCONT));
            ASSERT_TRUE(launch.waitForEnd(0));
        } else {
            ASSERT_TRUE(launch.runToExit({savings}));
        }
        EXPECT_FALSE(QFile::exists(folders.root() + QStringLiteral("/launch.log")));
        EXPECT_EQ(listeningProcess(folders), program.processId());
        expectQuitSavingEach(program, {account, savings});
    }
}

TEST(SingleProgram, ARunHeldBackByTheFullQueueOfAStoppedProgramWaitsAndHandsOverOnceItGoesOn)
{
    ProgramFolders folders;
    writePreferences(folders);
    const QString account = writeAccount(folders, QStringLiteral("Account.tvr"));
    const QString savings = writeAccount(folders, QStringLiteral("Savings.tvr"));
    ProgramProcess program;
    prepare(program, folders, folders.root() + QStringLiteral("/program.log"));
    ASSERT_TRUE(startServing(program, folders, {account}));
    ASSERT_TRUE(program.sendSignal(SIGSTOP));

    // Connections that the stopped program cannot take fill its queue.
    std::vector<int> queued;
    const auto closeQueued = [&] {
        for (const int socket : queued)
            ::close(socket);
        queued.clear();
    };
    for (int socket; queued.size() < 200 && (socket = ProgramName::connectTo(folders.programName(), 0)) >= 0;)
        queued.push_back(socket);
    EXPECT_EQ(queued.size(), 51u);

    const QString log = folders.root() + QStringLiteral("/launch.log");
    ProgramProcess launch;
    prepare(launch, folders, log);
    if (!launch.start({savings})) {
        closeQueued();
        FAIL() << "the launch did not start";
    }
    EXPECT_TRUE(launch.waitFor([&] { return launch.standardError().contains(kWaitingLine); },
                               QStringLiteral("waiting for it to say that it waits"), 60000));
    EXPECT_TRUE(launch.staysUp(0));

    ASSERT_TRUE(program.sendSignal(SIGCONT));
    closeQueued();
    ASSERT_TRUE(launch.waitForEnd(0));
    EXPECT_FALSE(QFile::exists(log));
    expectQuitSavingEach(program, {account, savings});
}

TEST(SingleProgram, ARunThatComesWhileTheProgramAsksAtQuittingBecomesTheProgramOnceItHasEnded)
{
    // Auto-save off: the account, caught up as it is read, is modified, and
    // quitting asks whether to save it.
    ProgramFolders folders;
    writePreferences(folders, false);
    const QString account = writeAccount(folders, QStringLiteral("Account.tvr"));
    const QString savings = writeAccount(folders, QStringLiteral("Savings.tvr"));
    const QString programLog = folders.root() + QStringLiteral("/program.log");
    ProgramProcess program;
    prepare(program, folders, programLog);
    ASSERT_TRUE(startServing(program, folders, {account}));
    ASSERT_TRUE(program.sendSignal(SIGTERM));
    // The question sounds the alert as it opens.
    ASSERT_TRUE(program.waitFor([&] { return ScopedEnvironment::readFile(programLog).startsWith("sound Basso\n"); },
                                QStringLiteral("waiting for it to ask whether to save")));

    // Started from a folder whose preferences save at quitting.
    ProgramProcess launch;
    prepare(launch, folders, folders.root() + QStringLiteral("/launch.log"));
    launch.setFolders(folders.root(), folders.configFolder(), folders.runtimeFolder(),
                      elsewhere(folders, true));
    ASSERT_TRUE(launch.start({savings}));
    // Taken in by the quitting program, and left waiting.
    EXPECT_TRUE(launch.staysUp(1500));
    EXPECT_TRUE(program.staysUp(0));

    // The program ends without a word: the run takes the name, and its document.
    ASSERT_TRUE(program.kill());
    EXPECT_TRUE(waitUntilServing(launch, folders));
    ASSERT_TRUE(launch.terminate());
    EXPECT_TRUE(savedCaughtUp(savings));
    EXPECT_TRUE(untouched(account));
}

TEST(SingleProgram, ANameHeldByAnotherUserIsRefusedAtOnceAndSentNothing)
{
    ProgramFolders folders;
    writePreferences(folders);
    const std::optional<ProgramName::Address> address = ProgramName::addressOf(folders.programName());
    ASSERT_TRUE(address.has_value());
    // A process of user 65534 holds the name and tells what it receives.
    ForkedChild holder([address] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ForkedChild::report("cannot become user 65534\n");
            return 2;
        }
        const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::bind(socket, reinterpret_cast<const sockaddr *>(&address->address), address->length) != 0
            || ::listen(socket, 5) != 0)
            return 3;
        ForkedChild::report("listening\n");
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
    if (!holder.waitForReport("listening", 30000)) {
        ASSERT_TRUE(holder.finish(30000));
        if (holder.report().contains("cannot become"))
            GTEST_SKIP() << "this test's user cannot run a process as user 65534";
        FAIL() << "the other user's process could not take the name: " << holder.report().toStdString();
    }

    const QString log = folders.root() + QStringLiteral("/launch.log");
    const QString account = writeAccount(folders, QStringLiteral("Account.tvr"));
    ProgramProcess launch;
    prepare(launch, folders, log);
    ASSERT_TRUE(launch.start({account}));
    expectRefusal(launch, log, account, "another user (user id 65534)");
    ASSERT_TRUE(holder.waitForReport("bytes", 30000)) << holder.report().toStdString();
    EXPECT_TRUE(holder.report().contains("received 0 bytes")) << holder.report().toStdString();
    EXPECT_TRUE(holder.finish(30000));
}

TEST(SingleProgram, ANameHeldByASocketThatTakesNoConnectionIsRefusedAfterTenSeconds)
{
    ProgramFolders folders;
    writePreferences(folders);
    const std::optional<ProgramName::Address> address = ProgramName::addressOf(folders.programName());
    ASSERT_TRUE(address.has_value());
    const int bound = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(::bind(bound, reinterpret_cast<const sockaddr *>(&address->address), address->length), 0);

    const QString log = folders.root() + QStringLiteral("/launch.log");
    const QString account = writeAccount(folders, QStringLiteral("Account.tvr"));
    ProgramProcess launch;
    prepare(launch, folders, log);
    ASSERT_TRUE(launch.start({account}));
    // It keeps trying for ten seconds before it gives up.
    EXPECT_TRUE(launch.staysUp(9000));
    EXPECT_FALSE(launch.standardError().contains("does not answer"));
    EXPECT_FALSE(QFile::exists(log));
    expectRefusal(launch, log, account, "does not answer");
    ::close(bound);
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

TEST(SingleProgram, ItsSocketsAreClosedOnExecAndFilesOfTheVersionBeforeChangeNothing)
{
    ProgramFolders folders;
    writePreferences(folders);
    // What the version before left in the cache folder: a lock no process
    // holds, its guard, and an address naming no program.
    const QString old = folders.cacheFolder() + QStringLiteral("/tallivor");
    ASSERT_TRUE(QDir().mkpath(old));
    const std::pair<QString, QByteArray> files[] = {
        {old + QStringLiteral("/program.lock"), QByteArray("\xf1\x00\x9c\x7e\xff\x01", 6)},
        {old + QStringLiteral("/program.lock.rmlock"), QByteArray()},
        {old + QStringLiteral("/program.address"), "pid 1\nsocket /nonexistent/tallivor.socket\n"},
    };
    for (const auto &[path, bytes] : files)
        ASSERT_TRUE(ScopedEnvironment::writeFile(path, bytes));

    const QString account = writeAccount(folders, QStringLiteral("Account.tvr"));
    const QString savings = writeAccount(folders, QStringLiteral("Savings.tvr"));
    ProgramProcess program;
    prepare(program, folders, folders.root() + QStringLiteral("/program.log"));
    ASSERT_TRUE(startServing(program, folders, {account}));
    EXPECT_TRUE(socketsCloseOnExec(program.processId()));
    ProgramProcess launch;
    prepare(launch, folders, folders.root() + QStringLiteral("/launch.log"));
    ASSERT_TRUE(launch.runToExit({savings}));
    expectQuitSavingEach(program, {account, savings});
    for (const auto &[path, bytes] : files)
        EXPECT_EQ(ScopedEnvironment::readFile(path), bytes) << path.toStdString();
    EXPECT_EQ(QDir(old).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size(), 3);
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
    // both wait for it rather than start in its place, naming it.
    ASSERT_TRUE(first.sendSignal(SIGSTOP));
    const QDeadlineTimer stopEnds(4000);
    const QString secondLog = folders.root() + QStringLiteral("/second.log");
    ProgramProcess second;
    prepare(second, folders, secondLog);
    ASSERT_TRUE(second.start({savings}));
    ProgramProcess third;
    prepare(third, folders, folders.root() + QStringLiteral("/third.log"));
    ASSERT_TRUE(third.start());
    const QByteArray waitingFor = "waiting for the running Tallivor (process " + QByteArray::number(first.processId());
    for (ProgramProcess *waiting : {&second, &third}) {
        EXPECT_TRUE(waiting->waitFor([&] { return waiting->standardError().contains(waitingFor); },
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
    expectQuitSavingEach(first, {account, savings});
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
