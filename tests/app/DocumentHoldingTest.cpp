// Documents held by real programs: a program holds each document it has
// open, so that a second program (one that does not meet the first, as a
// run with another cache folder) cannot open it and write it back over the
// first one's save; a save writes only over the file its window read; a
// save killed at any step leaves a whole document that the next run opens,
// and the next save removes what it left, nothing else. Each run quits as
// the system asks at shutdown (SIGTERM): closing saves every document (the
// auto-save is on). No test here bounds how fast a program answers.
#include "ProgramProcess.h"
#include "support/FileBytes.h"
#include "support/ScopedEnvironment.h"

#include "document/DocumentReader.h"
#include "document/DocumentWriter.h"
#include "files/FilePath.h"
#include "files/FileWriter.h"
#include "ledger/Account.h"
#include "support/ForkedChild.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testfiles::readRaw;
using testfiles::writeRaw;

// A document that a run on 2025-03-xx catches up by one monthly operation,
// written without asking (a run in February has nothing to write); or, not
// due, one that the run leaves unchanged, so that a save refused at
// closing closes without a question.
QByteArray documentDue(const QString &day, bool due = true)
{
    Account account;
    account.joursaisie = day;
    account.FieldOpAutoMois()->appendRow({" ", "03", "CB", "Rent", "Home", "500.00", "", ""});
    account.gDateAuto = due ? 202502 : 202503;
    return DocumentWriter::wholeDocument(account);
}

// The account a document holds, as the program reads it.
struct ReadBack
{
    DocumentStatus status = DocumentStatus::Unreadable;
    int operations = 0;
    QString day;
};

ReadBack readBackOf(const QByteArray &document)
{
    Account account;
    const ReadContext context{QDate(2025, 3, 15)};
    ReadBack read;
    read.status = DocumentReader::read(document, account, context).status;
    read.operations = account.ledger()->rowCount();
    read.day = account.joursaisie;
    return read;
}

ReadBack readBack(const QString &path)
{
    return readBackOf(ScopedEnvironment::readFile(path));
}

// The hidden files that saves leave in the folder.
QStringList leftovers(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral(".*.tallivor-*")}, QDir::Files | QDir::Hidden | QDir::System);
}

// Whether the process has the file open: a window holds its document's
// file open as long as it has the document, locks or not.
bool hasOpen(qint64 pid, const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString &fd : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFileInfo(descriptors.filePath(fd)).symLinkTarget() == canonical)
            return true;
    }
    return false;
}

::testing::AssertionResult waitUntilOpen(ProgramProcess &program, const QString &path)
{
    const qint64 pid = program.processId();
    return program.waitFor([pid, path] { return pid > 0 && hasOpen(pid, path); },
                           QStringLiteral("waiting for the program to open ") + path);
}

bool isStopped(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray stat = file.readAll();
    const qsizetype after = stat.lastIndexOf(')');
    return after > 0 && stat.mid(after + 2, 1) == "T";
}

class DocumentHolding : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ScopedEnvironment::writeFile(folders.workPreferences(), savingPreferences()));
    }
    // A program of these folders (or others), its sounds logged, today as
    // given.
    void prepare(ProgramProcess &program, const ProgramFolders &where, const QString &today = "2025-03-15") const
    {
        where.apply(program);
        program.environment().insert(QStringLiteral("TALLIVOR_SOUND_LOG"), soundLog());
        program.environment().insert(QStringLiteral("TALLIVOR_TODAY"), today);
    }
    QString file(const QString &name) const { return QFileInfo(folders.root()).canonicalFilePath() + u'/' + name; }
    QString soundLog() const { return folders.root() + QStringLiteral("/sounds.log"); }
    QByteArray sounds() const { return ScopedEnvironment::readFile(soundLog()); }

    ProgramFolders folders;
};

} // namespace

