// The kept copies of documents written in place, as users other than root
// meet them through the whole program: each user's real program, driven by
// its hand (ProgramHand.cpp) and run as that user, with a fault shim or the
// save stop shim preloaded where a step must fail or be killed. After each
// step the document's bytes, and those of its kept copies, are checked.
#include "ProgramProcess.h"
#include "support/SharedDocument.h"

#include "document/DocumentWriter.h"
#include "files/HiddenNames.h"
#include "files/SystemCalls.h"
#include "ledger/Account.h"
#include "texts/TextTable.h"

#include <QRegularExpression>

#include <memory>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Bytes and names as text in a failure's message.
inline void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    *out << ::testing::PrintToString(bytes.toStdString());
}
inline void PrintTo(const QStringList &names, std::ostream *out)
{
    *out << ::testing::PrintToString(names.join(u'|').toStdString());
}

namespace {

using namespace shared;

// A document of a few operations, for windows to delete some.
QByteArray documentOf(int operations)
{
    Account account;
    account.joursaisie = QStringLiteral("5");
    for (int day = 1; day <= operations; ++day) {
        oLigne ligne;
        ligne.jour = QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
        ligne.mois = QStringLiteral("03");
        ligne.annee = QStringLiteral("2025");
        ligne.nature = QStringLiteral("Card");
        ligne.description = QStringLiteral("Operation %1").arg(day);
        ligne.debit = QStringLiteral("%1.00").arg(day * 10);
        account.EcritOperation(ligne);
    }
    return DocumentWriter::wholeDocument(account);
}

// One user's program with a hand, in folders of that user's own.
class UserProgram
{
public:
    explicit UserProgram(const Person &user) : m_program(QStringLiteral(TALLIVOR_HAND_PROGRAM))
    {
        m_ready = m_folders.giveTo(user.uid, user.gid);
        m_folders.apply(m_program);
        m_program.runAs(user.uid, user.gid, user.groups);
        m_program.environment().insert(QStringLiteral("TALLIVOR_TODAY"), QStringLiteral("2025-03-15"));
        m_program.environment().remove(QStringLiteral("XDG_STATE_HOME"));
        m_program.environment().remove(QStringLiteral("LD_PRELOAD"));
    }
    bool ready() const { return m_ready; }
    ProgramProcess &operator*() { return m_program; }
    ProgramProcess *operator->() { return &m_program; }
    const ProgramFolders &folders() const { return m_folders; }
    void preload(const QString &shims) { m_program.environment().insert(QStringLiteral("LD_PRELOAD"), shims); }

private:
    ProgramFolders m_folders;
    ProgramProcess m_program;
    bool m_ready = false;
};

// What the program shows, once `holds` says it is there.
::testing::AssertionResult waitUntil(ProgramProcess &program, const std::function<bool(const QByteArray &)> &holds,
                                     const char *what)
{
    QByteArray seen;
    auto shown = program.waitFor([&] { return program.tell("state", &seen) && holds(seen); }, QString::fromUtf8(what));
    if (!shown)
        shown << "\nlast seen: " << seen.toStdString();
    return shown;
}

::testing::AssertionResult tellEach(ProgramProcess &program, const QList<QByteArray> &steps)
{
    for (const QByteArray &step : steps) {
        if (auto told = program.tell(step); !told)
            return told;
    }
    return ::testing::AssertionSuccess();
}

// The front window's first operation deleted, answered Delete.
::testing::AssertionResult deleteOne(ProgramProcess &program)
{
    if (auto told = program.tell("delete"); !told)
        return told;
    if (auto asked = program.waitForState("modal=Suppression", nullptr); !asked)
        return asked;
    return program.tell("answer Save");
}

// The window shows `title`, saved (no change left) or not.
::testing::AssertionResult shows(ProgramProcess &program, const QByteArray &title, bool changed)
{
    const QByteArray account = "accounts=" + title + (changed ? "*" : "");
    return waitUntil(
        program, [&](const QByteArray &state) { return state.endsWith(account); }, account.constData());
}

::testing::AssertionResult alertShown(ProgramProcess &program, QByteArray *text)
{
    if (auto shown = program.waitForState("ErreurWindow", nullptr); !shown)
        return shown;
    return program.tell("alert", text);
}

// Until the program stopped itself (SIGSTOP) at its step.
::testing::AssertionResult untilStopped(ProgramProcess &program)
{
    const QString stat = QStringLiteral("/proc/%1/stat").arg(program.processId());
    return program.waitFor(
        [&] {
            const QByteArray line = testfiles::readFile(stat);
            const qsizetype end = line.lastIndexOf(')');
            return end > 0 && line.mid(end + 2, 1) == "T";
        },
        QStringLiteral("waiting for the save to stop at its step"));
}

// The kept copies beside the document, by name.
QStringList keptBeside(const Document &document)
{
    QStringList kept;
    for (const QString &name : document.others()) {
        if (HiddenNames::isKeptName(name.toUtf8(), "a.tvr"))
            kept << name;
    }
    return kept;
}

// A save of the document by `user`'s program that the save stop shim stops
// at `step`, killed there: the document's window deletes one operation
// first.
::testing::AssertionResult killedSave(const Person &user, const Document &document, const char *step,
                                      const QString &shims, const QList<std::pair<QString, QString>> &environment)
{
    UserProgram killed(user);
    if (!killed.ready())
        return ::testing::AssertionFailure() << "the folders could not be given to " << user.who;
    killed.preload(shims);
    killed->environment().insert(QStringLiteral("TALLIVOR_STOP_PATH"), document.path());
    killed->environment().insert(QStringLiteral("TALLIVOR_STOP_AT"), QString::fromUtf8(step));
    for (const auto &[name, value] : environment)
        killed->environment().insert(name, value);
    if (auto started = killed->start({document.path()}); !started)
        return started;
    if (auto shown = shows(*killed, "a.tvr", false); !shown)
        return shown;
    if (auto deleted = deleteOne(*killed); !deleted)
        return deleted;
    if (auto sent = killed->send("save"); !sent)
        return sent;
    if (auto stopped = untilStopped(*killed); !stopped)
        return stopped;
    return killed->kill();
}

} // namespace

