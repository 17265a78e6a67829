// Writes the system refuses, seen from the windows: each step a disk can
// refuse (a full disk, a used-up quota, a read-only disk, a folder or a file
// Tallivor may not write, an I/O error on a write or on the renaming) fails
// the save of a document, an export and a printout alike, and the alert and
// standard error say why and name the file; the file that was there stays
// whole. A folder that cannot be synced once the new file is in place
// leaves a saved file: the write is done, and standard error says it may
// not survive a power cut.
//
// The faults come from a shim preloaded into this test program (see
// WriteFaultShim.cpp), armed around each write on the test's folder alone.
#include "ExchangeFixtures.h"
#include "ScriptedPrintService.h"

#include "account-windows/WindowFixture.h"
#include "support/AccessList.h"
#include "support/ArmedWriteFault.h"
#include "support/StandardErrorCapture.h"

#include "document/AccountDocument.h"
#include "document/DocumentWriter.h"
#include "windows/PrintService.h"
#include "settings/PreferencesFile.h"
#include "texts/TextTable.h"
#include "windows/MenuBar1.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <functional>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace windowtests;

namespace {

// The shim's fault, set while it lives.
class Fault
{
public:
    Fault(const char *call, int error, const QString &where)
    {
        const QByteArray fault = QByteArray(call) + ' ' + QByteArray::number(error) + ' ' + QFile::encodeName(where);
        ::setenv("TALLIVOR_WRITE_FAULT", fault.constData(), 1);
    }
    ~Fault() { ::unsetenv("TALLIVOR_WRITE_FAULT"); }
    Fault(const Fault &) = delete;
    Fault &operator=(const Fault &) = delete;
};

bool shimLoaded()
{
    return ::dlsym(RTLD_DEFAULT, "tallivor_write_fault_shim") != nullptr;
}

struct Refusal
{
    const char *what;
    const char *call;
    int error;
    QString reason; // empty: the file is written all the same
    bool unsynced = false; // written, its folder not synced
};

std::vector<Refusal> refusals()
{
    return {
        {"a full disk", "write", ENOSPC, Erreurs::WriteDiskFull()},
        {"a used-up quota", "write", EDQUOT, Erreurs::WriteQuotaUsedUp()},
        {"a read-only disk", "create", EROFS, Erreurs::WriteReadOnly()},
        // The file there, which Tallivor may write, is written in place.
        {"a folder Tallivor may not write in", "create", EACCES, QString()},
        {"a read-only file", "access", EACCES, Erreurs::WriteFileRefused()},
        {"an I/O error on a write", "write", EIO, Erreurs::WriteDiskError()},
        {"an I/O error on the renaming", "rename", EIO, Erreurs::WriteDiskError()},
        {"a folder that cannot be synced", "sync-folder", EIO, QString(), true},
    };
}

class WriteFailureTest : public AccountWindowTest
{
protected:
    void SetUp() override
    {
        AccountWindowTest::SetUp();
        ASSERT_TRUE(shimLoaded()) << "the write fault shim is not preloaded";
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("files")));
        files = QFileInfo(folder.filePath(QStringLiteral("files"))).canonicalFilePath();
        PrintService::set(&printing);
        // Where a write in place keeps a copy the folder does not take.
        m_stateHome = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", QFile::encodeName(folder.filePath(QStringLiteral("state"))));
    }
    void TearDown() override
    {
        qputenv("XDG_STATE_HOME", m_stateHome);
        ::unsetenv("TALLIVOR_WRITE_FAULT");
        PrintService::set(nullptr);
        delete document.data();
        AccountWindowTest::TearDown();
    }

    QString file(const QString &name) const { return files + u'/' + name; }
    // Hidden files a write left beside its file, or in the state folder:
    // none, whatever failed.
    QStringList leftovers() const
    {
        return QDir(files).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System)
            + QDir(folder.filePath(QStringLiteral("state/tallivor"))).entryList(QDir::Files | QDir::Hidden);
    }
    QString errorFile() const { return folder.filePath(QStringLiteral("stderr")); }
    // Opens the document "Home.tvr" at the path in a window of its own, and
    // changes its entry day from the 5 it was saved with to 6.
    void openWithAChange(const QString &path)
    {
        delete document.data();
        document = new Fenetre1;
        document->setWindowTitle(QStringLiteral("Home.tvr"));
        ASSERT_EQ(document->Lecture(path), Fenetre1::LectureStatus::Read);
        document->account()->joursaisie = QStringLiteral("6");
        document->account()->setBmodif(true);
    }

    // Runs the command under the fault; what the alert and standard error
    // said.
    std::pair<QString, QByteArray> underFault(const Refusal &refusal, const std::function<void()> &command)
    {
        StandardErrorCapture capture(errorFile());
        {
            const Fault fault(refusal.call, refusal.error, files);
            command();
        }
        settle();
        const QString alert = shownAlert();
        dismissAlert();
        return {alert, capture.text()};
    }

    // What is said of a refused write into that file, after the command.
    static void expectRefusal(const Refusal &refusal, const std::pair<QString, QByteArray> &said, const QString &path)
    {
        EXPECT_EQ(said.first, Erreurs::erreur11() + u'\n' + refusal.reason + u'\n' + path);
        EXPECT_TRUE(said.second.contains(QFile::encodeName(path))) << said.second.toStdString();
        EXPECT_TRUE(said.second.contains(refusal.reason.toUtf8())) << said.second.toStdString();
        // One line of the program's (Qt may add lines of its own).
        EXPECT_EQ(said.second.count("Tallivor: "), 1) << said.second.toStdString();
    }
    static void expectSaved(const Refusal &refusal, const std::pair<QString, QByteArray> &said, const QString &path)
    {
        EXPECT_EQ(said.first, QString());
        if (!refusal.unsynced) {
            EXPECT_EQ(said.second.count("Tallivor: "), 0) << said.second.toStdString();
            return;
        }
        EXPECT_TRUE(said.second.contains(QFile::encodeName(path) + " is saved, but its folder could not be synced"))
            << said.second.toStdString();
        EXPECT_TRUE(said.second.contains("may not survive a power cut")) << said.second.toStdString();
    }

    QString files;
    QTemporaryDir folder;
    QByteArray m_stateHome;
    ScriptedPrintService printing;
    QPointer<Fenetre1> document;
};

