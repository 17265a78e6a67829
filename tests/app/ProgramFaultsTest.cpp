// The real program under faults of the disk and of its surroundings: a full
// disk, a disk that cannot sync, a FIFO in place of the preferences file.
// Each run starts the program on a document, then ends it as the system does
// at shutdown (SIGTERM): closing saves the document (the automatic save is
// on) and quitting writes the preferences.
#include "DueDocument.h"
#include "ProgramProcess.h"
#include "support/ScopedEnvironment.h"

#include "document/DocumentWriter.h"
#include "ledger/Account.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <csignal>

#include <sys/stat.h>

namespace {

class ProgramFaults : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ScopedEnvironment::writeFile(folders.workPreferences(), preferences));
        Account account;
        account.joursaisie = QStringLiteral("5");
        document = DocumentWriter::wholeDocument(account);
        ASSERT_TRUE(ScopedEnvironment::writeFile(documentPath(), document));
    }
    // A program in the test's folders, its sounds logged.
    void prepare(ProgramProcess &program) const
    {
        folders.apply(program);
        program.environment().insert(QStringLiteral("TALLIVOR_SOUND_LOG"), soundLogPath());
    }
    QString documentPath() const { return folders.root() + QStringLiteral("/Home.tvr"); }
    QString soundLogPath() const { return folders.root() + QStringLiteral("/sounds.log"); }

    ProgramFolders folders;
    const QByteArray preferences = savingPreferences();
    QByteArray document;
};

} // namespace

// Neither the document saved at closing nor the preferences written at
// quitting may be replaced by a file that did not reach the disk whole.
// The user hears the alert of the failed save, standard error says why the
// preferences were not written, and the program still quits, with status 1.
TEST_F(ProgramFaults, AFullOrFailingDiskLeavesTheDocumentAndThePreferencesWhole)
{
    const char *const faults[] = {"a full disk", "a disk that cannot sync"};
    ASSERT_GT(document.size(), 256);
    ASSERT_GT(preferences.size(), 256);
    for (const char *fault : faults) {
        SCOPED_TRACE(fault);
        QFile::remove(soundLogPath());
        ProgramProcess program;
        prepare(program);
        if (fault == faults[0]) {
            program.limitFileSize(256);
        } else {
            program.environment().insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TALLIVOR_SYNC_FAULT_SHIM));
            program.environment().insert(QStringLiteral("TALLIVOR_SYNC_FAULT"), QStringLiteral("eio"));
        }
        ASSERT_TRUE(program.start({documentPath()}));
        const auto ended = program.terminate(1);
        EXPECT_TRUE(ended) << ended.message();
        EXPECT_TRUE(program.standardError().contains("The preferences could not be written"))
            << program.standardError().toStdString();
        EXPECT_EQ(ScopedEnvironment::readFile(soundLogPath()).toStdString(), "sound Basso\n");
        EXPECT_TRUE(ScopedEnvironment::readFile(documentPath()) == document);
        EXPECT_TRUE(ScopedEnvironment::readFile(folders.workPreferences()) == preferences);
        // No temporary file is left beside either.
        EXPECT_EQ(QDir(folders.root()).entryList(QDir::Files).join(u' ').toStdString(), "Home.tvr sounds.log");
        EXPECT_EQ(QDir(folders.workFolder()).entryList(QDir::Files).join(u' ').toStdString(), "Tallivor prefs");
    }
}