// A kept copy that a failed save holds describes the document only while
// the document is as that failure left it. Here user 65534's save fails on
// every sync: the previous content V0 is written back, unsynced, and the
// program holds the kept copy. The owner then saves V1 whole. 65534's Save
// As over the document, from another window, fails once: the document is
// V1 again, from a copy of V1, and the copy of V0 stays where it is.
TEST(KeptCopySaves, AHeldCopyIsNeverWrittenBackOverANewerSave)
{
    const QByteArray v0 = documentOf(4);
    Document document(Sharing::ByListOwnerOutside, v0);
    ASSERT_TRUE(document.ready());
    const QByteArray path = QFile::encodeName(document.path());

    UserProgram saver(kSaver);
    ASSERT_TRUE(saver.ready());
    const QString mine = saver.folders().workFolder() + QStringLiteral("/mine.tvr");
    ASSERT_TRUE(testfiles::writeFile(mine, documentOf(2)));
    ASSERT_EQ(::chown(QFile::encodeName(mine).constData(), kSaver.uid, kSaver.gid), 0);
    saver.preload(QStringLiteral(TALLIVOR_WRITE_FAULT_SHIM));
    saver->environment().insert(QStringLiteral("XDG_STATE_HOME"), document.stateHome());
    ASSERT_TRUE(saver->start({document.path()}));
    ASSERT_TRUE(shows(*saver, "a.tvr", false));
    ASSERT_TRUE(deleteOne(*saver));
    ASSERT_TRUE(shows(*saver, "a.tvr", true));
    ASSERT_TRUE(saver->tell("setenv TALLIVOR_WRITE_FAULT sync 5 " + path));
    ASSERT_TRUE(saver->tell("save"));
    QByteArray alert;
    ASSERT_TRUE(alertShown(*saver, &alert));
    ASSERT_TRUE(saver->tell("unsetenv TALLIVOR_WRITE_FAULT"));
    const QStringList held = keptBeside(document);
    ASSERT_EQ(held.size(), 1) << document.others().join(u' ').toStdString();
    const QString heldPath = document.file(held.first());
    EXPECT_TRUE(alert.contains(Erreurs::WriteKeptCopy().arg(heldPath).toUtf8())) << alert.toStdString();
    EXPECT_EQ(testfiles::readFile(document.path()), v0);
    EXPECT_EQ(testfiles::readFile(heldPath), v0);
    ASSERT_TRUE(tellEach(*saver, {"click PushButton1", "close"}));
    ASSERT_TRUE(saver->waitForState("modal=SaveChanges", nullptr));
    ASSERT_TRUE(saver->tell("answer NoSave"));
    ASSERT_TRUE(waitUntil(*saver, [](const QByteArray &state) { return state.endsWith("accounts="); },
                          "the window closed"));

    QByteArray v1;
    {
        UserProgram owner(kListOwner);
        ASSERT_TRUE(owner.ready());
        ASSERT_TRUE(owner->start({document.path()}));
        ASSERT_TRUE(shows(*owner, "a.tvr", false));
        ASSERT_TRUE(deleteOne(*owner));
        ASSERT_TRUE(deleteOne(*owner));
        ASSERT_TRUE(owner->tell("save"));
        ASSERT_TRUE(shows(*owner, "a.tvr", false));
        v1 = testfiles::readFile(document.path());
        EXPECT_NE(v1, v0);
        EXPECT_FALSE(owner->standardError().contains("Tallivor: ")) << owner->standardError().toStdString();
        ASSERT_TRUE(owner->tell("quit"));
        ASSERT_TRUE(owner->waitForEnd(0));
    }
    // Held by 65534's program: the owner's save left it.
    EXPECT_EQ(keptBeside(document), held);

    ASSERT_TRUE(tellEach(*saver, {"open"}));
    ASSERT_TRUE(saver->waitForState("modal=QFileDialog", nullptr));
    ASSERT_TRUE(saver->tell("choose " + QFile::encodeName(mine)));
    ASSERT_TRUE(shows(*saver, "mine.tvr", false));
    ASSERT_TRUE(saver->tell("setenv TALLIVOR_WRITE_FAULT write 5*1 " + path));
    ASSERT_TRUE(saver->tell("save-as"));
    ASSERT_TRUE(saver->waitForState("modal=QFileDialog", nullptr));
    ASSERT_TRUE(saver->tell("choose " + path));
    ASSERT_TRUE(saver->waitForState("modal=ReplaceFile", nullptr));
    ASSERT_TRUE(saver->tell("answer Replace"));
    ASSERT_TRUE(alertShown(*saver, &alert));
    ASSERT_TRUE(saver->tell("unsetenv TALLIVOR_WRITE_FAULT"));
    EXPECT_TRUE(alert.contains(Erreurs::WriteDiskError().toUtf8())) << alert.toStdString();
    EXPECT_FALSE(alert.contains(Erreurs::WriteKeptCopy().section(QStringLiteral("%1"), 0, 0).toUtf8()))
        << alert.toStdString();

    EXPECT_EQ(testfiles::readFile(document.path()), v1);
    EXPECT_EQ(keptBeside(document), held);
    EXPECT_EQ(testfiles::readFile(heldPath), v0);
    EXPECT_TRUE(saver->standardError().contains("Tallivor: " + QFile::encodeName(heldPath)
                                                + " holds an earlier content of " + path))
        << saver->standardError().toStdString();
}

