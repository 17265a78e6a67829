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

// Runs the program offscreen in the environment's folders, then asks it
// to quit the way the system does at shutdown.
void runAndTerminate(const ScopedEnvironment &environment)
{
    QProcess program;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    variables.insert(QStringLiteral("XDG_CONFIG_HOME"), environment.configFolder());
    variables.insert(QStringLiteral("HOME"), environment.root());
    variables.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    variables.remove(QStringLiteral("TALLIVOR_SOUND_LOG"));
    program.setProcessEnvironment(variables);
    program.setWorkingDirectory(environment.workFolder());
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(TALLIVOR_BINARY_DIR "/src/tallivor"), {});
    ASSERT_TRUE(program.waitForStarted(30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return catchesTermination(program.processId()); }, 30000));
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
