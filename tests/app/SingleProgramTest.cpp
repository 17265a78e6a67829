// One program per user: a second run hands its documents to the running one
// and ends, however busy, stopped or many the runs are, and whatever the
// folders hold; only a lock that no live process holds is taken over. A run
// that could only start beside the running program refuses, says why, and
// opens nothing. Each test runs real programs in folders of its own (home,
// cache, runtime), so that tests running side by side never meet. No test
// here bounds how fast a program answers: the timeouts are for hangs.
#include "ProgramProcess.h"
#include "ScopedEnvironment.h"
#include "app/ProgramAddress.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QByteArray dataFile(const char *caseName, const char *file)
{
    return ScopedEnvironment::readFile(QStringLiteral(TALLIVOR_TEST_DATA "/%1/%2")
                                           .arg(QString::fromLatin1(caseName), QString::fromLatin1(file)));
}

QString lockPath(const ProgramFolders &folders)
{
    return folders.lockFolder() + QStringLiteral("/program.lock");
}

// Where the program of these folders says it listens.
ProgramAddress addressOf(const ProgramFolders &folders)
{
    return ProgramAddress::read(folders.lockFolder());
}

// The lock's folder as the program makes it, for a test that puts
// something in it first.
void makeLockFolder(const ProgramFolders &folders)
{
    ASSERT_TRUE(QDir().mkpath(folders.lockFolder()));
    ASSERT_EQ(::chmod(QFile::encodeName(folders.lockFolder()).constData(), 0700), 0);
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

// Whether a program listens where the address says: it drops a stranger's
// bytes at once.
bool answersAProbe(const ProgramAddress &address)
{
    if (address.kind != ProgramAddress::Kind::Socket && address.kind != ProgramAddress::Kind::Abstract)
        return false;
    QLocalSocket probe;
    if (address.kind == ProgramAddress::Kind::Abstract)
        probe.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    probe.connectToServer(address.name);
    if (!probe.waitForConnected(100))
        return false;
    probe.write("not a request, only a probe");
    return probe.waitForDisconnected(1000);
}

// Waits until the started program serves later runs from its event loop.
::testing::AssertionResult waitUntilServing(ProgramProcess &program, const ProgramFolders &folders)
{
    return program.waitFor([&] { return answersAProbe(addressOf(folders)); },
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

// Whether no program has had the account open: it is as it was written.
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

// How the folders of one case are made, and how its programs are set to
// them (either may be left out). make answers false with why where the case
// cannot be made as this test's user.
struct Setting
{
    std::function<bool(const ProgramFolders &, QString *why)> make;
    std::function<void(ProgramProcess &, const ProgramFolders &)> adjust;
};

// A first launch opens the account and serves; a second launch, started
// from another folder, hands the savings over and ends with status 0,
// neither saying that it waits. At quitting the one program saves both,
// and leaves no lock, address or socket behind.
void expectOneProgramHoldingBoth(const ProgramFolders &folders, const Setting &setting,
                                 ProgramAddress::Kind servedFrom)
{
    const QString account = writeAccount(folders, QStringLiteral("Account.tvr"));
    const QString savings = writeAccount(folders, QStringLiteral("Savings.tvr"));
    ProgramProcess first;
    prepare(first, folders, folders.root() + QStringLiteral("/first.log"));
    if (setting.adjust)
        setting.adjust(first, folders);
    ASSERT_TRUE(startServing(first, folders, {account}));
    const ProgramAddress address = addressOf(folders);
    EXPECT_EQ(address.kind, servedFrom);
    EXPECT_EQ(address.pid, first.processId());

    const QString elsewhere = folders.root() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ProgramProcess second;
    prepare(second, folders, folders.root() + QStringLiteral("/second.log"));
    second.setFolders(folders.root(), folders.configFolder(), folders.runtimeFolder(), elsewhere);
    if (setting.adjust)
        setting.adjust(second, folders);
    ASSERT_TRUE(second.runToExit({savings}));
    EXPECT_FALSE(QFile::exists(folders.root() + QStringLiteral("/second.log")));

    ASSERT_TRUE(first.terminate());
    EXPECT_TRUE(savedCaughtUp(account));
    EXPECT_TRUE(savedCaughtUp(savings));
    for (ProgramProcess *program : {&first, &second})
        EXPECT_FALSE(program->standardError().contains(kWaitingLine)) << program->standardError().toStdString();
    EXPECT_FALSE(QFile::exists(lockPath(folders)));
    EXPECT_FALSE(QFile::exists(ProgramAddress::filePath(folders.lockFolder())));
    if (address.kind == ProgramAddress::Kind::Socket) {
        EXPECT_FALSE(QFile::exists(address.name));
    }
}

// A launch that must not start: it says why on standard error, naming the
// path, and in an alert; it opens nothing, and ends (status 1) once asked to.
void expectRefusal(ProgramProcess &launch, const QString &log, const QString &account, const QString &names,
                   const char *saying)
{
    ASSERT_TRUE(launch.start({account}));
    EXPECT_TRUE(launch.waitFor(
        [&] {
            const QByteArray said = launch.standardError();
            return said.contains(saying) && said.contains(QFile::encodeName(names));
        },
        QStringLiteral("waiting for it to say why it refuses")));
    EXPECT_TRUE(soundsOneAlert(launch, log));
    ASSERT_TRUE(launch.terminate(1));
    EXPECT_TRUE(untouched(account));
    EXPECT_FALSE(launch.standardError().contains(kWaitingLine)) << launch.standardError().toStdString();
}

bool giveToAnotherUser(const QString &path, QString *why)
{
    if (::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0)
        return true;
    *why = QStringLiteral("this test's user cannot give a folder to another user (uid 65534): %1")
               .arg(QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

// The runtime folder on a small file system of its own, with no room left
// for a socket. Mounted in a mount namespace of this test's process alone
// (the programs it starts inherit it): it goes when the test ends.
bool makeFullRuntimeFolder(const QString &folder, QString *why)
{
    const auto refuse = [why](const QString &what) {
        *why = QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    };
    if (::unshare(CLONE_NEWNS) != 0)
        return refuse(QStringLiteral("this test's user cannot make a mount namespace"));
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return refuse(QStringLiteral("the mounts cannot be made private to this test"));
    const QByteArray path = QFile::encodeName(folder);
    if (!QDir().mkpath(folder))
        return refuse(QStringLiteral("no folder for the small file system"));
    if (::mount("tmpfs", path.constData(), "tmpfs", 0, "size=64k,nr_inodes=8,mode=0700") != 0)
        return refuse(QStringLiteral("this test's user cannot mount a small file system"));
    for (int i = 0;; ++i) {
        const int file = ::open(QFile::encodeName(folder + QStringLiteral("/filler-%1").arg(i)).constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (file < 0)
            return errno == ENOSPC || refuse(QStringLiteral("the small file system could not be filled"));
        ::close(file);
    }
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
    // Its socket is in the runtime folder, its address beside its lock.
    const ProgramAddress address = addressOf(folders);
    EXPECT_EQ(address.kind, ProgramAddress::Kind::Socket);
    EXPECT_EQ(address.name, ProgramAddress::socketPathIn(folders.runtimeFolder(), folders.lockFolder(), nullptr));
    EXPECT_EQ(address.pid, first.processId());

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
    EXPECT_FALSE(QFile::exists(address.name));
    EXPECT_FALSE(QFile::exists(lockPath(folders)));
    EXPECT_FALSE(QFile::exists(ProgramAddress::filePath(folders.lockFolder())));
    // The private folder stays, closed to others.
    struct stat folder{};
    ASSERT_EQ(::stat(QFile::encodeName(folders.lockFolder()).constData(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 07777, 0700u);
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
    EXPECT_NE(addressOf(firstFolders).name, addressOf(secondFolders).name);
    EXPECT_TRUE(answersAProbe(addressOf(firstFolders)));
    ASSERT_TRUE(second.terminate());
    ASSERT_TRUE(first.terminate());
    EXPECT_FALSE(QFile::exists(firstFolders.root() + QStringLiteral("/sounds.log")));
}

TEST(SingleProgram, ASocketLeftByACrashedProgramNeverBlocksAStart)
{
    ProgramFolders folders;
    writePreferences(folders);
    makeLockFolder(folders);
    // A socket file that nothing listens on any more, as a crash leaves it.
    const QString socketPath = ProgramAddress::socketPathIn(folders.runtimeFolder(), folders.lockFolder(), nullptr);
    {
        const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(stale, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(socketPath);
        ASSERT_LT(size_t(path.size()), sizeof(address.sun_path));
        std::copy(path.cbegin(), path.cend(), address.sun_path);
        ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
        ::close(stale);
        ASSERT_TRUE(QFile::exists(socketPath));
    }

    const QString log = folders.root() + QStringLiteral("/sounds.log");
    ProgramProcess first;
    prepare(first, folders, log);
    ASSERT_TRUE(startServing(first, folders));
    EXPECT_EQ(addressOf(folders).name, socketPath);
    // And it serves the next run.
    ProgramProcess second;
    prepare(second, folders, folders.root() + QStringLiteral("/second.log"));
    ASSERT_TRUE(second.runToExit({folders.root() + QStringLiteral("/missing.tvr")}));
    EXPECT_TRUE(soundsOneAlert(first, log));
    ASSERT_TRUE(first.terminate());
}

TEST(SingleProgram, ALockLeftBehindIsTakenOverWhateverItsFileHolds)
{
    // A run killed just after it made its lock leaves it empty; the rest is
    // what anyone may find in a file.
    QProcess ended;
    ended.start(QStringLiteral("/bin/true"), {});
    ASSERT_TRUE(ended.waitForFinished(30000));
    const QByteArray deadId = QByteArray::number(ended.processId());
    struct Case {
        const char *name;
        QByteArray contents;
    };
    const Case cases[] = {
        {"empty", {}},
        {"random bytes", QByteArray("\xf1\x00\x9c\x7e\xff\x01\x80\x00\x33\xd4", 10)},
        {"text", "This is not what the program writes.\n"},
        {"a dead process's id", deadId + "\ntallivor\n" + QSysInfo::machineHostName().toUtf8() + "\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolders folders;
        writePreferences(folders);
        makeLockFolder(folders);
        ASSERT_TRUE(ScopedEnvironment::writeFile(lockPath(folders), c.contents));
        expectOneProgramHoldingBoth(folders, {}, ProgramAddress::Kind::Socket);
    }
}

TEST(SingleProgram, WhereTheRuntimeFolderCannotServeTheProgramServesFromTheAbstractNamespace)
{
    // A folder of that name in the folders' root.
    const auto runtimeFolder = [](const QString &name) {
        return [name](ProgramProcess &program, const ProgramFolders &folders) {
            program.environment().insert(QStringLiteral("XDG_RUNTIME_DIR"), folders.root() + QLatin1Char('/') + name);
        };
    };
    const auto privateFolder = [](const QString &folder) {
        return QDir().mkpath(folder) && ::chmod(QFile::encodeName(folder).constData(), 0700) == 0;
    };
    // The path of a socket holds at most 107 bytes.
    const QString tooLong(110, QLatin1Char('r'));
    struct Case {
        const char *name;
        Setting setting;
    };
    const Case cases[] = {
        {"no runtime folder",
         {{},
          [](ProgramProcess &program, const ProgramFolders &) {
              program.environment().remove(QStringLiteral("XDG_RUNTIME_DIR"));
          }}},
        // Relative: each run would look for it in its own working folder.
        {"a relative runtime folder",
         {[&](const ProgramFolders &folders, QString *) {
              return privateFolder(folders.workFolder() + QStringLiteral("/runtime"));
          },
          [](ProgramProcess &program, const ProgramFolders &) {
              program.environment().insert(QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("runtime"));
          }}},
        {"another user's runtime folder",
         {[](const ProgramFolders &folders, QString *why) { return giveToAnotherUser(folders.runtimeFolder(), why); },
          {}}},
        {"a folder where the socket goes",
         {[](const ProgramFolders &folders, QString *) {
              makeLockFolder(folders);
              const QString socket =
                  ProgramAddress::socketPathIn(folders.runtimeFolder(), folders.lockFolder(), nullptr);
              return !socket.isEmpty() && QDir().mkpath(socket + QStringLiteral("/kept"));
          },
          {}}},
        {"a runtime folder too long for a socket",
         {[&](const ProgramFolders &folders, QString *) {
              return privateFolder(folders.root() + QLatin1Char('/') + tooLong);
          },
          runtimeFolder(tooLong)}},
        {"a full runtime folder",
         {[](const ProgramFolders &folders, QString *why) {
              return makeFullRuntimeFolder(folders.runtimeFolder(), why);
          },
          {}}},
    };

    QStringList notMade;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolders folders;
        // A small file system mounted there goes before the folders do.
        const auto unmount = qScopeGuard(
            [&] { ::umount2(QFile::encodeName(folders.runtimeFolder()).constData(), MNT_DETACH); });
        writePreferences(folders);
        QString why;
        if (c.setting.make && !c.setting.make(folders, &why)) {
            notMade << QStringLiteral("%1 (%2)").arg(QLatin1String(c.name), why);
            continue;
        }
        const QStringList runtimeBefore =
            QDir(folders.runtimeFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System);
        expectOneProgramHoldingBoth(folders, c.setting, ProgramAddress::Kind::Abstract);
        EXPECT_EQ(QDir(folders.runtimeFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System),
                  runtimeBefore);
    }
    if (!notMade.isEmpty())
        GTEST_SKIP() << "not made as this test's user: " << notMade.join(QLatin1String("; ")).toStdString();
}

TEST(SingleProgram, WhereNoPlaceCanServeTheProgramRunsAloneAndLaterLaunchesRefuseOpeningAnything)
{
    QString why;
    if (!ProgramProcess::canRefuseSocketBinding(&why))
        GTEST_SKIP() << "no place can be kept from serving here: " << why.toStdString();
    ProgramFolders folders;
    writePreferences(folders);
    const QString account = writeAccount(folders, QStringLiteral("Account.tvr"));
    const QString savings = writeAccount(folders, QStringLiteral("Savings.tvr"));

    ProgramProcess alone;
    prepare(alone, folders, folders.root() + QStringLiteral("/alone.log"));
    alone.refuseSocketBinding();
    ASSERT_TRUE(alone.start({account}));
    ASSERT_TRUE(alone.waitFor([&] { return addressOf(folders).kind == ProgramAddress::Kind::Alone; },
                              QStringLiteral("waiting for it to write that it runs alone")));
    EXPECT_EQ(addressOf(folders).pid, alone.processId());
    EXPECT_TRUE(alone.waitFor([&] { return alone.standardError().contains("it runs alone"); },
                              QStringLiteral("waiting for it to say that it runs alone")));
    EXPECT_TRUE(QFile::exists(lockPath(folders)));

    // Every later launch refuses at once, the running one and its folder named.
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch);
        const QString log = folders.root() + QStringLiteral("/refused-%1.log").arg(launch);
        ProgramProcess refused;
        prepare(refused, folders, log);
        expectRefusal(refused, log, savings, folders.lockFolder(), "cannot be reached by other launches");
        EXPECT_TRUE(refused.standardError().contains(QByteArray::number(alone.processId())))
            << refused.standardError().toStdString();
    }

    EXPECT_TRUE(alone.staysUp(0));
    ASSERT_TRUE(alone.terminate());
    EXPECT_TRUE(savedCaughtUp(account));
    EXPECT_TRUE(untouched(savings));
    EXPECT_FALSE(QFile::exists(lockPath(folders)));
    EXPECT_FALSE(QFile::exists(ProgramAddress::filePath(folders.lockFolder())));
}

TEST(SingleProgram, WithoutAPrivateFolderItCanUseALaunchRefusesNamingWhatStandsInTheWay)
{
    struct Case {
        const char *name;
        // Makes the case; the path that the refusal names.
        std::function<QString(const ProgramFolders &, QString *why)> make;
        const char *saying;
    };
    const Case cases[] = {
        {"a folder in the lock's place",
         [](const ProgramFolders &folders, QString *) {
             makeLockFolder(folders);
             return QDir().mkpath(lockPath(folders) + QStringLiteral("/kept")) ? lockPath(folders) : QString();
         },
         "not a lock file"},
        {"a file in the private folder's place",
         [](const ProgramFolders &folders, QString *) {
             return QDir().mkpath(folders.root() + QStringLiteral("/.cache"))
                     && ScopedEnvironment::writeFile(folders.lockFolder(), "kept")
                 ? folders.lockFolder()
                 : QString();
         },
         "is not a folder"},
        {"another user's private folder",
         [](const ProgramFolders &folders, QString *why) {
             makeLockFolder(folders);
             if (!QDir().mkpath(folders.lockFolder() + QStringLiteral("/kept")))
                 return QString();
             return giveToAnotherUser(folders.lockFolder(), why) ? folders.lockFolder() : QString();
         },
         "belongs to another user"},
    };
    QStringList notMade;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolders folders;
        writePreferences(folders);
        QString why;
        const QString names = c.make(folders, &why);
        if (names.isEmpty()) {
            ASSERT_FALSE(why.isEmpty()) << "the case could not be made";
            notMade << QStringLiteral("%1 (%2)").arg(QLatin1String(c.name), why);
            continue;
        }
        const QFileInfo before(names);
        // Every launch refuses: none becomes a program beside another.
        for (int launch = 0; launch < 2; ++launch) {
            SCOPED_TRACE(launch);
            const QString log = folders.root() + QStringLiteral("/refused-%1.log").arg(launch);
            ProgramProcess refused;
            prepare(refused, folders, log);
            expectRefusal(refused, log, writeAccount(folders, QStringLiteral("Account.tvr")), names, c.saying);
        }
        // What stands in the way is left as it was.
        const QFileInfo after(names);
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_EQ(after.ownerId(), before.ownerId());
        EXPECT_TRUE(!after.isDir() || QFileInfo::exists(names + QStringLiteral("/kept")));
        EXPECT_FALSE(QFile::exists(ProgramAddress::filePath(folders.lockFolder())));
    }
    if (!notMade.isEmpty())
        GTEST_SKIP() << "not made as this test's user: " << notMade.join(QLatin1String("; ")).toStdString();
}

TEST(SingleProgram, ALiveRunWhoseLockIsStillEmptyIsNeverTakenOver)
{
    ProgramFolders folders;
    writePreferences(folders);
    makeLockFolder(folders);
    const QString account = writeAccount(folders, QStringLiteral("Account.tvr"));
    const QString savings = writeAccount(folders, QStringLiteral("Savings.tvr"));
    // This test is the run that has made its lock and holds it, and has not
    // written its id in it yet.
    const QByteArray lock = QFile::encodeName(lockPath(folders));
    const int holder = ::open(lock.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    struct stat made{};
    ASSERT_EQ(::fstat(holder, &made), 0);

    const QString log = folders.root() + QStringLiteral("/waiting.log");
    ProgramProcess waiting;
    prepare(waiting, folders, log);
    ASSERT_TRUE(waiting.start({account}));
    ASSERT_TRUE(waiting.waitFor([&] { return waiting.standardError().contains(kWaitingLine); },
                                QStringLiteral("waiting for it to say that it waits"), 60000));
    // It took nothing over and opened nothing.
    struct stat still{};
    ASSERT_EQ(::lstat(lock.constData(), &still), 0);
    EXPECT_EQ(still.st_ino, made.st_ino);
    EXPECT_EQ(still.st_size, 0);
    EXPECT_FALSE(QFile::exists(log));
    EXPECT_FALSE(QFile::exists(ProgramAddress::filePath(folders.lockFolder())));
    EXPECT_TRUE(untouched(account));

    // The run dies without a word: its lock is stale, the waiting launch the
    // program, and the next launch hands over to it.
    ::close(holder);
    EXPECT_TRUE(waitUntilServing(waiting, folders));
    ProgramProcess next;
    prepare(next, folders, folders.root() + QStringLiteral("/next.log"));
    ASSERT_TRUE(next.runToExit({savings}));
    ASSERT_TRUE(waiting.terminate());
    EXPECT_TRUE(savedCaughtUp(account));
    EXPECT_TRUE(savedCaughtUp(savings));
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
    ASSERT_TRUE(QFile::exists(addressOf(folders).name));
    ASSERT_TRUE(QFile::exists(lockPath(folders)));
    ASSERT_TRUE(QFile::exists(ProgramAddress::filePath(folders.lockFolder())));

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

