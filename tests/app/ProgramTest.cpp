#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <csignal>

namespace {

QByteArray dataFile(const char *caseName, const char *file)
{
    return ScopedEnvironment::readFile(QStringLiteral(TALLIVOR_TEST_DATA "/%1/%2")
                                           .arg(QString::fromLatin1(caseName), QString::fromLatin1(file)));
}

// True once the process has its SIGTERM handler in place.
bool catchesTermination(qint64 pid)
{
    const QByteArray status = ScopedEnvironment::readFile(QStringLiteral("/proc/%1/status").arg(pid));
    for (const QByteArray &line : status.split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1U;
    }
    return false;
}

// Runs the program offscreen in the environment's folders, on the documents
// named, waits until it is ready (and, when given, until the sound log holds
// what the test waits for), then asks it to quit the way the system does at
// shutdown.
void runAndTerminate(const ScopedEnvironment &environment, const QStringList &documents = {},
                     const QString &soundLog = QString(), const QByteArray &awaitedSounds = QByteArray())
{
    QProcess program;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    variables.insert(QStringLiteral("XDG_CONFIG_HOME"), environment.configFolder());
    variables.insert(QStringLiteral("HOME"), environment.root());
    variables.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    variables.remove(QStringLiteral("TALLIVOR_SOUND_LOG"));
    if (!soundLog.isEmpty())
        variables.insert(QStringLiteral("TALLIVOR_SOUND_LOG"), soundLog);
    program.setProcessEnvironment(variables);
    program.setWorkingDirectory(environment.workFolder());
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(TALLIVOR_BINARY_DIR "/src/tallivor"), documents);
    ASSERT_TRUE(program.waitForStarted(30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return catchesTermination(program.processId()); }, 30000));
    if (!awaitedSounds.isEmpty()) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return ScopedEnvironment::readFile(soundLog) == awaitedSounds; }, 30000))
            << ScopedEnvironment::readFile(soundLog).toStdString();
    }
    ::kill(pid_t(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace

TEST(Program, AFirstRunEndedBySigtermWritesTheBuiltInDefaults)
{
    ScopedEnvironment environment;
    runAndTerminate(environment);
    EXPECT_EQ(ScopedEnvironment::readFile(environment.configFile()).toStdString(),
              dataFile("first-run", "expected").toStdString());
    EXPECT_FALSE(QFileInfo::exists(environment.workFile()));
}

TEST(Program, AnOlderFileBesideTheProgramIsRewrittenInPlaceInTheCurrentForm)
{
    ScopedEnvironment environment;
    ASSERT_TRUE(ScopedEnvironment::writeFile(environment.workFile(), dataFile("version100", "input")));
    runAndTerminate(environment);
    EXPECT_EQ(ScopedEnvironment::readFile(environment.workFile()).toStdString(),
              dataFile("version100", "expected").toStdString());
    EXPECT_FALSE(QFileInfo::exists(environment.configFile()));
}

TEST(Program, TheSoundLogShowsFromOutsideWhatTheProgramPlays)
{
    ScopedEnvironment environment;
    // Preferences with an alert sound and a start-up music whose path holds a blank.
    QByteArray preferences = dataFile("first-run", "expected");
    preferences.replace("---\t // Sonorisation: 6\n", "Basso\t // Sonorisation: 6\n");
    preferences.replace("---\t // Sonorisation: 7\n", "/music/My\\ intro.mp3\t // Sonorisation: 7\n");
    ASSERT_TRUE(preferences.contains("Basso"));
    ASSERT_TRUE(preferences.contains("My\\ intro"));
    ASSERT_TRUE(ScopedEnvironment::writeFile(environment.workFile(), preferences));

    // A document named on the command line that cannot be read raises an
    // alert; the program goes on running and quits normally.
    const QString log = environment.root() + QStringLiteral("/sounds.log");
    runAndTerminate(environment, {environment.root() + QStringLiteral("/missing.tvr")}, log,
                    "music /music/My intro.mp3\nsound Basso\n");
    // The preferences beside the program are the ones written back.
    const QByteArray written = ScopedEnvironment::readFile(environment.workFile());
    EXPECT_TRUE(written.contains("\nBasso\t // Sonorisation: 6\n/music/My\\ intro.mp3\t // Sonorisation: 7\n"));
    EXPECT_FALSE(QFileInfo::exists(environment.configFile()));
}
