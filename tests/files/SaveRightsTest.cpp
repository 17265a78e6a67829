// Whoever saves a file, every user and group may do with it exactly what
// they could before. A user who may not give a new file the old one's owner
// and group (one the access list names, an owner outside the document's
// group, a member of its group who is not its owner), or who may not make a
// file in its folder, writes it in place, after a kept copy of its previous
// content that is open to those who may read the document: a failure there
// puts that content back, or leaves the kept copy and names it, and the
// window's next save goes on. A copy names its source's owner and group in
// its access list instead. The saves run as those users, in child
// processes; the write fault shim preloaded into this program makes the
// disk fail under them.
#include "support/SharedDocument.h"
#include "support/ArmedWriteFault.h"

#include "document/AccountDocument.h"
#include "document/DocumentWriter.h"
#include "files/FileReplacement.h"
#include "files/FileWriter.h"
#include "files/HiddenNames.h"
#include "files/KeptCopy.h"
#include "ledger/Account.h"
#include "texts/TextTable.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include <fcntl.h>
#include <sys/file.h>

namespace {

using namespace shared;
using Step = WriteFailure::Step;

const QByteArray kOld = "the document as it was, a little longer than what replaces it\n";
const QByteArray kNew = "the document as saved\n";

// How a write run as a user went, as its child process saw it: the first
// line "written" or "refused", then "step=N", "error=N", "held" (a locked
// hold of the file the path names was handed over), "kept=PATH" and
// "reason=TEXT" lines.
struct Saved
{
    QByteArray text;
    bool written() const { return text.startsWith("written\n"); }
    bool holds(const QByteArray &line) const { return text.contains('\n' + line + '\n'); }
};

QByteArray describe(bool written, const WriteFailure &failure, bool held)
{
    QByteArray text = written ? "written\n" : "refused\n";
    text += "step=" + QByteArray::number(int(failure.step)) + "\nerror=" + QByteArray::number(failure.error) + '\n';
    if (held)
        text += "held\n";
    if (!failure.keptCopy.isEmpty())
        text += "kept=" + QFile::encodeName(failure.keptCopy) + '\n';
    text += "reason=" + failure.diagnostic().toUtf8() + '\n';
    return text;
}

// In a child: becomes the user, their state folder the document's.
bool become(const Person &user, const Document &document)
{
    ::setenv("XDG_STATE_HOME", QFile::encodeName(document.stateHome()).constData(), 1);
    return ForkedChild::becomeUser(user.uid, user.gid, user.groups);
}

// Saves kNew over the document as the user: a window's save of the file it
// holds (TheFileRead) or a Save As over it (NotHeldElsewhere). `before`
// runs in the child first, as root (faults armed, a size limit).
Saved save(const Person &user, const Document &document, WriteTarget::Rule rule,
           const std::function<void()> &before = nullptr)
{
    const QString path = document.path();
    ForkedChild child([&] {
        if (before)
            before();
        if (!become(user, document))
            return 2;
        FileHold window;
        WriteTarget target;
        target.rule = rule;
        if (rule == WriteTarget::Rule::TheFileRead) {
            if (FileHold::take(path, window) != FileHold::Outcome::Held)
                return 3;
            target.expected = window.current();
        }
        FileHold handed;
        target.hold = &handed;
        DiskFileWriter writer;
        const bool written = writer.write(path, kNew, target) == FileWriter::Outcome::Written;
        const auto now = FileIdentity::ofPath(path);
        const bool held = handed.isLocked() && now && handed.current().sameFile(*now);
        ForkedChild::report(describe(written, writer.failure(), held));
        return 0;
    });
    if (!child.finish(60000) || !child.exitedWith(0))
        return {"no answer\n" + child.report()};
    return {child.report()};
}


} // namespace

