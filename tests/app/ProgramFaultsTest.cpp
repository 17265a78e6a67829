// The real program under faults of the disk and of its surroundings: a full
// disk, a disk that cannot sync, a FIFO in place of the preferences file.
// Each run starts the program in a child process on a document, then ends it
// as the system does at shutdown (SIGTERM): closing saves the document (the
// automatic save is on) and quitting writes the preferences.
#include "ScopedEnvironment.h"

#include "account/Account.h"
#include "document/DocumentWriter.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

QByteArray dataFile(const char *caseName, const char *file)
{
    return ScopedEnvironment::readFile(QStringLiteral(TALLIVOR_TEST_DATA "/%1/%2")
                                           .arg(QString::fromLatin1(caseName), QString::fromLatin1(file)));
}

// Preferences that save documents on closing and sound "Basso" for alerts.
QByteArray savingPreferences()
{
    QByteArray preferences = dataFile("first-run", "expected");
    preferences.replace("0\t // Automatique backup: OFF\n", "1\t // Automatique backup: ON\n");
    preferences.replace("---\t // Sonorisation: 6\n", "Basso\t // Sonorisation: 6\n");
    return preferences;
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

void signalProgram(const QProcess &program, int signal)
{
    // A process that has ended has the id 0: kill(0, ...) would signal the
    // whole process group, the test runner included.
    const qint64 pid = program.processId();
    if (pid > 0)
        ::kill(pid_t(pid), signal);
}

struct ProgramRun
{
    QStringList documents;
    qint64 fileSizeLimit = -1;           // the largest file the program may write
    QList<QPair<QString, QString>> variables; // added to its environment
};

struct Ended
{
    bool finished = false; // false: it did not end on SIGTERM and was killed
    int exitCode = -1;
    QByteArray errors; // its standard error
};

Ended runUntilTerminated(const ScopedEnvironment &environment, const ProgramRun &run)
{
    QProcess program;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    variables.insert(QStringLiteral("XDG_CONFIG_HOME"), environment.configFolder());
    variables.insert(QStringLiteral("HOME"), environment.root());
    variables.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    variables.insert(QStringLiteral("TALLIVOR_SOUND_LOG"), environment.root() + QStringLiteral("/sounds.log"));
    for (const auto &[name, value] : run.variables)
        variables.insert(name, value);
    program.setProcessEnvironment(variables);
    program.setWorkingDirectory(environment.workFolder());
    if (run.fileSizeLimit >= 0) {
        const qint64 limit = run.fileSizeLimit;
        // Writes past the limit then fail with EFBIG, as on a full disk.
        program.setChildProcessModifier([limit] {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit fileSize{};
            ::getrlimit(RLIMIT_FSIZE, &fileSize);
            fileSize.rlim_cur = rlim_t(limit);
            ::setrlimit(RLIMIT_FSIZE, &fileSize);
        });
    }
    program.start(QStringLiteral(TALLIVOR_BINARY_DIR "/src/tallivor"), run.documents);
    Ended ended;
    if (!program.waitForStarted(30000))
        return ended;
    if (!QTest::qWaitFor([&] { return catchesTermination(program.processId()); }, 30000)) {
        signalProgram(program, SIGKILL);
        program.waitForFinished(30000);
        return ended;
    }
    signalProgram(program, SIGTERM);
    ended.finished = program.waitForFinished(30000);
    if (!ended.finished) {
        signalProgram(program, SIGKILL);
        program.waitForFinished(30000);
    }
    ended.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    ended.errors = program.readAllStandardError();
    return ended;
}

class ProgramFaults : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ScopedEnvironment::writeFile(environment.workFile(), preferences));
        Account account;
        account.joursaisie = QStringLiteral("5");
        document = DocumentWriter::wholeDocument(account);
        ASSERT_TRUE(ScopedEnvironment::writeFile(documentPath(), document));
    }
    QString documentPath() const { return environment.root() + QStringLiteral("/Home.tvr"); }
    QByteArray soundLog() const { return ScopedEnvironment::readFile(environment.root() + QStringLiteral("/sounds.log")); }

    ScopedEnvironment environment;
    const QByteArray preferences = savingPreferences();
    QByteArray document;
};

} // namespace

