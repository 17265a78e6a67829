// A save written in place, killed at any of its steps, loses nothing: the
// previous content or the new one is whole, in the document or in its kept
// copy, which is open to exactly those who may read the document and is
// named by KeptCopy::of() for the opening to say. The next save by the
// same user goes on as usual, and removes that copy only where it is in
// that user's own state folder; the owner's next save removes one beside
// the document, nobody holding it any more. The save runs as a user the
// document's access list names, in a child process that the save stop shim
// preloaded into this program stops at its step, for the test to kill it
// there.
#include "support/SharedDocument.h"

#include "files/FileWriter.h"
#include "files/HiddenNames.h"
#include "files/KeptCopy.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace shared;

// Longer than what replaces it: a file written over and not yet cut holds
// the new content followed by the end of the old.
const QByteArray kOld = QByteArray("the document as it was\n").repeated(40);
const QByteArray kNew = "the document as saved\n";
const QByteArray kNext = "the document as saved once more\n";

// The user's window saves `bytes` over the document it holds: true once
// written.
bool saveAs(const Person &user, const Document &document, const QByteArray &bytes)
{
    ::setenv("XDG_STATE_HOME", QFile::encodeName(document.stateHome()).constData(), 1);
    const QString path = document.path();
    if (!ForkedChild::becomeUser(user.uid, user.gid, user.groups))
        return false;
    FileHold window;
    if (FileHold::take(path, window) != FileHold::Outcome::Held)
        return false;
    WriteTarget target;
    target.rule = WriteTarget::Rule::TheFileRead;
    target.expected = window.current();
    DiskFileWriter writer;
    return writer.write(path, bytes, target) == FileWriter::Outcome::Written;
}

} // namespace

TEST(KilledInPlace, ASaveKilledAtAnyStepLeavesAWholeContentAndTheNextSaveGoesOn)
{
    const struct
    {
        const char *step;
        QByteArray document; // what the document holds once killed
        bool kept;           // a kept copy holds the previous content
        Sharing sharing = Sharing::ByList;
    } cases[] = {
        {"kept", kOld, false}, // the copy made, not yet named: it goes with the process
        {"overwrite", kOld, true},
        {"shorten", kNew + kOld.mid(kNew.size()), true},
        {"datasync", kNew, true},
        {"unkeep", kNew, true},
        // The folder takes no file of the saver's: the copy is in theirs.
        {"shorten", kNew + kOld.mid(kNew.size()), true, Sharing::Alone},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.step) + (c.sharing == Sharing::Alone ? ", shared alone" : ""));
        Document document(c.sharing, kOld);
        ASSERT_TRUE(document.ready());
        const struct stat before = document.status();
        const QByteArray rightsBefore = document.identityAndRights();
        const QByteArray mayBefore = mayDo(document.path(), usersOf(c.sharing));
        {
            ForkedChild killed([&] {
                ::setenv("TALLIVOR_STOP_PATH", QFile::encodeName(document.path()).constData(), 1);
                ::setenv("TALLIVOR_STOP_AT", c.step, 1);
                return saveAs(kSaver, document, kNew) ? 0 : 1;
            });
            ASSERT_TRUE(killed.waitUntilStopped(60000)) << "the save did not stop at its step";
            killed.kill();
            ASSERT_TRUE(killed.finish(60000));
            ASSERT_TRUE(killed.killed());
        }
        EXPECT_EQ(testfiles::readFile(document.path()), c.document);
        const bool inState = c.sharing == Sharing::Alone;
        const QString keptFolder = inState ? document.stateHome() + QStringLiteral("/tallivor") : document.folder();
        const QStringList kepts = inState ? document.inState() : document.others();
        QString kept;
        if (c.kept) {
            ASSERT_EQ(kepts.size(), 1) << kepts.join(u' ').toStdString();
            kept = keptFolder + u'/' + kepts.first();
            const QByteArray prefix = inState ? KeptCopy::statePrefix("a.tvr", before.st_dev, before.st_ino)
                                              : HiddenNames::keptPrefix("a.tvr");
            EXPECT_TRUE(kepts.first().startsWith(QString::fromUtf8(prefix))) << kepts.first().toStdString();
            EXPECT_EQ(testfiles::readFile(kept), kOld);
            // Those who may read the document may read it, and nobody else.
            if (!inState) {
                EXPECT_EQ(mayDo(kept, usersOf(c.sharing)), mayBefore);
            }
            // What an opening of the document names, as the saver.
            ForkedChild named([&] {
                ::setenv("XDG_STATE_HOME", QFile::encodeName(document.stateHome()).constData(), 1);
                if (!ForkedChild::becomeUser(kSaver.uid, kSaver.gid, kSaver.groups))
                    return 2;
                ForkedChild::report(KeptCopy::of(document.path()).join(u'|').toUtf8());
                return 0;
            });
            ASSERT_TRUE(named.finish(60000));
            EXPECT_EQ(named.report(), QFile::encodeName(kept));
        } else {
            EXPECT_EQ(kepts, QStringList());
        }

        // The next save writes in place as well. It leaves the kept copy
        // beside the document, which is not its own to remove; one in the
        // saver's own state folder, which nobody holds, goes once the
        // document is whole.
        ForkedChild next([&] { return saveAs(kSaver, document, kNext) ? 0 : 1; });
        ASSERT_TRUE(next.finish(60000));
        EXPECT_TRUE(next.exitedWith(0));
        EXPECT_EQ(testfiles::readFile(document.path()), kNext);
        EXPECT_EQ(document.others(), inState ? QStringList() : kepts);
        EXPECT_EQ(document.inState(), QStringList());
        if (c.kept && !inState) {
            EXPECT_EQ(testfiles::readFile(kept), kOld);
        }
        EXPECT_EQ(document.identityAndRights(), rightsBefore);

        // The owner's save: the copy beside the document, which nobody
        // holds now, goes.
        ForkedChild owners([&] { return saveAs(kListOwner, document, kNew) ? 0 : 1; });
        ASSERT_TRUE(owners.finish(60000));
        EXPECT_TRUE(owners.exitedWith(0));
        EXPECT_EQ(testfiles::readFile(document.path()), kNew);
        EXPECT_EQ(document.others(), QStringList());
        EXPECT_EQ(document.inState(), QStringList());
    }
}

