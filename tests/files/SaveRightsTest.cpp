// Whoever saves a file, every user and group may do with it exactly what
// they could before. A user who may not give a new file the old one's owner
// and group (one the access list lets write another's document, an owner
// outside the document's group) writes it in place, after a kept copy of
// its previous content: a failure there puts that content back, or leaves
// the kept copy and names it. A copy names its source's owner and group in
// its access list instead. The saves run as those users, in child
// processes; the write fault shim preloaded into this program makes the
// disk fail under them.
#include "SharedDocument.h"
#include "support/ArmedWriteFault.h"

#include "files/FileReplacement.h"
#include "files/FileWriter.h"
#include "texts/TextTable.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include <fcntl.h>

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

// Saves kNew over the document as the user: a window's save of the file it
// holds (TheFileRead) or a Save As over it (NotHeldElsewhere). `before`
// runs in the child first, as root (faults armed, a size limit).
Saved save(const Person &user, const QString &path, WriteTarget::Rule rule,
           const std::function<void()> &before = nullptr)
{
    ForkedChild child([&] {
        if (before)
            before();
        if (!ForkedChild::becomeUser(user.uid, user.gid, user.groups))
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

QString keptPrefix()
{
    return QString::fromLatin1(FileReplacement::keptPrefix("a.tvr"));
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
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Document document(c.sharing, kOld);
        ASSERT_TRUE(document.ready()) << "the test folder's file system takes no owners or access list";
        const struct stat before = document.status();
        const QByteArray listBefore = accesslist::get(document.path(), accesslist::kAccess);
        const QByteArray mayBefore = mayDo(document.path(), usersOf(c.sharing));
        ASSERT_TRUE(mayBefore.contains(c.saverMay)) << mayBefore.toStdString();

        const Saved saved = save(kSaver, document.path(), c.rule);
        ASSERT_TRUE(saved.written()) << saved.text.toStdString();

        EXPECT_EQ(testfiles::readFile(document.path()), kNew);
        const struct stat after = document.status();
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
        EXPECT_EQ(accesslist::get(document.path(), accesslist::kAccess), listBefore);
        // Written in place: the very file, hard links and all.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(mayDo(document.path(), usersOf(c.sharing)), mayBefore);
        // The window keeps holding the file it read; a Save As holds the
        // file it wrote, as with a new file.
        EXPECT_EQ(saved.holds("held"), c.rule == WriteTarget::Rule::NotHeldElsewhere) << saved.text.toStdString();
        // The kept copy went once the file was written.
        EXPECT_EQ(document.others(), QStringList());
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
    };
    const Case cases[] = {
        {"the list lets the saver read only", nullptr, 0, 0, 0, true, Step::ExistingFile, EACCES,
         &Erreurs::WriteFileRefused, false, false},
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
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Document document(Sharing::ByList, kOld);
        ASSERT_TRUE(document.ready());
        if (c.readOnly) {
            using namespace accesslist;
            ASSERT_TRUE(accesslist::set(document.path(), kAccess,
                                        encode({{Owner, 6}, {User, 4, 65534}, {OwningGroup, 4}, {Mask, 6}, {Others, 0}})));
        }
        const struct stat before = document.status();
        const QByteArray listBefore = accesslist::get(document.path(), accesslist::kAccess);
        const QByteArray fault = c.call ? ArmedWriteFault::fault(c.call, c.error, document.path(), c.times)
                                        : QByteArray();
        const Saved saved = save(kSaver, document.path(), WriteTarget::Rule::TheFileRead, [&] {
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
        const struct stat after = document.status();
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
        EXPECT_EQ(accesslist::get(document.path(), accesslist::kAccess), listBefore);
        if (!c.touched) {
            EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
            EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        }
        const QStringList others = document.others();
        if (!c.keptStays) {
            EXPECT_EQ(others, QStringList());
            EXPECT_FALSE(saved.text.contains("kept=")) << saved.text.toStdString();
            continue;
        }
        // The kept copy stays, named in the failure: the saver's alone,
        // holding the previous content whole.
        ASSERT_EQ(others.size(), 1) << others.join(u' ').toStdString();
        EXPECT_TRUE(others.first().startsWith(keptPrefix())) << others.first().toStdString();
        const QString kept = document.file(others.first());
        EXPECT_TRUE(saved.holds("kept=" + QFile::encodeName(kept))) << saved.text.toStdString();
        EXPECT_TRUE(saved.text.contains(Erreurs::WriteKeptCopy().arg(kept).toUtf8())) << saved.text.toStdString();
        EXPECT_EQ(testfiles::readFile(kept), kOld);
        struct stat keptStatus{};
        ASSERT_EQ(::stat(QFile::encodeName(kept).constData(), &keptStatus), 0);
        EXPECT_EQ(keptStatus.st_uid, kSaver.uid);
        EXPECT_EQ(keptStatus.st_mode & 07777, 0600u);
        EXPECT_EQ(accesslist::get(kept, accesslist::kAccess), QByteArray());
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
    } cases[] = {
        {"a copy of a document the list shares", Sharing::ByList, false},
        {"a copy by its owner outside its group", Sharing::OutsideItsGroup, false},
        {"a file system without access lists", Sharing::ByList, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Document document(c.sharing, kOld);
        ASSERT_TRUE(document.ready());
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