// The first program holds the document: a second one, which does not meet
// it, refuses it and says why, stays up, and its quit leaves the first
// one's save as it is.
TEST_F(DocumentHolding, ASecondProgramIsRefusedADocumentTheFirstHolds)
{
    const QString path = file(QStringLiteral("Home.tvr"));
    ASSERT_TRUE(ScopedEnvironment::writeFile(path, documentDue(QStringLiteral("5"))));
    ProgramProcess first;
    prepare(first, folders);
    ASSERT_TRUE(first.start({path}));
    ASSERT_TRUE(waitUntilOpen(first, path));

    // Another cache folder: another program, in February (had it read the
    // document, it would write it back without the operation of March).
    ProgramFolders elsewhere;
    ASSERT_TRUE(ScopedEnvironment::writeFile(elsewhere.workPreferences(), savingPreferences()));
    ProgramProcess second;
    prepare(second, elsewhere, QStringLiteral("2025-02-20"));
    ASSERT_TRUE(second.start({path}));
    ASSERT_TRUE(second.waitFor([&] { return second.standardError().contains("Open it again once that one has closed it."); },
                               QStringLiteral("waiting for the refusal on standard error")));
    EXPECT_TRUE(second.standardError().contains(
        ("Tallivor: " + path + ": This document is open in another window or in another Tallivor.").toUtf8()))
        << second.standardError().toStdString();
    EXPECT_TRUE(second.staysUp(500));

    ASSERT_TRUE(first.terminate());
    EXPECT_EQ(readBack(path).operations, 1);
    ASSERT_TRUE(second.terminate());
    const ReadBack left = readBack(path);
    EXPECT_EQ(left.status, DocumentStatus::Read);
    EXPECT_EQ(left.operations, 1);
}

// Any path to a document the program has open (a link, a hard link) comes
// to its window: nothing is refused, nothing said.
TEST_F(DocumentHolding, EveryPathToAnOpenDocumentIsThatDocument)
{
    const QString path = file(QStringLiteral("Home.tvr"));
    ASSERT_TRUE(ScopedEnvironment::writeFile(path, documentDue(QStringLiteral("5"))));
    const QString link = file(QStringLiteral("Shortcut.tvr"));
    const QString hardLink = file(QStringLiteral("Other name.tvr"));
    ASSERT_TRUE(QFile::link(path, link));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(hardLink).constData()), 0);
    ProgramProcess program;
    prepare(program, folders);
    ASSERT_TRUE(program.start({path}));
    ASSERT_TRUE(waitUntilOpen(program, path));
    for (const QString &name : {link, hardLink}) {
        ProgramProcess handing;
        prepare(handing, folders);
        ASSERT_TRUE(handing.runToExit({name}));
    }
    ASSERT_TRUE(program.terminate());
    EXPECT_FALSE(program.standardError().contains("Tallivor: ")) << program.standardError().toStdString();
    EXPECT_TRUE(sounds().isEmpty()) << sounds().toStdString();
}

// A document replaced, while open, by a link to another open document: the
// save through that path is refused (the alert sounds), and neither file is
// written over.
TEST_F(DocumentHolding, ASaveThroughALinkToAnotherOpenDocumentIsRefused)
{
    const QString first = file(QStringLiteral("First.tvr"));
    const QString second = file(QStringLiteral("Second.tvr"));
    ASSERT_TRUE(ScopedEnvironment::writeFile(first, documentDue(QStringLiteral("1"), false)));
    ASSERT_TRUE(ScopedEnvironment::writeFile(second, documentDue(QStringLiteral("2"), false)));
    const QByteArray firstBytes = ScopedEnvironment::readFile(first);
    ProgramProcess program;
    prepare(program, folders);
    ASSERT_TRUE(program.start({first, second}));
    ASSERT_TRUE(waitUntilOpen(program, first));
    ASSERT_TRUE(waitUntilOpen(program, second));
    ASSERT_TRUE(QFile::rename(first, first + QStringLiteral(".moved")));
    ASSERT_TRUE(QFile::link(second, first));

    ASSERT_TRUE(program.terminate());
    EXPECT_EQ(sounds().toStdString(), "sound Basso\n");
    EXPECT_TRUE(QFileInfo(first).isSymLink());
    EXPECT_EQ(ScopedEnvironment::readFile(first + QStringLiteral(".moved")), firstBytes);
    // The second document holds its own account, saved by its own window.
    const ReadBack secondLeft = readBack(second);
    EXPECT_EQ(secondLeft.status, DocumentStatus::Read);
    EXPECT_EQ(secondLeft.day, QStringLiteral("2"));
}

