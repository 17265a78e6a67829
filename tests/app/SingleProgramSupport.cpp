#include "SingleProgramSupport.h"

#include "support/ScopedEnvironment.h"
#include "launch/ProgramName.h"
#include "support/ForkedChild.h"

#include <QDir>
#include <QLocalSocket>

#include <grp.h>
#include <unistd.h>

namespace single {

QByteArray dataFile(const char *caseName, const char *file)
{
    return ScopedEnvironment::readFile(QStringLiteral(TALLIVOR_TEST_DATA "/%1/%2")
                                           .arg(QString::fromLatin1(caseName), QString::fromLatin1(file)));
}

void writePreferences(const QString &folder, bool autoSave, const QByteArray &music)
{
    QByteArray preferences = ScopedEnvironment::readFile(QStringLiteral(TALLIVOR_PREFERENCES_DATA "/first-run/expected"));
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

void writePreferences(const ProgramFolders &folders, bool autoSave, const QByteArray &music)
{
    writePreferences(folders.workFolder(), autoSave, music);
}

qint64 listeningProcess(const QString &name)
{
    const int socket = ProgramName::connectTo(name, 1000);
    if (socket < 0)
        return 0;
    const std::optional<ProgramName::Peer> peer = ProgramName::peerOf(socket);
    ::close(socket);
    return peer ? peer->pid : 0;
}

qint64 listeningProcess(const ProgramFolders &folders)
{
    return listeningProcess(folders.programName());
}

namespace {

// Whether the program of that name serves from its event loop: it answers
// a stranger's bytes at once, and lets the stranger go.
bool answersAProbe(const QString &name)
{
    QLocalSocket probe;
    probe.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    probe.connectToServer(name);
    if (!probe.waitForConnected(100))
        return false;
    probe.write("not a request, only a probe");
    return probe.waitForDisconnected(1000);
}

} // namespace

::testing::AssertionResult waitUntilServing(ProgramProcess &program, const QString &name)
{
    return program.waitFor([&] { return listeningProcess(name) == program.processId() && answersAProbe(name); },
                           QStringLiteral("waiting for it to serve"), 60000);
}

::testing::AssertionResult waitUntilServing(ProgramProcess &program, const ProgramFolders &folders)
{
    return waitUntilServing(program, folders.programName());
}

::testing::AssertionResult startServing(ProgramProcess &program, const ProgramFolders &folders,
                                        const QStringList &arguments)
{
    if (auto started = program.start(arguments); !started)
        return started;
    return waitUntilServing(program, folders);
}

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

::testing::AssertionResult savedCaughtUp(const QString &path)
{
    const QByteArray saved = ScopedEnvironment::readFile(path);
    if (saved.count("\t01/03/2025\tAuto Transf.\tRent\t") == 1 && saved.contains("202503\t"))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path.toStdString() << " holds:\n" << saved.toStdString();
}

void expectQuitSavingEach(ProgramProcess &program, const QStringList &accounts)
{
    ASSERT_TRUE(program.terminate());
    for (const QString &account : accounts)
        EXPECT_TRUE(savedCaughtUp(account)) << account.toStdString();
}

::testing::AssertionResult untouched(const QString &path)
{
    if (ScopedEnvironment::readFile(path) == dataFile("hand-over", "Account.tvr"))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path.toStdString() << " was written:\n"
                                         << ScopedEnvironment::readFile(path).toStdString();
}

::testing::AssertionResult soundsOneAlert(ProgramProcess &program, const QString &log)
{
    auto result = program.waitFor([&] { return ScopedEnvironment::readFile(log) == "sound Basso\n"; },
                                  QStringLiteral("waiting for one alert"), 60000);
    if (!result)
        result << "\nsound log: " << ScopedEnvironment::readFile(log).toStdString();
    return result;
}

void prepare(ProgramProcess &program, const ProgramFolders &folders, const QString &log)
{
    folders.apply(program);
    program.environment().insert(QStringLiteral("TALLIVOR_SOUND_LOG"), log);
    program.environment().insert(QStringLiteral("TALLIVOR_TODAY"), QStringLiteral("2025-03-16"));
}

QString elsewhere(const ProgramFolders &folders, bool autoSave)
{
    const QString folder = folders.root() + QStringLiteral("/elsewhere");
    writePreferences(folder, autoSave);
    return folder;
}

void expectRefusal(ProgramProcess &launch, const QString &log, const QString &account, const QByteArray &saying,
                   const QByteArray &names)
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

bool becomeOtherUser()
{
    if (::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0)
        return true;
    ForkedChild::report("cannot become user 65534\n");
    return false;
}

} // namespace single