TEST_F(WriteFailureTest, ADocumentSaveTheSystemRefusesSaysWhyAndKeepsTheFileAndTheChanges)
{
    const QString path = file(QStringLiteral("Home.tvr"));
    Account saved;
    saved.joursaisie = QStringLiteral("5");
    const QByteArray before = DocumentWriter::wholeDocument(saved);
    for (const Refusal &refusal : refusals()) {
        SCOPED_TRACE(refusal.what);
        ASSERT_TRUE(exchange::writeFile(path, before));
        openWithAChange(path);
        const QByteArray after = DocumentWriter::wholeDocument(*document->account());

        const auto said = underFault(refusal, [this] { document->Enregistre(false); });
        if (refusal.reason.isEmpty()) {
            expectSaved(refusal, said, path);
            EXPECT_EQ(exchange::readFile(path), after);
            EXPECT_FALSE(document->account()->bmodif());
        } else {
            expectRefusal(refusal, said, path);
            EXPECT_EQ(exchange::readFile(path), before);
            EXPECT_TRUE(document->account()->bmodif());
        }
        EXPECT_EQ(leftovers(), QStringList());
    }
}

TEST_F(WriteFailureTest, AnExportTheSystemRefusesSaysWhyAndKeepsTheEarlierFile)
{
    const QByteArray earlier("an earlier export\n");
    for (const char *name : {"statement.txt", "statement.csv", "part.tvr"}) {
        const QString path = file(QString::fromLatin1(name));
        for (const Refusal &refusal : refusals()) {
            SCOPED_TRACE(std::string(name) + ": " + refusal.what);
            ASSERT_TRUE(exchange::writeFile(path, earlier));
            chooser.answers << path;
            const auto asked = answerNextQuestion("Replace");
            const auto said = underFault(refusal, [this] { window->FileExporter_Action(); });
            EXPECT_TRUE(*asked);
            if (refusal.reason.isEmpty()) {
                expectSaved(refusal, said, path);
                EXPECT_NE(exchange::readFile(path), earlier);
            } else {
                expectRefusal(refusal, said, path);
                EXPECT_EQ(exchange::readFile(path), earlier);
            }
            EXPECT_EQ(leftovers(), QStringList());
        }
    }
}