// A document whose name is no UTF-8, opened through a link whose name is
// text, is saved through the link as one whose name is text: its window
// writes the very file it read (no refusal, no alert), never the file of
// text that the target's name reads as, which is left as it is where
// there is one.
TEST_F(DocumentHolding, ADocumentOpenedThroughALinkToANameThatIsNoUtf8IsSavedThroughIt)
{
    const QByteArray root = FilePath::toNative(file(QString()));
    for (const char *folder : {"x", "d\xfe", "d\xef\xbf\xbd"})
        ASSERT_EQ(::mkdir((root + folder).constData(), 0700), 0);
    const struct
    {
        const char *what;
        QByteArray target; // the link's, as written in it
        QByteArray file;   // the document, after the root
        QByteArray twin;   // the file of text it reads as, when there is one
    } cases[] = {
        {"beside, a twin there", "../k\xff" "e.tvr", "k\xff" "e.tvr", "k\xef\xbf\xbd" "e.tvr"},
        {"in a folder of bytes", "../d\xfe/Acct.tvr", "d\xfe/Acct.tvr", "d\xef\xbf\xbd/Acct.tvr"},
        {"whole path", root + "x/k\xfd" "e.tvr", "x/k\xfd" "e.tvr", ""},
    };
    int number = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString link = file(QStringLiteral("x/ok%1.tvr").arg(++number));
        ASSERT_TRUE(writeRaw(root + c.file, documentDue(QStringLiteral("5"))));
        ASSERT_EQ(::symlink(c.target.constData(), FilePath::toNative(link).constData()), 0);
        const QByteArray twin = documentDue(QStringLiteral("7"), false);
        if (!c.twin.isEmpty()) {
            ASSERT_TRUE(writeRaw(root + c.twin, twin));
        }

        ProgramProcess program;
        prepare(program, folders);
        ASSERT_TRUE(program.start({link}));
        ASSERT_TRUE(waitUntilOpen(program, link));
        // Closing saves the operation caught up, through the link.
        ASSERT_TRUE(program.terminate());
        EXPECT_FALSE(program.standardError().contains("Tallivor: ")) << program.standardError().toStdString();
        EXPECT_TRUE(sounds().isEmpty()) << sounds().toStdString();
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        const ReadBack saved = readBackOf(readRaw(root + c.file));
        EXPECT_EQ(saved.status, DocumentStatus::Read);
        EXPECT_EQ(saved.operations, 1);
        if (!c.twin.isEmpty()) {
            EXPECT_EQ(readRaw(root + c.twin), twin);
        }
    }
}

// A save killed at any step leaves the document old or new, whole; no lock
// outlives its program, so the next run opens it, and its save removes the
// hidden file the killed one left. The user's own files beside it stay,
// those of the preferences' folder too.
TEST_F(DocumentHolding, ASaveKilledAtAnyStepLeavesAWholeDocumentTheNextRunOpens)
{
    const QString path = file(QStringLiteral("Home.tvr"));
    const QStringList users = {QStringLiteral("Home.tvr.backup"), QStringLiteral("Home.tvr.Ab12Cd"),
                               QStringLiteral(".Home.tvr.swp")};
    for (const QString &name : users)
        ASSERT_TRUE(ScopedEnvironment::writeFile(file(name), "the user's\n"));
    const QString prefsBackup = folders.workFolder() + QStringLiteral("/Tallivor prefs.backup");
    ASSERT_TRUE(ScopedEnvironment::writeFile(prefsBackup, "the user's\n"));

    for (const char *step : {"tmpfile", "name", "replace", "folder"}) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(ScopedEnvironment::writeFile(path, documentDue(QStringLiteral("5"))));
        // A killed save of the preferences left its file as well.
        const QString prefsLeftover = folders.workFolder() + QStringLiteral("/.Tallivor prefs.tallivor-Zq81Lx");
        ASSERT_TRUE(ScopedEnvironment::writeFile(prefsLeftover, savingPreferences()));
        {
            ProgramProcess killed;
            prepare(killed, folders);
            killed.environment().insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TALLIVOR_SAVE_STOP_SHIM));
            killed.environment().insert(QStringLiteral("TALLIVOR_STOP_PATH"), path);
            killed.environment().insert(QStringLiteral("TALLIVOR_STOP_AT"), QString::fromLatin1(step));
            ASSERT_TRUE(killed.start({path}));
            ASSERT_TRUE(waitUntilOpen(killed, path));
            ASSERT_TRUE(killed.sendSignal(SIGTERM));
            const qint64 pid = killed.processId();
            ASSERT_GT(pid, 0);
            ASSERT_TRUE(killed.waitFor([pid] { return isStopped(pid); },
                                       QStringLiteral("waiting for the save to stop at its step"), 60000));
            ASSERT_TRUE(killed.kill());
        }
        const ReadBack left = readBack(path);
        EXPECT_EQ(left.status, DocumentStatus::Read);
        const bool replaced = QLatin1String(step) == QLatin1String("folder");
        EXPECT_EQ(left.operations, replaced ? 1 : 0);
        EXPECT_EQ(leftovers(folders.root()).size(), QLatin1String(step) == QLatin1String("replace") ? 1 : 0)
            << leftovers(folders.root()).join(u' ').toStdString();

        QFile::remove(soundLog());
        ProgramProcess next;
        prepare(next, folders);
        ASSERT_TRUE(next.start({path}));
        ASSERT_TRUE(next.terminate());
        EXPECT_FALSE(next.standardError().contains("Tallivor: ")) << next.standardError().toStdString();
        EXPECT_TRUE(sounds().isEmpty()) << sounds().toStdString();
        EXPECT_EQ(readBack(path).operations, 1);
        EXPECT_TRUE(leftovers(folders.root()).isEmpty()) << leftovers(folders.root()).join(u' ').toStdString();
        EXPECT_TRUE(leftovers(folders.workFolder()).isEmpty())
            << leftovers(folders.workFolder()).join(u' ').toStdString();
        for (const QString &name : users)
            EXPECT_EQ(ScopedEnvironment::readFile(file(name)), "the user's\n") << name.toStdString();
        EXPECT_EQ(ScopedEnvironment::readFile(prefsBackup), "the user's\n");
    }
}

