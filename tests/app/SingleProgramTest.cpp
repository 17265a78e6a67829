// One program per user: a second run hands its documents to the running one
// and ends, however busy, stopped, quitting, starved or many the runs are,
// and whatever becomes of the folders and the links on the way to them.
// Each test runs real programs in folders of its own (home, cache,
// runtime), so that tests running side by side never meet. No test here
// bounds how fast a program answers: the timeouts are for hangs.
#include "SingleProgramSupport.h"

#include "support/ScopedEnvironment.h"
#include "launch/ProgramName.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace single;

namespace {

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

// What a launch names is a file of the launch's own folder, also a name
// beginning with ":" (to the toolkit, a resource of the program's), never a
// file of the program's folder. A document named as an open one, from
// another folder, is not opened in its stead: the program says so.
TEST(SingleProgram, ALaunchsNamesAreFilesOfItsFolderAndAnotherOfAnOpenNameIsRefusedWithWhy)
{
    ProgramFolders folders;
    writePreferences(folders);
    const QString open = writeAccount(folders.workFolder(), QStringLiteral("Account.tvr"));
    // Where the program runs, the same names as in the launch's folder.
    const QString decoy = writeAccount(folders.workFolder(), QStringLiteral(":Colon.tvr"));
    const QString other = elsewhere(folders);
    const QString colon = writeAccount(other, QStringLiteral(":Colon.tvr"));
    const QString sameName = writeAccount(other, QStringLiteral("Account.tvr"));

    const QString log = folders.root() + QStringLiteral("/program.log");
    ProgramProcess program;
    prepare(program, folders, log);
    ASSERT_TRUE(startServing(program, folders, {QStringLiteral("Account.tvr")}));

    ProgramProcess launch;
    prepare(launch, folders, folders.root() + QStringLiteral("/launch.log"));
    launch.setFolders(folders.root(), folders.configFolder(), folders.runtimeFolder(), other);
    ASSERT_TRUE(launch.runToExit({QStringLiteral(":Colon.tvr"), QStringLiteral("Account.tvr")}));

    // One alert, for the document named as the open one; standard error
    // names both files.
    EXPECT_TRUE(soundsOneAlert(program, log));
    const QByteArray said = program.standardError();
    const QString line = QStringLiteral("Tallivor: %1 was not opened: a window already shows %2, another document "
                                        "of the same name.")
                             .arg(sameName, open);
    EXPECT_TRUE(said.contains(QFile::encodeName(line))) << said.toStdString();
    expectQuitSavingEach(program, {open, colon});
    EXPECT_TRUE(untouched(decoy));
    EXPECT_TRUE(untouched(sameName));
}

// A ".." after a link, in what a launch names, leads where the kernel
// says: with link -> ../real/sub in the launch's folder, link/../Account.tvr
// is real/Account.tvr, on the first launch as handed over by a later one.
// The file of that name in the launch's own folder (where taking ".." out
// as text would lead) is another, and is left alone.
TEST(SingleProgram, ALaunchsNamesWithDotDotAfterALinkAreTheFilesTheKernelReads)
{
    ProgramFolders folders;
    writePreferences(folders);
    const QString other = elsewhere(folders);
    const QString real = folders.root() + QStringLiteral("/real");
    ASSERT_TRUE(QDir().mkpath(real + QStringLiteral("/sub")));
    for (const QString &folder : {folders.workFolder(), other})
        ASSERT_TRUE(QFile::link(QStringLiteral("../real/sub"), folder + QStringLiteral("/link")));
    const QString first = writeAccount(real, QStringLiteral("Account.tvr"));
    const QString second = writeAccount(real, QStringLiteral("Second.tvr"));
    const QString firstBeside = writeAccount(folders.workFolder(), QStringLiteral("Account.tvr"));
    const QString secondBeside = writeAccount(other, QStringLiteral("Second.tvr"));

    const QString log = folders.root() + QStringLiteral("/program.log");
    ProgramProcess program;
    prepare(program, folders, log);
    ASSERT_TRUE(startServing(program, folders, {QStringLiteral("link/../Account.tvr")}));

    ProgramProcess launch;
    prepare(launch, folders, folders.root() + QStringLiteral("/launch.log"));
    launch.setFolders(folders.root(), folders.configFolder(), folders.runtimeFolder(), other);
    // The missing one's alert tells that the program has tried them all.
    ASSERT_TRUE(launch.runToExit({QStringLiteral("link/../Second.tvr"), QStringLiteral("link/../missing.tvr")}));
    EXPECT_TRUE(soundsOneAlert(program, log));
    expectQuitSavingEach(program, {first, second});
    EXPECT_TRUE(untouched(firstBeside));
    EXPECT_TRUE(untouched(secondBeside));
}

TEST(SingleProgram, ALaunchThatHandsOverBuildsNoToolkitAndHandsOverItsDocumentsWithoutTheToolkitsOptions)
{
    ProgramFolders folders;
    writePreferences(folders);
    const QString account = writeAccount(folders, QStringLiteral("Account.tvr"));
    const QString log = folders.root() + QStringLiteral("/program.log");
    ProgramProcess program;
    prepare(program, folders, log);
    ASSERT_TRUE(startServing(program, folders));

    // A platform that does not exist: a launch that built the toolkit
    // would end there, before it could hand anything over.
    ProgramProcess launch;
    prepare(launch, folders, folders.root() + QStringLiteral("/launch.log"));
    launch.environment().insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    ASSERT_TRUE(launch.runToExit({QStringLiteral("-style"), QStringLiteral("fusion"), account,
                                  QStringLiteral("--reverse"), QStringLiteral("missing.tvr")}));
    EXPECT_EQ(launch.standardError(), QByteArray());

    // The program names on standard error each document it cannot open:
    // the missing one alone, none of the options.
    EXPECT_TRUE(soundsOneAlert(program, log));
    const QByteArray said = program.standardError();
    const auto named = [&](const char *argument) {
        return said.contains(QFile::encodeName(folders.workFolder() + QLatin1Char('/') + QLatin1String(argument)));
    };
    EXPECT_TRUE(named("missing.tvr")) << said.toStdString();
    for (const char *option : {"-style", "fusion", "--reverse"})
        EXPECT_FALSE(named(option)) << said.toStdString();
    expectQuitSavingEach(program, {account});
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
    if (!QTest::qWaitFor([&] { return stillRunning() <= 1; }, 60000))
        ADD_FAILURE() << stillRunning() << " launches still run after 60 s";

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
    const QString gate = folders.root() + QStringLiteral("/gate");

    ProgramProcess slow;
    prepare(slow, folders, folders.root() + QStringLiteral("/slow.log"));
    slow.environment().insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TALLIVOR_SLOW_BIND_SHIM));
    slow.environment().insert(QStringLiteral("TALLIVOR_SLOW_BIND_MARK"), held);
    slow.environment().insert(QStringLiteral("TALLIVOR_SLOW_BIND_GATE"), gate);
    ASSERT_TRUE(slow.start({account}));
    ASSERT_TRUE(slow.waitFor([&] { return QFileInfo::exists(held); },
                             QStringLiteral("waiting for it to be held before it takes the name")));

    // Meanwhile another run takes the name and serves; the held one, let go
    // only then, finds the name taken and hands its document over.
    ProgramProcess quick;
    prepare(quick, folders, folders.root() + QStringLiteral("/quick.log"));
    ASSERT_TRUE(startServing(quick, folders, {savings}));
    ASSERT_TRUE(ScopedEnvironment::writeFile(gate, QByteArray()));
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