TEST_F(WriteFailureTest, APrintoutTheSystemRefusesSaysWhyAndNamesItsFile)
{
    const QByteArray earlier("%PDF-1.4 an earlier printout");
    printing.outputPath = file(QStringLiteral("ledger.pdf"));
    for (const Refusal &refusal : refusals()) {
        SCOPED_TRACE(refusal.what);
        ASSERT_TRUE(exchange::writeFile(printing.outputPath, earlier));
        const auto said = underFault(refusal, [this] {
            window->activateWindow();
            window->Event_MenuBarSelected();
            MenuBar1::FilePrint()->trigger();
        });
        if (refusal.reason.isEmpty()) {
            expectSaved(refusal, said, printing.outputPath);
            EXPECT_TRUE(exchange::readFile(printing.outputPath).startsWith("%PDF-"));
            EXPECT_NE(exchange::readFile(printing.outputPath), earlier);
        } else {
            expectRefusal(refusal, said, printing.outputPath);
            EXPECT_EQ(exchange::readFile(printing.outputPath), earlier);
        }
        EXPECT_EQ(leftovers(), QStringList());
    }
}

// Every writer that replaces a file gives the new one who may read the old
// one: its mode, its access list and its other attributes. Where the file
// system refuses the list, the write goes on without it, the group keeps
// what the list's own group entry gave it (read, not the mask's write), and
// one line on standard error says so; no alert, since the file is written.
TEST_F(WriteFailureTest, EveryWriterKeepsWhoMayReadTheFileItReplaces)
{
    using namespace accesslist;
    const QByteArray list = encode({{Owner, 6}, {User, 6, 1002}, {OwningGroup, 4}, {Mask, 6}, {Others, 0}});
    const char note[] = "user.tallivor.note";
    Account saved;
    saved.joursaisie = QStringLiteral("5");
    const QByteArray before = DocumentWriter::wholeDocument(saved);
    struct Writer
    {
        const char *what;
        const char *name;
        std::function<void(const QString &path)> write;
    };
    const Writer writers[] = {
        {"a document's save", "Home.tvr",
         [this](const QString &path) {
             openWithAChange(path);
             document->Enregistre(false);
         }},
        // The window of the document just saved (the shown one only
        // records its document's writes).
        {"Save As over a file", "Other.tvr",
         [this](const QString &path) {
             chooser.answers << path;
             const auto asked = answerNextQuestion("Replace");
             document->SaveAs_Action();
             EXPECT_TRUE(*asked);
             EXPECT_EQ(document->account()->myFile, path);
         }},
        {"an export", "statement.txt",
         [this](const QString &path) {
             chooser.answers << path;
             const auto asked = answerNextQuestion("Replace");
             window->FileExporter_Action();
             EXPECT_TRUE(*asked);
         }},
        {"a printout", "ledger.pdf",
         [this](const QString &path) {
             printing.outputPath = path;
             window->activateWindow();
             window->Event_MenuBarSelected();
             MenuBar1::FilePrint()->trigger();
         }},
    };
    for (const bool refused : {false, true}) {
        for (const Writer &writer : writers) {
            SCOPED_TRACE(std::string(writer.what) + (refused ? ", the list refused" : ""));
            const QString path = file(QString::fromLatin1(writer.name));
            ASSERT_TRUE(exchange::writeFile(path, before));
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
            ASSERT_TRUE(set(path, kAccess, list)) << "the test folder's file system takes no access list";
            ASSERT_TRUE(set(path, note, "kept"));
            StandardErrorCapture capture(errorFile());
            {
                const Fault fault("setacl", EOPNOTSUPP, refused ? files : QStringLiteral("/nowhere"));
                writer.write(path);
            }
            settle();
            EXPECT_EQ(shownAlert(), QString());
            const QByteArray said = capture.text();
            EXPECT_NE(exchange::readFile(path), before);
            struct stat status{};
            ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
            EXPECT_EQ(status.st_mode & 07777, refused ? 0640u : 0660u);
            EXPECT_EQ(get(path, kAccess), refused ? QByteArray() : list);
            EXPECT_EQ(get(path, note), "kept");
            EXPECT_EQ(said.contains("Tallivor: " + QFile::encodeName(path) + " is saved without its access list (ACL)"),
                      refused)
                << said.toStdString();
            EXPECT_EQ(leftovers(), QStringList());
        }
    }
}