// Where the file system makes no unnamed file but takes locks (a FAT or
// exFAT stick), a save makes its new file under its hidden name at once and
// locks it. Another program that removes leftovers of killed saves at that
// very moment (here its own save over the same file, which removes them
// once it has written the file) never removes the save's file once it is
// locked, but removes a leftover that nobody holds; a new file it removed
// before the lock (nobody held it yet) is seen gone, and the save makes
// another. Either way the save (a Save As over that file) completes.
TEST_F(DocumentHolding, ANamedNewFileIsNeverRemovedOnceLockedAndTheSaveCompletes)
{
    const QString path = file(QStringLiteral("Home.tvr"));
    const QString other = file(QStringLiteral("Other.tvr"));
    const QString leftover = file(QStringLiteral(".Home.tvr.tallivor-Ab12Cd"));
    const struct
    {
        const char *step;
        int hiddenAfterRemoval; // the hidden files left while the save waits
    } cases[] = {
        {"locked", 1}, // the save's own, locked
        {"lock", 0},   // not locked yet: removed with the leftover
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.step);
        ASSERT_TRUE(ScopedEnvironment::writeFile(path, documentDue(QStringLiteral("5"), false)));
        ASSERT_TRUE(ScopedEnvironment::writeFile(other, documentDue(QStringLiteral("5"))));
        ASSERT_TRUE(ScopedEnvironment::writeFile(leftover, "a killed save's\n"));
        QFile::remove(soundLog());
        ProgramProcess program(QStringLiteral(TALLIVOR_HAND_PROGRAM));
        prepare(program, folders);
        program.environment().insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TALLIVOR_SAVE_STOP_SHIM));
        program.environment().insert(QStringLiteral("TALLIVOR_STOP_PATH"), path);
        program.environment().insert(QStringLiteral("TALLIVOR_STOP_AT"), QString::fromLatin1(c.step));
        program.environment().insert(QStringLiteral("TALLIVOR_STOP_UNNAMED"), QStringLiteral("refused"));
        ASSERT_TRUE(program.start({other}));
        ASSERT_TRUE(program.waitForState("accounts=Other.tvr*", nullptr));
        ASSERT_TRUE(program.tell("save-as"));
        ASSERT_TRUE(program.waitForState("modal=QFileDialog", nullptr));
        ASSERT_TRUE(program.tell("choose " + QFile::encodeName(path)));
        ASSERT_TRUE(program.waitForState("modal=ReplaceFile", nullptr));
        // The save waits at its step, its file named.
        ASSERT_TRUE(program.send("answer Replace"));
        const qint64 pid = program.processId();
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(program.waitFor([pid] { return isStopped(pid); },
                                    QStringLiteral("waiting for the save to stop at its step")));
        ASSERT_EQ(leftovers(folders.root()).size(), 2) << leftovers(folders.root()).join(u' ').toStdString();

        ForkedChild another([&] {
            DiskFileWriter writer;
            WriteTarget target;
            target.rule = WriteTarget::Rule::NotHeldElsewhere;
            const bool written = writer.write(path, "another program's\n", target) == FileWriter::Outcome::Written;
            ForkedChild::report(written ? "written" : "refused");
            return 0;
        });
        ASSERT_TRUE(another.finish(60000));
        EXPECT_TRUE(another.exitedWith(0));
        EXPECT_EQ(another.report(), "written");
        EXPECT_FALSE(QFileInfo::exists(leftover));
        EXPECT_EQ(leftovers(folders.root()).size(), c.hiddenAfterRemoval)
            << leftovers(folders.root()).join(u' ').toStdString();

        ASSERT_TRUE(program.sendSignal(SIGCONT));
        ASSERT_TRUE(program.answerTo("answer Replace"));
        ASSERT_TRUE(program.waitForState("accounts=Home.tvr", nullptr));
        ASSERT_TRUE(program.terminate(0));
        EXPECT_FALSE(program.standardError().contains("Tallivor: ")) << program.standardError().toStdString();
        const ReadBack left = readBack(path);
        EXPECT_EQ(left.status, DocumentStatus::Read);
        EXPECT_EQ(left.operations, 1);
        EXPECT_TRUE(leftovers(folders.root()).isEmpty()) << leftovers(folders.root()).join(u' ').toStdString();
    }
}