// A save that is refused writes nothing and removes nothing: the kept copy
// that a killed write in place of user 65534 left beside the torn document
// stays, whether the owner's window read the document before (its Save is
// refused: changed since it was read; the killed program ran where locks
// fail, as on NFS without its lock service) or the owner's Save As over it
// is refused (another program holds it).
TEST(KeptCopySaves, ARefusedSaveLeavesTheKeptCopyOfATornDocument)
{
    const struct
    {
        const char *what;
        bool ownersWindow; // else a Save As from the owner's own document
        QString (*reason)();
    } cases[] = {
        {"the owner's window read it before", true, &Erreurs::SaveFileChanged},
        {"the owner saves as over it while another program holds it", false, &Erreurs::SaveFileHeld},
    };
    const QByteArray v0 = documentOf(4);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Document document(Sharing::ByList, v0);
        ASSERT_TRUE(document.ready());
        UserProgram owner(kListOwner);
        ASSERT_TRUE(owner.ready());
        const QString mine = owner.folders().workFolder() + QStringLiteral("/mine.tvr");
        ASSERT_TRUE(testfiles::writeFile(mine, documentOf(2)));
        ASSERT_EQ(::chown(QFile::encodeName(mine).constData(), kListOwner.uid, kListOwner.gid), 0);
        if (c.ownersWindow) {
            ASSERT_TRUE(owner->start({document.path()}));
            ASSERT_TRUE(shows(*owner, "a.tvr", false));
            ASSERT_TRUE(deleteOne(*owner));
            ASSERT_TRUE(shows(*owner, "a.tvr", true));
        }

        ASSERT_TRUE(killedSave(kSaver, document, "shorten",
                               QStringLiteral(TALLIVOR_NO_LOCK_SHIM ":" TALLIVOR_SAVE_STOP_SHIM), {}));
        const QByteArray torn = testfiles::readFile(document.path());
        ASSERT_NE(torn, v0);
        const QStringList kept = keptBeside(document);
        ASSERT_EQ(kept.size(), 1) << document.others().join(u' ').toStdString();
        ASSERT_EQ(testfiles::readFile(document.file(kept.first())), v0);

        const int held = ::open(QFile::encodeName(document.path()).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(held, 0);
        if (c.ownersWindow) {
            ASSERT_TRUE(owner->tell("save"));
        } else {
            ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
            ASSERT_TRUE(owner->start({mine}));
            ASSERT_TRUE(shows(*owner, "mine.tvr", false));
            ASSERT_TRUE(owner->tell("save-as"));
            ASSERT_TRUE(owner->waitForState("modal=QFileDialog", nullptr));
            ASSERT_TRUE(owner->tell("choose " + QFile::encodeName(document.path())));
        }
        QByteArray alert;
        ASSERT_TRUE(alertShown(*owner, &alert));
        ::close(held);
        EXPECT_TRUE(alert.contains(c.reason().toUtf8())) << alert.toStdString();
        EXPECT_EQ(testfiles::readFile(document.path()), torn);
        EXPECT_EQ(keptBeside(document), kept);
        EXPECT_EQ(testfiles::readFile(document.file(kept.first())), v0);
    }
}