// Looks at what is there that a signal interrupts (a FUSE or NFS mount)
// are made again before a file is replaced: an export still asks before it
// writes over a file, and a printout into the PDF folder still takes a
// name of its own, never an earlier printout's.
TEST_F(WriteFailureTest, AnInterruptedLookUpReplacesNoFileUnasked)
{
    const QByteArray interrupted = ArmedWriteFault::fault("stat", EINTR, files, 3) + '|'
        + ArmedWriteFault::fault("lstat", EINTR, files, 3);
    const QByteArray earlier("an earlier export\n");
    const QString path = file(QStringLiteral("statement.txt"));
    ASSERT_TRUE(exchange::writeFile(path, earlier));
    chooser.answers << path;
    const auto asked = answerNextQuestion("Cancel");
    {
        const ArmedWriteFault armed(interrupted);
        window->FileExporter_Action();
    }
    settle();
    EXPECT_TRUE(*asked);
    EXPECT_EQ(exchange::readFile(path), earlier);

    ASSERT_TRUE(exchange::writeFile(file(QStringLiteral("Tallivor 1.pdf")), "%PDF-1.4 an earlier printout"));
    PdfPrintService pdf(files);
    PrintService::Job job;
    {
        const ArmedWriteFault armed(interrupted);
        job = pdf.choosePrinter(QPageLayout(), nullptr);
    }
    ASSERT_TRUE(job.printer);
    EXPECT_EQ(job.printer->outputFileName(), file(QStringLiteral("Tallivor 2.pdf")));
}

// On a file system without locks (NFS without its lock service) no lock
// tells that an account window holds its document: a printout still never
// replaces the document of an open account, and the alert says it is open.
TEST_F(WriteFailureTest, APrintoutNeverReplacesAnOpenDocumentWhereFilesCannotBeLocked)
{
    const QString path = file(QStringLiteral("Home.tvr"));
    Account saved;
    saved.joursaisie = QStringLiteral("5");
    const QByteArray before = DocumentWriter::wholeDocument(saved);
    ASSERT_TRUE(exchange::writeFile(path, before));
    StandardErrorCapture capture(errorFile());
    const Fault noLocks("lock", ENOLCK, files);
    document = new Fenetre1;
    document->setWindowTitle(QStringLiteral("Home.tvr"));
    ASSERT_EQ(document->Lecture(path), Fenetre1::LectureStatus::Read);
    ASSERT_TRUE(document->isVisible());

    printing.outputPath = path;
    window->activateWindow();
    window->Event_MenuBarSelected();
    MenuBar1::FilePrint()->trigger();
    settle();
    EXPECT_EQ(shownAlert(), AccountDocument::saveAlert(AccountDocument::SaveProblem::HeldElsewhere, path));
    dismissAlert();
    EXPECT_EQ(exchange::readFile(path), before);
    EXPECT_EQ(leftovers(), QStringList());
    // The window did hold its document, unlocked.
    EXPECT_TRUE(capture.text().contains(QFile::encodeName(path) + " cannot be locked")) << capture.text().toStdString();
}

// Where the file system makes no second name for the previous preferences,
// they are copied; a copy that cannot read them whole writes nothing over
// them, and the preferences are not written.
TEST_F(WriteFailureTest, PreviousPreferencesThatCannotBeReadAreNotWrittenOver)
{
    const QString config = file(QStringLiteral("config"));
    ASSERT_TRUE(QDir().mkpath(config));
    const QString path = config + QStringLiteral("/Tallivor prefs");
    const QByteArray previous = "The user's earlier settings\n" + PreferencesFile::write();
    ASSERT_TRUE(exchange::writeFile(path, previous));
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    ASSERT_EQ(PreferencesFile::location(), path);

    // No hard links here, and the previous file cannot be read.
    const QByteArray faults = "link " + QByteArray::number(EPERM) + ' ' + QFile::encodeName(config) + "|read "
        + QByteArray::number(EIO) + ' ' + QFile::encodeName(path);
    ::setenv("TALLIVOR_WRITE_FAULT", faults.constData(), 1);
    PreferencesFile::SaveFailure failure;
    const bool saved = PreferencesFile::save(true, &failure);
    ::unsetenv("TALLIVOR_WRITE_FAULT");
    qputenv("XDG_CONFIG_HOME", configHome);

    EXPECT_FALSE(saved);
    EXPECT_EQ(failure.file, path);
    EXPECT_EQ(failure.reason, Erreurs::WriteDiskError());
    EXPECT_EQ(exchange::readFile(path), previous);
    EXPECT_EQ(QDir(config).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Tallivor prefs")});
}

} // namespace