// A document on a read-only medium is held (a lock needs no writing) and
// opens as any other; its save at closing fails, which the alert says.
TEST_F(DocumentHolding, ADocumentOnAReadOnlyMountOpens)
{
    QString why;
    if (!ProgramProcess::canBindReadOnly(&why))
        GTEST_SKIP() << why.toStdString();
    const QString folder = file(QStringLiteral("medium"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Home.tvr");
    ASSERT_TRUE(ScopedEnvironment::writeFile(path, documentDue(QStringLiteral("5"), false)));
    const QByteArray bytes = ScopedEnvironment::readFile(path);
    ProgramProcess program;
    prepare(program, folders);
    program.bindReadOnly(folder);
    ASSERT_TRUE(program.start({path}));
    ASSERT_TRUE(waitUntilOpen(program, path));
    ASSERT_TRUE(program.terminate());
    // Opened without a word; its save at closing failed.
    EXPECT_FALSE(program.standardError().contains("Tallivor: ")) << program.standardError().toStdString();
    EXPECT_EQ(sounds().toStdString(), "sound Basso\n");
    EXPECT_EQ(ScopedEnvironment::readFile(path), bytes);
}

// Where the file system takes no lock (NFS without its lock service), a
// document opens as before locks were taken, with a line on standard
// error; the save still writes only over the file its window read, and
// leaves no file of its own beside it.
TEST_F(DocumentHolding, OnAFileSystemWithoutLocksTheSaveCheckStillHolds)
{
    const QString path = file(QStringLiteral("Home.tvr"));
    for (const bool replacedMeanwhile : {false, true}) {
        SCOPED_TRACE(replacedMeanwhile ? "replaced meanwhile" : "untouched");
        ASSERT_TRUE(ScopedEnvironment::writeFile(path, documentDue(QStringLiteral("5"), !replacedMeanwhile)));
        QFile::remove(soundLog());
        ProgramProcess program;
        prepare(program, folders);
        program.environment().insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TALLIVOR_NO_LOCK_SHIM));
        ASSERT_TRUE(program.start({path}));
        ASSERT_TRUE(waitUntilOpen(program, path));
        const QByteArray other = documentDue(QStringLiteral("7"));
        if (replacedMeanwhile) {
            const QString put = file(QStringLiteral("put.tvr"));
            ASSERT_TRUE(ScopedEnvironment::writeFile(put, other));
            ASSERT_EQ(::rename(QFile::encodeName(put).constData(), QFile::encodeName(path).constData()), 0);
        }
        ASSERT_TRUE(program.terminate());
        EXPECT_TRUE(program.standardError().contains(
            ("Tallivor: " + path + " cannot be locked (No locks available)").toUtf8()))
            << program.standardError().toStdString();
        if (replacedMeanwhile) {
            EXPECT_EQ(sounds().toStdString(), "sound Basso\n");
            EXPECT_EQ(ScopedEnvironment::readFile(path), other);
        } else {
            EXPECT_TRUE(sounds().isEmpty()) << sounds().toStdString();
            EXPECT_EQ(readBack(path).operations, 1);
        }
        EXPECT_TRUE(leftovers(folders.root()).isEmpty()) << leftovers(folders.root()).join(u' ').toStdString();
        EXPECT_TRUE(leftovers(folders.workFolder()).isEmpty());
    }
}