TEST(SingleProgram, ALaunchMeetsTheProgramWhateverBecomesOfTheLinksOnTheWayToItsCacheFolder)
{
    // The cache folder as most users have it: ~/.cache, from HOME. Each
    // case makes the folders (in the test's root) before the program
    // starts, then changes them while it runs.
    struct Case {
        const char *name;
        const char *home; // relative to the root
        std::function<bool(const QString &root)> before;
        std::function<bool(const QString &root)> meanwhile;
    };
    const auto make = [](const QString &folder) { return QDir().mkpath(folder); };
    const auto link = [](const QString &target, const QString &at) { return QFile::link(target, at); };
    const Case cases[] = {
        {"~/.cache a link whose target is removed (a cache on tmpfs, cleaned)", "",
         [&](const QString &root) { return make(root + "/tmpfs") && link(root + "/tmpfs", root + "/.cache"); },
         [](const QString &root) { return QDir(root + "/tmpfs").removeRecursively(); }},
        {"~/.cache moved and replaced by a link", "",
         [&](const QString &root) { return make(root + "/.cache/tallivor"); },
         [&](const QString &root) {
             return QDir().rename(root + "/.cache", root + "/moved") && link(root + "/moved", root + "/.cache");
         }},
        {"~/.cache made a link after the program started", "", [](const QString &) { return true; },
         [&](const QString &root) { return make(root + "/other") && link(root + "/other", root + "/.cache"); }},
        {"~/.cache/tallivor made a link", "", [&](const QString &root) { return make(root + "/.cache"); },
         [&](const QString &root) {
             return make(root + "/kept") && link(root + "/kept", root + "/.cache/tallivor");
         }},
        {"HOME a link retargeted", "home",
         [&](const QString &root) { return make(root + "/home-a/.cache") && link(root + "/home-a", root + "/home"); },
         [&](const QString &root) {
             return make(root + "/home-b") && QFile::remove(root + "/home") && link(root + "/home-b", root + "/home");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolders folders;
        writePreferences(folders);
        const QString root = folders.root();
        const QString home = c.home[0] ? root + QLatin1Char('/') + QLatin1String(c.home) : root;
        const QString name = ProgramName::forFolder(ProgramName::folderIn(home + QStringLiteral("/.cache")));
        const auto asUsersHaveIt = [&](ProgramProcess &run, const QString &log) {
            prepare(run, folders, log);
            run.environment().insert(QStringLiteral("HOME"), home);
            run.environment().remove(QStringLiteral("XDG_CACHE_HOME"));
        };
        ASSERT_TRUE(c.before(root));

        const QString log = root + QStringLiteral("/program.log");
        ProgramProcess program;
        asUsersHaveIt(program, log);
        ASSERT_TRUE(program.start());
        ASSERT_TRUE(waitUntilServing(program, name));
        ASSERT_TRUE(c.meanwhile(root));

        ProgramProcess launch;
        asUsersHaveIt(launch, root + QStringLiteral("/launch.log"));
        ASSERT_TRUE(launch.runToExit({root + QStringLiteral("/missing.tvr")}));
        EXPECT_TRUE(soundsOneAlert(program, log));
        EXPECT_EQ(listeningProcess(name), program.processId());
        ASSERT_TRUE(program.terminate());
    }
}

TEST(SingleProgram, AProgramOutOfDescriptorsKeepsItsNameAndTakesTheWaitingLaunchOnceItCan)
{
    ProgramFolders folders;
    writePreferences(folders);
    const QString account = writeAccount(folders, QStringLiteral("Account.tvr"));
    const QString savings = writeAccount(folders, QStringLiteral("Savings.tvr"));
    // While this file exists, every waiting launch the program tries to take
    // fails (EMFILE), as at a program's limit of descriptors.
    const QString atLimit = folders.root() + QStringLiteral("/at-limit");
    const QString tried = folders.root() + QStringLiteral("/accept-tried");
    ProgramProcess program;
    prepare(program, folders, folders.root() + QStringLiteral("/program.log"));
    program.environment().insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TALLIVOR_ACCEPT_FAULT_SHIM));
    program.environment().insert(QStringLiteral("TALLIVOR_ACCEPT_FAULT_WHILE"), atLimit);
    program.environment().insert(QStringLiteral("TALLIVOR_ACCEPT_FAULT_MARK"), tried);
    ASSERT_TRUE(startServing(program, folders, {account}));
    const qint64 pid = program.processId();
    ASSERT_TRUE(ScopedEnvironment::writeFile(atLimit, QByteArray()));

    // The launch waits for it, however long: the name stays the program's.
    const QString log = folders.root() + QStringLiteral("/launch.log");
    ProgramProcess launch;
    prepare(launch, folders, log);
    ASSERT_TRUE(launch.start({savings}));
    EXPECT_TRUE(program.waitFor([&] { return QFileInfo::exists(tried); },
                                QStringLiteral("waiting for it to try to take the launch")));
    const QByteArray waitingFor = "waiting for the running Tallivor (process " + QByteArray::number(pid);
    EXPECT_TRUE(launch.waitFor([&] { return launch.standardError().contains(waitingFor); },
                               QStringLiteral("waiting for it to say that it waits for the program")));
    EXPECT_EQ(listeningProcess(folders), pid);
    EXPECT_TRUE(program.staysUp(0));

    // Descriptors free again: the launch is taken, and so is the next one.
    ASSERT_TRUE(QFile::remove(atLimit));
    ASSERT_TRUE(launch.waitForEnd(0));
    EXPECT_FALSE(QFile::exists(log));
    ProgramProcess next;
    prepare(next, folders, folders.root() + QStringLiteral("/next.log"));
    ASSERT_TRUE(next.runToExit());
    expectQuitSavingEach(program, {account, savings});
}