// A link that another user who may write the folder puts at the document's
// name while a save is under way is never written through: the file
// written in place is the plain file at that name, else none. Here the
// link leads to a file of the saver's own, which a Save As over the
// document would otherwise write.
TEST(KilledInPlace, ALinkPutAtTheNameDuringASaveIsNotWrittenThrough)
{
    Document document(Sharing::ByList, kOld);
    ASSERT_TRUE(document.ready());
    const QString victim = document.file(QStringLiteral("own.tvr"));
    const QByteArray own = "a file of the saver's own\n";
    ASSERT_TRUE(testfiles::writeFile(victim, own));
    ASSERT_EQ(::chown(QFile::encodeName(victim).constData(), kSaver.uid, kSaver.gid), 0);
    const QByteArray path = QFile::encodeName(document.path());
    ForkedChild save([&] {
        ::setenv("TALLIVOR_STOP_PATH", path.constData(), 1);
        // The new file's first lock: a step the save passes once.
        ::setenv("TALLIVOR_STOP_AT", "lock", 1);
        ::setenv("TALLIVOR_STOP_UNNAMED", "refused", 1);
        if (!ForkedChild::becomeUser(kSaver.uid, kSaver.gid, kSaver.groups))
            return 2;
        WriteTarget target;
        target.rule = WriteTarget::Rule::NotHeldElsewhere;
        DiskFileWriter writer;
        ForkedChild::report(writer.write(document.path(), kNew, target) == FileWriter::Outcome::Written
                                ? "written"
                                : "refused");
        return 0;
    });
    ASSERT_TRUE(save.waitUntilStopped(60000)) << "the save did not stop at its step";
    ASSERT_EQ(::unlink(path.constData()), 0);
    ASSERT_EQ(::symlink("own.tvr", path.constData()), 0);
    save.resume();
    ASSERT_TRUE(save.finish(60000));
    ASSERT_TRUE(save.exitedWith(0)) << save.report().toStdString();
    EXPECT_EQ(save.report(), "refused");
    EXPECT_EQ(testfiles::readFile(victim), own);
    struct stat link{};
    ASSERT_EQ(::lstat(path.constData(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    EXPECT_EQ(document.others(), QStringList{QStringLiteral("own.tvr")});
}