TEST(SaveRights, EachUserMayDoWhatTheyCouldBeforeWhoeverSaves)
{
    const struct
    {
        const char *what;
        Sharing sharing;
        WriteTarget::Rule rule;
        const char *saverMay; // before and after
    } cases[] = {
        {"a user the access list names saves the document they hold", Sharing::ByList,
         WriteTarget::Rule::TheFileRead, "saver (65534)=rw"},
        {"its owner, outside its group, saves as over it", Sharing::OutsideItsGroup,
         WriteTarget::Rule::NotHeldElsewhere, "saver (65534)=rw"},
        {"a member of its group who is not its owner saves it", Sharing::ByGroup, WriteTarget::Rule::TheFileRead,
         "saver (1001)=rw"},
        {"its owner, outside its group, saves it; the mask narrows a user the list names", Sharing::MaskedList,
         WriteTarget::Rule::TheFileRead, "third user (1002)=r-"},
        {"a user the list names saves it, in a folder where they may make no file", Sharing::Alone,
         WriteTarget::Rule::TheFileRead, "saver (65534)=rw"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Document document(c.sharing, kOld);
        ASSERT_TRUE(document.ready()) << "the test folder's file system takes no owners or access list";
        const QByteArray before = document.identityAndRights();
        const QByteArray mayBefore = mayDo(document.path(), usersOf(c.sharing));
        ASSERT_TRUE(mayBefore.contains(c.saverMay)) << mayBefore.toStdString();

        const Saved saved = save(saverOf(c.sharing), document, c.rule);
        ASSERT_TRUE(saved.written()) << saved.text.toStdString();

        EXPECT_EQ(testfiles::readFile(document.path()), kNew);
        // Written in place: the very file, hard links and all.
        EXPECT_EQ(document.identityAndRights(), before);
        EXPECT_EQ(mayDo(document.path(), usersOf(c.sharing)), mayBefore);
        // The window keeps holding the file it read; a Save As holds the
        // file it wrote, as with a new file.
        EXPECT_EQ(saved.holds("held"), c.rule == WriteTarget::Rule::NotHeldElsewhere) << saved.text.toStdString();
        // The kept copy went once the file was written.
        EXPECT_EQ(document.others(), QStringList());
        EXPECT_EQ(document.inState(), QStringList());
    }
}

// Each failure of a write in place leaves the previous content: refused
// before the file is touched where that can be known (no right to write
// it, a size limit, a disk without room for the new content), written
// back from the kept copy otherwise, and, where even that fails, kept in
// the copy, which the failure names.
TEST(SaveRights, AWriteInPlaceThatFailsLeavesThePreviousContentWhole)
{
    ASSERT_TRUE(ArmedWriteFault::shimLoaded()) << "the write fault shim is not preloaded";
    ASSERT_GT(kOld.size(), kNew.size());
    struct Case
    {
        const char *what;
        const char *call; // a fault on the document itself; nullptr: none
        int error;
        int times;
        qint64 sizeLimit; // 0: none
        bool readOnly;    // the list lets the saver read only
        Step step;
        int expectedError;
        QString (*reason)();
        bool touched;    // written, then written back
        bool keptStays;
        Sharing sharing = Sharing::ByList;
        quint16 saverRights = 6; // what the list lets the saver do
        bool onFolder = false;   // the fault is on the document's folder
    };
    const Case cases[] = {
        {"the list lets the saver read only", nullptr, 0, 0, 0, true, Step::ExistingFile, EACCES,
         &Erreurs::WriteFileRefused, false, false, Sharing::ByList, 4},
        {"the list lets the saver write only", nullptr, 0, 0, 0, true, Step::ReadPrevious, EACCES,
         &Erreurs::WriteFileUnread, false, false, Sharing::ByList, 2},
        {"a size limit below the new content", nullptr, 0, 0, kNew.size() - 1, false, Step::Write, EFBIG,
         &Erreurs::WriteSizeLimit, false, false},
        {"a size limit below the previous content", nullptr, 0, 0, kOld.size() - 1, false, Step::KeepPrevious,
         EFBIG, &Erreurs::WriteSizeLimit, false, false},
        {"no room for the new content", "allocate", ENOSPC, 0, 0, false, Step::Write, ENOSPC,
         &Erreurs::WriteDiskFull, false, false},
        {"a write that fails once", "write", EIO, 1, 0, false, Step::Write, EIO, &Erreurs::WriteDiskError, true,
         false},
        {"a sync that fails once", "sync", EIO, 1, 0, false, Step::Sync, EIO, &Erreurs::WriteDiskError, true, false},
        {"every sync fails", "sync", EIO, 0, 0, false, Step::Sync, EIO, &Erreurs::WriteDiskError, true, true},
        {"every sync fails, in a folder where the saver may make no file", "sync", EIO, 0, 0, false, Step::Sync,
         EIO, &Erreurs::WriteDiskError, true, true, Sharing::Alone},
        // A kept copy whose name may not survive a power cut keeps nothing.
        {"the kept copy's folder cannot be synced", "sync-folder", EIO, 0, 0, false, Step::KeepPrevious, EIO,
         &Erreurs::WriteDiskError, false, false, Sharing::ByList, 6, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Document document(c.sharing, kOld);
        ASSERT_TRUE(document.ready());
        if (c.readOnly) {
            using namespace accesslist;
            ASSERT_TRUE(accesslist::set(
                document.path(), kAccess,
                encode({{Owner, 6}, {User, c.saverRights, 65534}, {OwningGroup, 4}, {Mask, 6}, {Others, 0}})));
        }
        const struct stat before = document.status();
        const QByteArray rightsBefore = document.identityAndRights();
        const QByteArray mayBefore = mayDo(document.path(), usersOf(c.sharing));
        const QByteArray fault = c.call
            ? ArmedWriteFault::fault(c.call, c.error, c.onFolder ? document.folder() : document.path(), c.times)
            : QByteArray();
        // A saver who may not read the file has no window of it: a Save As.
        const WriteTarget::Rule rule =
            (c.saverRights & 4) != 0 ? WriteTarget::Rule::TheFileRead : WriteTarget::Rule::NotHeldElsewhere;
        const Saved saved = save(kSaver, document, rule, [&] {
            if (c.sizeLimit > 0)
                ForkedChild::fillDiskAt(c.sizeLimit);
            if (c.call)
                ::setenv("TALLIVOR_WRITE_FAULT", fault.constData(), 1);
        });
        ASSERT_FALSE(saved.written()) << saved.text.toStdString();
        EXPECT_TRUE(saved.holds("step=" + QByteArray::number(int(c.step)))) << saved.text.toStdString();
        EXPECT_TRUE(saved.holds("error=" + QByteArray::number(c.expectedError))) << saved.text.toStdString();
        EXPECT_TRUE(saved.text.contains("reason=" + c.reason().toUtf8())) << saved.text.toStdString();

        EXPECT_EQ(testfiles::readFile(document.path()), kOld);
        EXPECT_EQ(document.identityAndRights(), rightsBefore);
        const struct stat after = document.status();
        if (!c.touched) {
            EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
            EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        }
        const QStringList others = document.others();
        if (!c.keptStays) {
            EXPECT_EQ(others, QStringList());
            EXPECT_EQ(document.inState(), QStringList());
            EXPECT_FALSE(saved.text.contains("kept=")) << saved.text.toStdString();
            continue;
        }
        // The kept copy stays, named in the failure, holding the previous
        // content whole: beside the document, open to exactly those who
        // may read it; in the saver's own state folder where the
        // document's folder takes no file of the saver's.
        const bool inState = c.sharing == Sharing::Alone;
        const QStringList kepts = inState ? document.inState() : others;
        ASSERT_EQ(kepts.size(), 1) << kepts.join(u' ').toStdString();
        const QString kept = inState ? document.stateHome() + QStringLiteral("/tallivor/") + kepts.first()
                                     : document.file(kepts.first());
        {
            // As the saver finds it, in the state folder of theirs.
            const QByteArray home = qgetenv("XDG_STATE_HOME");
            qputenv("XDG_STATE_HOME", QFile::encodeName(document.stateHome()));
            EXPECT_EQ(KeptCopy::of(document.path()), QStringList{kept});
            qputenv("XDG_STATE_HOME", home);
        }
        EXPECT_EQ(others, inState ? QStringList() : kepts);
        // As the README names them: .NAME.tallivor-kept-XXXXXX beside,
        // NAME.DEVICE-INODE.tallivor-kept-XXXXXX in the state folder.
        const QString prefix = inState ? QStringLiteral("a.tvr.%1-%2.tallivor-kept-")
                                             .arg(quint64(before.st_dev))
                                             .arg(quint64(before.st_ino))
                                       : QStringLiteral(".a.tvr.tallivor-kept-");
        EXPECT_TRUE(kepts.first().startsWith(prefix)) << kepts.first().toStdString();
        EXPECT_EQ(kepts.first().size(), prefix.size() + 6) << kepts.first().toStdString();
        EXPECT_TRUE(saved.holds("kept=" + QFile::encodeName(kept))) << saved.text.toStdString();
        EXPECT_TRUE(saved.text.contains(Erreurs::WriteKeptCopy().arg(kept).toUtf8())) << saved.text.toStdString();
        EXPECT_EQ(testfiles::readFile(kept), kOld);
        struct stat keptStatus{};
        ASSERT_EQ(::stat(QFile::encodeName(kept).constData(), &keptStatus), 0);
        EXPECT_EQ(keptStatus.st_uid, kSaver.uid);
        if (inState) {
            EXPECT_EQ(mayDo(kept, {kListOwner, kSaver, kThird}),
                      "owner (1000)=--\nsaver (65534)=rw\nthird user (1002)=--\n");
        } else {
            EXPECT_EQ(mayDo(kept, usersOf(c.sharing)), mayBefore);
        }
    }
}

// A copy has no old file to write in place (the preferences kept as
// "Tallivor prefs~" on a file system without hard links): made by a user
// who may not give it its source's owner and group, its access list names
// them with their rights. A file system that takes no list refuses it.
TEST(SaveRights, ACopyByAnotherUserNamesItsSourcesOwnerAndGroup)
{
    ASSERT_TRUE(ArmedWriteFault::shimLoaded()) << "the write fault shim is not preloaded";
    const struct
    {
        const char *what;
        Sharing sharing;
        bool noLists;
        mode_t mode; // 0: as shared
    } cases[] = {
        {"a copy of a document the list shares", Sharing::ByList, false, 0},
        {"a copy by its owner outside its group", Sharing::OutsideItsGroup, false, 0},
        {"a copy of a document everyone may read, by its owner outside its group", Sharing::OutsideItsGroup, false,
         0644},
        {"a copy whose list's mask narrows a user it names", Sharing::MaskedList, false, 0},
        {"a file system without access lists", Sharing::ByList, true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Document document(c.sharing, kOld);
        ASSERT_TRUE(document.ready());
        if (c.mode != 0) {
            ASSERT_EQ(::chmod(QFile::encodeName(document.path()).constData(), c.mode), 0);
        }
        const QString copyPath = document.file(QStringLiteral("a.tvr~"));
        const QByteArray fault = ArmedWriteFault::fault("setacl", EOPNOTSUPP, document.folder());
        ForkedChild child([&] {
            if (c.noLists)
                ::setenv("TALLIVOR_WRITE_FAULT", fault.constData(), 1);
            if (!ForkedChild::becomeUser(kSaver.uid, kSaver.gid, kSaver.groups))
                return 2;
            const int source = ::open(QFile::encodeName(document.path()).constData(), O_RDONLY | O_CLOEXEC);
            if (source < 0)
                return 3;
            FileReplacement copy(copyPath, FileReplacement::Links::Replaced);
            const bool written = copy.openAsCopyOf(source) && copy.device().write(kOld) == kOld.size()
                && copy.commit() == FileWriter::Outcome::Written;
            ForkedChild::report(describe(written, copy.failure(), false));
            return 0;
        });
        ASSERT_TRUE(child.finish(60000));
        ASSERT_TRUE(child.exitedWith(0)) << child.report().toStdString();
        const Saved saved{child.report()};
        if (c.noLists) {
            EXPECT_FALSE(saved.written());
            EXPECT_TRUE(saved.holds("step=" + QByteArray::number(int(Step::Permissions))));
            EXPECT_TRUE(saved.text.contains("reason=" + Erreurs::WriteNoAccessList().toUtf8()))
                << saved.text.toStdString();
            EXPECT_EQ(document.others(), QStringList());
            continue;
        }
        ASSERT_TRUE(saved.written()) << saved.text.toStdString();
        EXPECT_EQ(testfiles::readFile(copyPath), kOld);
        struct stat copied{};
        ASSERT_EQ(::lstat(QFile::encodeName(copyPath).constData(), &copied), 0);
        EXPECT_EQ(copied.st_uid, kSaver.uid);
        EXPECT_EQ(mayDo(copyPath, usersOf(c.sharing)), mayDo(document.path(), usersOf(c.sharing)));
    }
}

namespace {

// Steps of a window's document, run one after the other as the user in a
// child: each says its outcome on a line ("saved", "failed", "changed
// since", ...), then "kept=PATH" where a kept copy stays, then the hidden
// files in the folder.
struct WindowStep
{
    enum class Action { Save, AutoSave, SaveAsOwnFile };
    Action action;
    QByteArray faults; // armed for that step
};

QByteArray outcomeOf(AccountDocument::SaveStatus status, const AccountDocument &document)
{
    using Status = AccountDocument::SaveStatus;
    using Problem = AccountDocument::SaveProblem;
    if (status == Status::Saved || status == Status::Unchanged)
        return "saved";
    switch (document.lastProblem()) {
    case Problem::WriteFailed: return "failed";
    case Problem::ChangedSinceRead: return "changed since";
    case Problem::NotTheFileRead: return "not the file read";
    default: break;
    }
    return "refused";
}

QByteArray runWindow(const Person &user, const Document &document, const std::vector<WindowStep> &steps)
{
    ForkedChild child([&] {
        if (!become(user, document))
            return 2;
        Account account;
        AccountDocument window(account);
        if (window.read(document.path()).status != DocumentStatus::Read)
            return 3;
        int day = 10;
        for (const WindowStep &step : steps) {
            // A change, so that each save has something to write.
            account.joursaisie = QString::number(++day);
            account.setBmodif(true);
            if (step.faults.isEmpty())
                ::unsetenv("TALLIVOR_WRITE_FAULT");
            else
                ::setenv("TALLIVOR_WRITE_FAULT", step.faults.constData(), 1);
            AccountDocument::SaveStatus status = AccountDocument::SaveStatus::Failed;
            switch (step.action) {
            case WindowStep::Action::Save: status = window.Enregistre(false); break;
            case WindowStep::Action::AutoSave: status = window.Enregistre(true); break;
            case WindowStep::Action::SaveAsOwnFile: status = window.EnregistreSous(document.path()); break;
            }
            ::unsetenv("TALLIVOR_WRITE_FAULT");
            QByteArray line = outcomeOf(status, window);
            if (!window.lastFailure().keptCopy.isEmpty())
                line += " kept=" + QFile::encodeName(window.lastFailure().keptCopy);
            line += " others=" + document.others().join(u',').toUtf8();
            ForkedChild::report(line + '\n');
        }
        ForkedChild::report("last=" + DocumentWriter::wholeDocument(account).toBase64() + '\n');
        return 0;
    });
    if (!child.finish(60000) || !child.exitedWith(0))
        return "no answer " + child.report();
    return child.report();
}

QByteArray lastWritten(const QByteArray &report)
{
    const qsizetype at = report.indexOf("last=");
    return at < 0 ? QByteArray() : QByteArray::fromBase64(report.mid(at + 5).trimmed());
}

} // namespace

// A window whose saves write its document in place saves it again and
// again: a failed write in place that put the previous content back, or
// that had to leave it in its kept copy, is no change by another program,
// and a new try writes from that same copy instead of keeping another.
// Save As onto the window's own document writes it in place as well.
TEST(SaveRights, AWindowThatWritesInPlaceGoesOnSavingAfterAFailure)
{
    ASSERT_TRUE(ArmedWriteFault::shimLoaded()) << "the write fault shim is not preloaded";
    using Action = WindowStep::Action;
    Account account;
    account.joursaisie = QStringLiteral("5");
    const QByteArray original = DocumentWriter::wholeDocument(account);
    Document document(Sharing::ByList, original);
    ASSERT_TRUE(document.ready());
    const QByteArray before = document.identityAndRights();
    const QByteArray mayBefore = mayDo(document.path(), usersOf(Sharing::ByList));
    // Each once (the shim counts a fault until its variable changes).
    const QByteArray writeFails = ArmedWriteFault::fault("write", EIO, document.path(), 1);
    const QByteArray diskFull = ArmedWriteFault::fault("write", ENOSPC, document.path(), 1);
    const QByteArray syncFails = ArmedWriteFault::fault("sync", EIO, document.path());

    const QByteArray report = runWindow(kSaver, document,
                                        {{Action::SaveAsOwnFile, {}},
                                         {Action::Save, {}},
                                         {Action::Save, writeFails},
                                         {Action::Save, {}},
                                         {Action::AutoSave, diskFull},
                                         {Action::AutoSave, {}},
                                         {Action::Save, syncFails},
                                         {Action::Save, syncFails},
                                         {Action::Save, {}}});
    const QList<QByteArray> lines = report.split('\n');
    ASSERT_GE(lines.size(), 10) << report.toStdString();
    const QByteArray keptName = lines.at(6).mid(lines.at(6).indexOf(" kept=") + 6).split(' ').first();
    const QByteArray kept = QFileInfo(QFile::decodeName(keptName)).fileName().toUtf8();
    EXPECT_TRUE(kept.startsWith(HiddenNames::keptPrefix("a.tvr"))) << report.toStdString();
    const QByteArray expected = "saved others=\n"
                                "saved others=\n"
                                "failed others=\n"
                                "saved others=\n"
                                "failed others=\n"
                                "saved others=\n"
                                "failed kept="
        + keptName + " others=" + kept + "\nfailed kept=" + keptName + " others=" + kept + "\nsaved others=\n";
    EXPECT_EQ(report.left(report.indexOf("last=")).toStdString(), expected.toStdString());
    EXPECT_EQ(testfiles::readFile(document.path()), lastWritten(report));
    EXPECT_EQ(document.identityAndRights(), before);
    EXPECT_EQ(mayDo(document.path(), usersOf(Sharing::ByList)), mayBefore);
    EXPECT_EQ(document.others(), QStringList());
}

// A save by the document's owner removes the kept copies that other users'
// killed writes in place left, once nobody holds them: the kernel says so,
// by a lock tried on each. Its own, those held, those of other documents,
// and every save by another user leave them.
TEST(SaveRights, TheOwnersSaveRemovesOtherUsersKeptCopiesThatNobodyHolds)
{
    Document document(Sharing::ByList, kOld);
    ASSERT_TRUE(document.ready());
    const QString prefix = QString::fromUtf8(HiddenNames::keptPrefix("a.tvr"));
    const struct
    {
        QString name;
        uid_t owner;
        bool held;
        bool removed;
    } copies[] = {
        {prefix + QStringLiteral("Ab12Cd"), kSaver.uid, false, true},
        {prefix + QStringLiteral("Zz9999"), kSaver.uid, true, false},
        {prefix + QStringLiteral("Own123"), kListOwner.uid, false, false},
        {QString::fromUtf8(HiddenNames::keptPrefix("b.tvr")) + QStringLiteral("Ab12Cd"), kSaver.uid, false, false},
        {prefix + QStringLiteral("Ab12C"), kSaver.uid, false, false},
    };
    for (const auto &copy : copies) {
        const QByteArray name = QFile::encodeName(document.file(copy.name));
        ASSERT_TRUE(testfiles::writeFile(document.file(copy.name), kOld));
        ASSERT_EQ(::chown(name.constData(), copy.owner, copy.owner), 0);
        ASSERT_EQ(::chmod(name.constData(), 0644), 0);
    }
    // A write in place of another user's, under way.
    const int held = ::open(QFile::encodeName(document.file(copies[1].name)).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    QStringList all;
    QStringList left;
    for (const auto &copy : copies) {
        all << copy.name;
        if (!copy.removed)
            left << copy.name;
    }
    all.sort();
    left.sort();

    ASSERT_TRUE(save(kSaver, document, WriteTarget::Rule::TheFileRead).written());
    EXPECT_EQ(document.others(), all);
    const Saved byOwner = save(kListOwner, document, WriteTarget::Rule::TheFileRead);
    ASSERT_TRUE(byOwner.written()) << byOwner.text.toStdString();
    EXPECT_EQ(document.others(), left);
    ::close(held);
}