// Each file is synced before it replaces the old one, and its folder after,
// so that a power cut cannot bring back the old file of a save reported as
// done.
TEST_F(ProgramFaults, EachSavedFileAndItsFolderAreSyncedAroundTheReplacement)
{
    const QString log = folders.root() + QStringLiteral("/sync.log");
    ProgramProcess program;
    prepare(program);
    program.environment().insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TALLIVOR_SYNC_FAULT_SHIM));
    program.environment().insert(QStringLiteral("TALLIVOR_SYNC_LOG"), log);
    ASSERT_TRUE(program.start({documentPath()}));
    ASSERT_TRUE(program.terminate());

    const QList<QByteArray> lines = ScopedEnvironment::readFile(log).split('\n');
    for (const QString &saved : {documentPath(), folders.workPreferences()}) {
        SCOPED_TRACE(saved.toStdString() + ":\n" + ScopedEnvironment::readFile(log).toStdString());
        const QFileInfo file(saved);
        const qsizetype replaced = lines.indexOf("rename " + file.canonicalFilePath().toUtf8());
        ASSERT_GT(replaced, 0);
        EXPECT_TRUE(lines.at(replaced - 1).startsWith("sync "));
        EXPECT_GT(lines.indexOf("sync " + file.canonicalPath().toUtf8(), replaced), replaced);
    }
}

// A preferences file that is not read (opening a FIFO would block until
// something writes into it: the program would hang before its first window,
// deaf to SIGTERM) leaves the run on the defaults. The run says so on
// standard error and in an alert, which a SIGTERM does not wait for; the
// file is neither read nor written, and the quit ends with status 0.
TEST_F(ProgramFaults, APreferencesFileThatIsNotReadIsReportedAndLeftAsItIs)
{
    const QByteArray path = QFile::encodeName(folders.workPreferences());
    // One category of 9 MB: its file would be written past the bound.
    const QByteArray large = "500\n1\n" + QByteArray(9 * 1024 * 1024, 'x') + '\n';
    struct Case
    {
        const char *what;
        std::function<bool()> make;
        const char *why;
    };
    const Case cases[] = {
        {"a FIFO", [&] { return ::mkfifo(path.constData(), 0644) == 0; }, "(not a plain file)"},
        {"written past 8 MB", [&] { return ScopedEnvironment::writeFile(folders.workPreferences(), large); },
         "(over 8 MB as Tallivor would write it)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(folders.workPreferences());
        QFile::remove(soundLogPath());
        ASSERT_TRUE(c.make());
        ProgramProcess program;
        prepare(program);
        ASSERT_TRUE(program.start());
        const auto ended = program.terminate(0);
        EXPECT_TRUE(ended) << ended.message();
        const std::string said = program.standardError().toStdString();
        EXPECT_NE(said.find("Tallivor: The preferences file " + path.toStdString() + " cannot be read "
                            + c.why + "; it is left as it is"),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find("this run's settings will not be written."), std::string::npos) << said;
        // The run is on the built-in settings, whose alert sound is none.
        EXPECT_FALSE(QFileInfo::exists(soundLogPath()));
        struct stat status{};
        ASSERT_EQ(::lstat(path.constData(), &status), 0);
        if (&c == &cases[0]) {
            EXPECT_TRUE(S_ISFIFO(status.st_mode));
        } else {
            EXPECT_TRUE(ScopedEnvironment::readFile(folders.workPreferences()) == large);
        }
        EXPECT_FALSE(QFileInfo::exists(folders.configPreferences()));
    }
}

// A file-size limit smaller than the document (as `ulimit -f` sets): the
// save at a quit the system asks for is refused, not the end of the
// program. Standard error names the document and why, and says that the
// program waits for an answer in its window; the program stays up with its
// changes, and the document on disk stays whole. With auto-save off the
// same quit waits too, and says so.
TEST_F(ProgramFaults, AQuitTheSystemAsksThatCannotSaveSaysWhyAndTheProgramWaitsWithItsChanges)
{
    QByteArray notSaving = preferences;
    notSaving.replace("1\t // Automatique backup: ON\n", "0\t // Automatique backup: OFF\n");
    const struct
    {
        const char *what;
        qint64 limit;
        QByteArray preferences;
        const char *why;
    } cases[] = {
        {"past the file-size limit", 256, preferences,
         "(it could not be saved: The file would pass the size limit set for Tallivor. (write: File too large))"},
        {"auto-save off", -1, notSaving, "(its changes are not saved, and auto-save is off)"},
    };
    const QByteArray due = documentDue();
    ASSERT_GT(due.size(), 256);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ScopedEnvironment::writeFile(documentPath(), due));
        ASSERT_TRUE(ScopedEnvironment::writeFile(folders.workPreferences(), c.preferences));
        ProgramProcess program;
        prepare(program);
        program.environment().insert(QStringLiteral("TALLIVOR_TODAY"), QStringLiteral("2025-03-15"));
        if (c.limit >= 0)
            program.limitFileSize(c.limit);
        ASSERT_TRUE(program.start({documentPath()}));
        ASSERT_TRUE(program.sendSignal(SIGTERM));
        const QByteArray waiting = "keeps Tallivor from quitting";
        ASSERT_TRUE(program.waitFor([&] { return program.standardError().contains(waiting); },
                                    QStringLiteral("waiting for the line that says why the program stays")));
        const QByteArray said = program.standardError();
        const QByteArray line = "Tallivor: " + QFile::encodeName(documentPath()) + ' ' + waiting + ' ' + c.why
            + "; Tallivor waits for an answer in its window.\n";
        EXPECT_TRUE(said.contains(line)) << said.toStdString();
        // One line for the document, whatever else failed.
        EXPECT_EQ(said.count(QFile::encodeName(documentPath())), 1) << said.toStdString();
        EXPECT_TRUE(program.isRunning());
        ASSERT_TRUE(program.kill());
        EXPECT_TRUE(ScopedEnvironment::readFile(documentPath()) == due);
        if (c.limit < 0)
            continue;
        // The limit lifted, a new run makes the same changes and keeps them.
        ProgramProcess unlimited;
        prepare(unlimited);
        unlimited.environment().insert(QStringLiteral("TALLIVOR_TODAY"), QStringLiteral("2025-03-15"));
        ASSERT_TRUE(unlimited.start({documentPath()}));
        const auto ended = unlimited.terminate(0);
        EXPECT_TRUE(ended) << ended.message();
        EXPECT_FALSE(ScopedEnvironment::readFile(documentPath()) == due);
    }
}