// Neither the document saved at closing nor the preferences written at
// quitting may be replaced by a file that did not reach the disk whole.
// The user hears the alert of the failed save, standard error says why the
// preferences were not written, and the program still quits.
TEST_F(ProgramFaults, AFullOrFailingDiskLeavesTheDocumentAndThePreferencesWhole)
{
    const struct
    {
        const char *name;
        ProgramRun run;
    } cases[] = {
        {"a full disk", ProgramRun{{}, 256, {}}},
        {"a disk that cannot sync",
         ProgramRun{{}, -1,
             {{QStringLiteral("LD_PRELOAD"), QStringLiteral(TALLIVOR_SYNC_FAULT_SHIM)},
              {QStringLiteral("TALLIVOR_SYNC_FAULT"), QStringLiteral("eio")}}}},
    };
    ASSERT_GT(document.size(), 256);
    ASSERT_GT(preferences.size(), 256);
    for (const auto &c : cases) {
        ProgramRun run = c.run;
        run.documents = {documentPath()};
        QFile::remove(environment.root() + QStringLiteral("/sounds.log"));
        const Ended ended = runUntilTerminated(environment, run);
        EXPECT_TRUE(ended.finished) << c.name;
        EXPECT_EQ(ended.exitCode, 1) << c.name;
        EXPECT_TRUE(ended.errors.contains("The preferences could not be written")) << c.name << ": " << ended.errors.toStdString();
        EXPECT_EQ(soundLog().toStdString(), "sound Basso\n") << c.name;
        EXPECT_TRUE(ScopedEnvironment::readFile(documentPath()) == document) << c.name;
        EXPECT_TRUE(ScopedEnvironment::readFile(environment.workFile()) == preferences) << c.name;
        // No temporary file is left beside either.
        EXPECT_EQ(QDir(environment.root()).entryList(QDir::Files).join(u' ').toStdString(), "Home.tvr sounds.log")
            << c.name;
        EXPECT_EQ(QDir(environment.workFolder()).entryList(QDir::Files).join(u' ').toStdString(), "Tallivor prefs")
            << c.name;
    }
}

// Each file is synced before it replaces the old one, and its folder after,
// so that a power cut cannot bring back the old file of a save reported as
// done.
TEST_F(ProgramFaults, EachSavedFileAndItsFolderAreSyncedAroundTheReplacement)
{
    const QString log = environment.root() + QStringLiteral("/sync.log");
    const Ended ended = runUntilTerminated(
        environment, ProgramRun{{documentPath()}, -1,
                         {{QStringLiteral("LD_PRELOAD"), QStringLiteral(TALLIVOR_SYNC_FAULT_SHIM)},
                          {QStringLiteral("TALLIVOR_SYNC_LOG"), log}}});
    ASSERT_TRUE(ended.finished);
    EXPECT_EQ(ended.exitCode, 0);
    const QList<QByteArray> lines = ScopedEnvironment::readFile(log).split('\n');
    for (const QString &saved : {documentPath(), environment.workFile()}) {
        const QFileInfo file(saved);
        const QByteArray renamed = "rename " + file.canonicalFilePath().toUtf8();
        const QByteArray folderSynced = "sync " + file.canonicalPath().toUtf8();
        const qsizetype replaced = lines.indexOf(renamed);
        ASSERT_GE(replaced, 0) << saved.toStdString() << ":\n" << ScopedEnvironment::readFile(log).toStdString();
        EXPECT_TRUE(lines.at(replaced - 1).startsWith("sync ")) << saved.toStdString();
        EXPECT_GT(lines.indexOf(folderSynced, replaced), replaced)
            << saved.toStdString() << ":\n" << ScopedEnvironment::readFile(log).toStdString();
    }
}

// Opening a FIFO blocks until something writes into it: the program would
// hang before its first window, deaf to SIGTERM.
TEST_F(ProgramFaults, AFifoNamedLikeThePreferencesFileIsNeitherReadNorWritten)
{
    ASSERT_TRUE(QFile::remove(environment.workFile()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(environment.workFile()).constData(), 0644), 0);
    const Ended ended = runUntilTerminated(environment, ProgramRun{});
    EXPECT_TRUE(ended.finished);
    EXPECT_EQ(ended.exitCode, 0);
    struct stat status{};
    ASSERT_EQ(::lstat(QFile::encodeName(environment.workFile()).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_FALSE(QFileInfo::exists(environment.configFile()));
}
