// A save written in place, killed at any of its steps, loses nothing: the
// previous content or the new one is whole, in the document or in its kept
// copy, and the next save goes on as usual without removing that copy. The
// save runs as a user the document's access list names, in a child process
// that the save stop shim preloaded into this program stops at its step,
// for the test to kill it there.
#include "SharedDocument.h"

#include "files/FileReplacement.h"
#include "files/FileWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace shared;

// Longer than what replaces it: a file written over and not yet cut holds
// the new content followed by the end of the old.
const QByteArray kOld = QByteArray("the document as it was\n").repeated(40);
const QByteArray kNew = "the document as saved\n";
const QByteArray kNext = "the document as saved once more\n";

// The saver's window saves `bytes` over the document it holds: true once
// written.
bool saveAsTheSaver(const QString &path, const QByteArray &bytes)
{
    if (!ForkedChild::becomeUser(kSaver.uid, kSaver.gid, kSaver.groups))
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
    } cases[] = {
        {"kept", kOld, false}, // the copy made, not yet named: it goes with the process
        {"overwrite", kOld, true},
        {"shorten", kNew + kOld.mid(kNew.size()), true},
        {"datasync", kNew, true},
        {"unkeep", kNew, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.step);
        Document document(Sharing::ByList, kOld);
        ASSERT_TRUE(document.ready());
        const struct stat before = document.status();
        const QByteArray listBefore = accesslist::get(document.path(), accesslist::kAccess);
        {
            ForkedChild killed([&] {
                ::setenv("TALLIVOR_STOP_PATH", QFile::encodeName(document.path()).constData(), 1);
                ::setenv("TALLIVOR_STOP_AT", c.step, 1);
                return saveAsTheSaver(document.path(), kNew) ? 0 : 1;
            });
            ASSERT_TRUE(killed.waitUntilStopped(60000)) << "the save did not stop at its step";
            killed.kill();
            ASSERT_TRUE(killed.finish(60000));
            ASSERT_TRUE(killed.killed());
        }
        EXPECT_EQ(testfiles::readFile(document.path()), c.document);
        QStringList others = document.others();
        QString kept;
        if (c.kept) {
            ASSERT_EQ(others.size(), 1) << others.join(u' ').toStdString();
            kept = others.first();
            EXPECT_TRUE(kept.startsWith(QString::fromLatin1(FileReplacement::keptPrefix("a.tvr"))));
            EXPECT_EQ(testfiles::readFile(document.file(kept)), kOld);
        } else {
            EXPECT_EQ(others, QStringList());
        }

        // The next save writes in place as well, and leaves the kept copy:
        // it may hold the only whole previous content.
        ForkedChild next([&] { return saveAsTheSaver(document.path(), kNext) ? 0 : 1; });
        ASSERT_TRUE(next.finish(60000));
        EXPECT_TRUE(next.exitedWith(0));
        EXPECT_EQ(testfiles::readFile(document.path()), kNext);
        EXPECT_EQ(document.others(), c.kept ? QStringList{kept} : QStringList());
        if (c.kept) {
            EXPECT_EQ(testfiles::readFile(document.file(kept)), kOld);
        }
        const struct stat after = document.status();
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
        EXPECT_EQ(accesslist::get(document.path(), accesslist::kAccess), listBefore);
    }
}