// Once the new file has replaced the old one, the write is done: a folder
// that cannot be synced afterwards leaves the document saved and the
// preferences written (the quit ends with status 0), and standard error
// says of each that it may not survive a power cut.
TEST_F(ProgramFaults, AFolderThatCannotBeSyncedAfterTheReplacementLeavesEverythingSaved)
{
    const QByteArray due = documentDue();
    ASSERT_TRUE(ScopedEnvironment::writeFile(documentPath(), due));
    ProgramProcess program;
    prepare(program);
    program.environment().insert(QStringLiteral("TALLIVOR_TODAY"), QStringLiteral("2025-03-15"));
    program.environment().insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TALLIVOR_WRITE_FAULT_SHIM));
    program.environment().insert(QStringLiteral("TALLIVOR_WRITE_FAULT"),
                                 QStringLiteral("sync-folder 5 ") + QFileInfo(folders.root()).canonicalFilePath());
    struct stat before{};
    ASSERT_EQ(::stat(QFile::encodeName(folders.workPreferences()).constData(), &before), 0);
    ASSERT_TRUE(program.start({documentPath()}));
    const auto ended = program.terminate(0);
    EXPECT_TRUE(ended) << ended.message();
    const QByteArray said = program.standardError();
    EXPECT_EQ(said.count("is saved, but its folder could not be synced"), 2) << said.toStdString();
    EXPECT_EQ(said.count("may not survive a power cut now."), 2) << said.toStdString();
    EXPECT_FALSE(ScopedEnvironment::readFile(documentPath()) == due);
    struct stat after{};
    ASSERT_EQ(::stat(QFile::encodeName(folders.workPreferences()).constData(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_FALSE(QFileInfo::exists(soundLogPath()));
}