// A document shared alone (its folder lets user 65534 make no file) keeps
// its previous content in 65534's own state folder, made open to 65534
// alone: with a relative XDG_STATE_HOME, which the XDG rule says to ignore,
// in ~/.local/state/tallivor. Killed saves leave their copies there, named
// as the README says; 65534's next good save of that document removes
// those that no process holds, and no other file.
TEST(KeptCopySaves, TheNextGoodSaveRemovesTheKilledSavesCopiesInTheStateFolder)
{
    Document document(Sharing::Alone, documentOf(5));
    ASSERT_TRUE(document.ready());
    const struct stat identity = document.status();
    UserProgram saver(kSaver);
    ASSERT_TRUE(saver.ready());
    const QString home = saver.folders().root();
    const QString state = home + QStringLiteral("/.local/state/tallivor");
    // The killed programs run in the saver's home.
    const QList<std::pair<QString, QString>> relative = {{QStringLiteral("XDG_STATE_HOME"), QStringLiteral("state")},
                                                         {QStringLiteral("HOME"), home}};

    QByteArray before = testfiles::readFile(document.path());
    QStringList copies;
    for (int killed = 1; killed <= 2; ++killed) {
        SCOPED_TRACE(killed);
        ASSERT_TRUE(killedSave(kSaver, document, "datasync", QStringLiteral(TALLIVOR_SAVE_STOP_SHIM), relative));
        const QByteArray after = testfiles::readFile(document.path());
        EXPECT_NE(after, before);
        EXPECT_EQ(document.others(), QStringList());
        const QStringList inState = QDir(state).entryList(QDir::Files | QDir::Hidden);
        ASSERT_EQ(inState.size(), killed) << inState.join(u' ').toStdString();
        for (const QString &name : inState) {
            if (!copies.contains(name))
                copies << name;
        }
        EXPECT_EQ(testfiles::readFile(state + u'/' + copies.last()), before);
        before = after;
    }
    const QRegularExpression named(QStringLiteral("^a\\.tvr\\.%1-%2\\.tallivor-kept-[A-Za-z0-9]{6}$")
                                       .arg(quint64(identity.st_dev))
                                       .arg(quint64(identity.st_ino)));
    for (const QString &copy : copies) {
        EXPECT_TRUE(named.match(copy).hasMatch()) << copy.toStdString();
    }
    struct stat folder{};
    ASSERT_EQ(::stat(QFile::encodeName(state).constData(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 07777, 0700u);
    EXPECT_EQ(folder.st_uid, kSaver.uid);
    EXPECT_FALSE(QFileInfo::exists(saver.folders().workFolder() + QStringLiteral("/state")));

    // One held by a running program, one of another document: they stay.
    const QString heldCopy = state + QStringLiteral("/a.tvr.%1-%2.tallivor-kept-Held01")
                                         .arg(quint64(identity.st_dev))
                                         .arg(quint64(identity.st_ino));
    const QString otherCopy = state + QStringLiteral("/b.tvr.%1-%2.tallivor-kept-Other1")
                                          .arg(quint64(identity.st_dev))
                                          .arg(quint64(identity.st_ino));
    for (const QString &copy : {heldCopy, otherCopy}) {
        ASSERT_TRUE(testfiles::writeFile(copy, before));
        ASSERT_EQ(::chown(QFile::encodeName(copy).constData(), kSaver.uid, kSaver.gid), 0);
    }
    const int held = ::open(QFile::encodeName(heldCopy).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    saver->environment().insert(QStringLiteral("XDG_STATE_HOME"), QStringLiteral("state"));
    ASSERT_TRUE(saver->start({document.path()}));
    ASSERT_TRUE(shows(*saver, "a.tvr", false));
    ASSERT_TRUE(deleteOne(*saver));
    ASSERT_TRUE(saver->tell("save"));
    ASSERT_TRUE(shows(*saver, "a.tvr", false));
    ::close(held);
    EXPECT_NE(testfiles::readFile(document.path()), before);
    QStringList left = QDir(state).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, (QStringList{QFileInfo(heldCopy).fileName(), QFileInfo(otherCopy).fileName()}));
    EXPECT_EQ(document.others(), QStringList());
}

// Where the state folder cannot be made, written or synced, a save of a
// document shared alone is refused before the document is touched, and the
// alert and standard error name the state folder and its path, not the
// document's folder.
TEST(KeptCopySaves, AStateFolderThatRefusesTheCopyIsNamed)
{
    enum class Setup { NotWritable, PlainFile, CannotSync, NoHome };
    const struct
    {
        const char *what;
        Setup setup;
        QString (*cause)();
    } cases[] = {
        {"a state folder the user may not write", Setup::NotWritable, &Erreurs::WriteFolderRefused},
        {"a plain file in the state folder's place", Setup::PlainFile,
         [] { return Erreurs::WriteRefused().arg(SystemCalls::words(ENOTDIR)); }},
        {"a state folder that cannot be synced", Setup::CannotSync, &Erreurs::WriteDiskError},
        {"no home and no XDG_STATE_HOME", Setup::NoHome, nullptr},
    };
    const QByteArray v0 = documentOf(3);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Document document(Sharing::Alone, v0);
        ASSERT_TRUE(document.ready());
        const QString state = document.stateHome() + QStringLiteral("/tallivor");
        UserProgram saver(kSaver);
        ASSERT_TRUE(saver.ready());
        saver->environment().insert(QStringLiteral("XDG_STATE_HOME"), document.stateHome());
        switch (c.setup) {
        case Setup::NotWritable:
            ASSERT_TRUE(QDir().mkpath(state));
            break;
        case Setup::PlainFile:
            ASSERT_TRUE(testfiles::writeFile(state, "not a folder"));
            break;
        case Setup::CannotSync:
            saver.preload(QStringLiteral(TALLIVOR_WRITE_FAULT_SHIM));
            saver->environment().insert(QStringLiteral("TALLIVOR_WRITE_FAULT"),
                                        QStringLiteral("sync-folder 5 ") + state);
            break;
        case Setup::NoHome:
            saver->environment().remove(QStringLiteral("HOME"));
            saver->environment().remove(QStringLiteral("XDG_STATE_HOME"));
            break;
        }
        ASSERT_TRUE(saver->start({document.path()}));
        ASSERT_TRUE(shows(*saver, "a.tvr", false));
        ASSERT_TRUE(deleteOne(*saver));
        ASSERT_TRUE(saver->tell("save"));
        QByteArray alert;
        ASSERT_TRUE(alertShown(*saver, &alert));
        const QByteArray said = saver->standardError();

        QByteArray reason;
        if (c.cause) {
            reason = (Erreurs::WriteStateFolder().arg(state) + u' ' + c.cause()).toUtf8();
            EXPECT_EQ(alert, (Erreurs::erreur11() + u'|').toUtf8() + reason + '|' + QFile::encodeName(document.path()));
        } else {
            // Without HOME, the home the user database gives the user (for
            // nobody, a folder that is not there): its state folder is the
            // one named, whatever the system answered.
            const passwd *entry = ::getpwuid(kSaver.uid);
            ASSERT_TRUE(entry && entry->pw_dir);
            const QString fallback = QFile::decodeName(entry->pw_dir) + QStringLiteral("/.local/state/tallivor");
            reason = Erreurs::WriteStateFolder().arg(fallback).toUtf8();
            EXPECT_TRUE(alert.startsWith((Erreurs::erreur11() + u'|').toUtf8() + reason)) << alert.toStdString();
        }
        EXPECT_TRUE(said.contains("Tallivor: " + QFile::encodeName(document.path()) + " was not saved: " + reason))
            << said.toStdString();
        EXPECT_EQ(testfiles::readFile(document.path()), v0);
        EXPECT_EQ(document.others(), QStringList());
        if (c.setup == Setup::CannotSync) {
            EXPECT_EQ(document.inState(), QStringList());
        }
    }
}

// A document shared alone whose save is staged in memory, removed before
// the save writes it: the folder takes no file of the user's, and the
// alert says so.
TEST(KeptCopySaves, ADocumentSharedAloneRemovedDuringItsSaveIsRefusedByItsFolder)
{
    Document document(Sharing::Alone, documentOf(3));
    ASSERT_TRUE(document.ready());
    UserProgram saver(kSaver);
    ASSERT_TRUE(saver.ready());
    saver.preload(QStringLiteral(TALLIVOR_SAVE_STOP_SHIM));
    saver->environment().insert(QStringLiteral("XDG_STATE_HOME"), document.stateHome());
    saver->environment().insert(QStringLiteral("TALLIVOR_STOP_PATH"), document.path());
    saver->environment().insert(QStringLiteral("TALLIVOR_STOP_AT"), QStringLiteral("tmpfile"));
    ASSERT_TRUE(saver->start({document.path()}));
    ASSERT_TRUE(shows(*saver, "a.tvr", false));
    ASSERT_TRUE(deleteOne(*saver));
    ASSERT_TRUE(saver->send("save"));
    ASSERT_TRUE(untilStopped(*saver));
    ASSERT_EQ(::unlink(QFile::encodeName(document.path()).constData()), 0);
    ASSERT_TRUE(saver->sendSignal(SIGCONT));
    ASSERT_TRUE(saver->answerTo("save"));
    QByteArray alert;
    ASSERT_TRUE(alertShown(*saver, &alert));
    EXPECT_EQ(alert, (Erreurs::erreur11() + u'|' + Erreurs::WriteFolderRefused() + u'|' + document.path()).toUtf8());
    EXPECT_FALSE(QFileInfo::exists(document.path()));
    EXPECT_EQ(document.others(), QStringList());
    EXPECT_EQ(document.inState(), QStringList());
}
