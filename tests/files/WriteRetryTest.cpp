// The writer on a disk that interrupts or refuses its calls, made so by the
// write fault shim preloaded into this program. A call that a signal
// interrupts (as NFS and FUSE do) is made again, never reported: the file
// is written, through its link, with its owners, mode, access list and
// extended attributes, and held locked by its writer. A call the system
// refuses fails the write at its step, with its reason, and the file stays
// as it was; no hidden file is left behind either way.
#include "support/AccessList.h"
#include "support/ArmedWriteFault.h"
#include "support/FileBytes.h"
#include "support/StandardErrorCapture.h"

#include "files/FileReplacement.h"
#include "files/FileWriter.h"
#include "files/SystemCalls.h"
#include "texts/TextTable.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Step = WriteFailure::Step;

constexpr uid_t kOwner = 64711;
constexpr gid_t kGroup = 64712;
constexpr quint32 kSharedWith = 1002;
const QByteArray kOld = "the file as it was\n";
const QByteArray kNew = "the file as written\n";
const char kNote[] = "user.tallivor.note";
const QByteArray kNoteValue = "kept with the file";

// A document of mode 0640 shared through its access list with one more
// user, who may write it: the list's mask (rw) becomes the mode's group
// bits, 0660, although its group may only read it.
const QByteArray kSharedList = accesslist::encode({{accesslist::Owner, 6},
                                                   {accesslist::User, 6, kSharedWith},
                                                   {accesslist::OwningGroup, 4},
                                                   {accesslist::Mask, 6},
                                                   {accesslist::Others, 0}});

enum class Operation {
    Save,            // a document's save over "Savings.tvr", the file it read
    SaveThroughLink, // the same through "Current.tvr", a link to it
    SaveAs,          // a Save As over "Savings.tvr", held by nobody
    SecondName,      // "Savings.tvr" named "Savings.tvr~" too
};

const char *nameOf(Operation operation)
{
    switch (operation) {
    case Operation::Save: return "save, ";
    case Operation::SaveThroughLink: return "save through a link, ";
    case Operation::SaveAs: return "save as, ";
    case Operation::SecondName: return "second name, ";
    }
    return "";
}

struct Case
{
    Operation operation;
    const char *call;
    int error;
    int times;            // 0: every call
    Step step;            // Step::None: done all the same
    QString (*reason)();
};

class WriteRetry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ArmedWriteFault::shimLoaded()) << "the write fault shim is not preloaded";
        ASSERT_TRUE(folder.isValid());
        // The shim matches the paths the system gives back: the real ones.
        where = QFileInfo(folder.path()).canonicalFilePath();
    }
    QString file(const char *name) const { return where + u'/' + QString::fromLatin1(name); }
    // Everything in the folder but the file, its link and its kept name.
    QStringList others() const
    {
        QStringList names = QDir(where).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs
                                                  | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral("Savings.tvr"));
        names.removeAll(QStringLiteral("Current.tvr"));
        names.removeAll(QStringLiteral("Savings.tvr~"));
        return names;
    }
    // "Savings.tvr" as the cases start: owned by another user and group,
    // shared through the access list, with an attribute of its own.
    void makeSharedFile()
    {
        ASSERT_TRUE(testfiles::writeFile(file("Savings.tvr"), kOld));
        const QByteArray name = QFile::encodeName(file("Savings.tvr"));
        ASSERT_EQ(::chown(name.constData(), kOwner, kGroup), 0);
        ASSERT_EQ(::chmod(name.constData(), 0640), 0);
        ASSERT_TRUE(accesslist::set(file("Savings.tvr"), accesslist::kAccess, kSharedList))
            << "the test folder's file system takes no access list: set TMPDIR to one that does";
        ASSERT_TRUE(accesslist::set(file("Savings.tvr"), kNote, kNoteValue));
    }

    QTemporaryDir folder;
    QString where;
};

struct stat statusOf(const QString &path)
{
    struct stat status{};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status;
}

} // namespace

TEST_F(WriteRetry, AnInterruptedCallIsMadeAgainAndARefusedOneSaysWhy)
{
    using enum Operation;
    const Case cases[] = {
        {Save, "create", EINTR, 3, Step::None, nullptr},
        {Save, "access", EINTR, 3, Step::None, nullptr},
        {Save, "chown", EINTR, 3, Step::None, nullptr},
        {Save, "chmod", EINTR, 3, Step::None, nullptr},
        {Save, "write", EINTR, 3, Step::None, nullptr},
        {Save, "sync", EINTR, 3, Step::None, nullptr},
        {Save, "link", EINTR, 3, Step::None, nullptr},
        {Save, "rename", EINTR, 3, Step::None, nullptr},
        {Save, "sync-folder", EINTR, 3, Step::None, nullptr},
        {Save, "stat", EINTR, 3, Step::None, nullptr},
        {Save, "fstatat", EINTR, 3, Step::None, nullptr},
        {Save, "getxattr", EINTR, 3, Step::None, nullptr},
        {Save, "getacl", EINTR, 3, Step::None, nullptr},
        {Save, "setacl", EINTR, 3, Step::None, nullptr},
        {Save, "setxattr", EINTR, 3, Step::None, nullptr},
        {SaveThroughLink, "lstat", EINTR, 3, Step::None, nullptr},
        {SaveThroughLink, "readlink", EINTR, 3, Step::None, nullptr},
        {SaveAs, "fstat", EINTR, 3, Step::None, nullptr},
        {SecondName, "link", EINTR, 3, Step::None, nullptr},
        {SecondName, "rename", EINTR, 3, Step::None, nullptr},
        {SecondName, "sync-folder", EINTR, 3, Step::None, nullptr},
        {SecondName, "lstat", EINTR, 3, Step::None, nullptr},
        {SecondName, "stat", EINTR, 3, Step::None, nullptr},
        {SecondName, "fstatat", EINTR, 3, Step::None, nullptr},

        {Save, "create", ENOSPC, 0, Step::Create, &Erreurs::WriteDiskFull},
        {Save, "access", EACCES, 0, Step::ExistingFile, &Erreurs::WriteFileRefused},
        {Save, "chmod", EPERM, 0, Step::Permissions, &Erreurs::WriteFileRefused},
        {Save, "write", EDQUOT, 0, Step::Write, &Erreurs::WriteQuotaUsedUp},
        {Save, "sync", EIO, 0, Step::Sync, &Erreurs::WriteDiskError},
        {Save, "link", EROFS, 0, Step::Name, &Erreurs::WriteReadOnly},
        {Save, "rename", EACCES, 0, Step::Replace, &Erreurs::WriteFolderRefused},
        {Save, "stat", EIO, 0, Step::LookUp, &Erreurs::WriteDiskError},
        // A file that cannot be looked at is not taken for none: its
        // replacement would be open to anyone.
        {Save, "fstatat", EIO, 0, Step::LookUp, &Erreurs::WriteDiskError},
        // Nor one whose access list cannot be read: its group's rights
        // would be unknown.
        {Save, "getxattr", EIO, 0, Step::ReadPermissions, &Erreurs::WriteDiskError},
        // The same where the names list but the list itself cannot be read,
        // whatever the reason: it is not taken for a file system without
        // lists.
        {Save, "getacl", EIO, 0, Step::ReadPermissions, &Erreurs::WriteDiskError},
        {Save, "getacl", EOPNOTSUPP, 0, Step::ReadPermissions, &Erreurs::WriteAccessListUnread},
        // A link that cannot be followed is not written over.
        {SaveThroughLink, "lstat", EIO, 0, Step::LookUp, &Erreurs::WriteDiskError},
        {SaveThroughLink, "readlink", EIO, 0, Step::LookUp, &Erreurs::WriteDiskError},
        {SecondName, "link", EMLINK, 0, Step::KeepPrevious, nullptr},
        {SecondName, "rename", EIO, 0, Step::KeepPrevious, &Erreurs::WriteDiskError},
        {SecondName, "lstat", EIO, 0, Step::ReadPrevious, &Erreurs::WriteDiskError},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.operation)) + c.call + ", errno " + std::to_string(c.error) + " x"
                     + std::to_string(c.times));
        QFile::remove(file("Savings.tvr~"));
        QFile::remove(file("Current.tvr"));
        makeSharedFile();
        ASSERT_EQ(::symlink("Savings.tvr", QFile::encodeName(file("Current.tvr")).constData()), 0);
        const struct stat before = statusOf(file("Savings.tvr"));
        ASSERT_EQ(before.st_mode & 07777, 0660u);

        const int given = ArmedWriteFault::faultsGiven();
        bool done = false;
        WriteFailure failure;
        FileHold held;
        WriteTarget target;
        if (c.operation == SaveAs) {
            target.rule = WriteTarget::Rule::NotHeldElsewhere;
        } else {
            target.rule = WriteTarget::Rule::TheFileRead;
            target.expected = FileIdentity::ofPath(file("Savings.tvr")).value_or(FileIdentity());
        }
        target.hold = &held;
        {
            const ArmedWriteFault armed(ArmedWriteFault::fault(c.call, c.error, where, c.times));
            if (c.operation == SecondName) {
                done = FileReplacement::linkInPlace(file("Savings.tvr"), file("Savings.tvr~"), &failure);
            } else {
                DiskFileWriter writer;
                const QString path = file(c.operation == SaveThroughLink ? "Current.tvr" : "Savings.tvr");
                done = writer.write(path, kNew, target) == FileWriter::Outcome::Written;
                failure = writer.failure();
            }
        }
        // The call was made, and failed as often as asked.
        if (c.times > 0) {
            EXPECT_EQ(ArmedWriteFault::faultsGiven() - given, c.times);
        } else {
            EXPECT_GT(ArmedWriteFault::faultsGiven() - given, 0);
        }
        EXPECT_EQ(others(), QStringList());
        // The link is never replaced.
        EXPECT_EQ(QFileInfo(file("Current.tvr")).symLinkTarget(), file("Savings.tvr"));

        if (c.step == Step::None) {
            EXPECT_TRUE(done) << failure.diagnostic().toStdString();
            EXPECT_FALSE(failure.failed());
            if (c.operation == SecondName) {
                EXPECT_TRUE(SystemCalls::sameFile(statusOf(file("Savings.tvr~")), before));
                continue;
            }
            EXPECT_EQ(testfiles::readFile(file("Savings.tvr")), kNew);
            const struct stat after = statusOf(file("Savings.tvr"));
            EXPECT_FALSE(SystemCalls::sameFile(after, before));
            EXPECT_EQ(after.st_uid, kOwner);
            EXPECT_EQ(after.st_gid, kGroup);
            EXPECT_EQ(after.st_mode & 07777, 0660u);
            EXPECT_EQ(accesslist::get(file("Savings.tvr"), accesslist::kAccess), kSharedList);
            EXPECT_EQ(accesslist::get(file("Savings.tvr"), kNote), kNoteValue);
            // The writer holds the new file, locked, from before it has a name.
            EXPECT_TRUE(held.isLocked());
            EXPECT_TRUE(held.current().sameFile(FileIdentity::ofPath(file("Savings.tvr")).value_or(FileIdentity())));
            continue;
        }
        EXPECT_FALSE(done);
        EXPECT_EQ(failure.step, c.step);
        EXPECT_EQ(failure.error, c.error);
        if (c.reason) {
            EXPECT_EQ(failure.reason(), c.reason());
        }
        EXPECT_FALSE(held.isOpen());
        EXPECT_EQ(testfiles::readFile(file("Savings.tvr")), kOld);
        EXPECT_TRUE(SystemCalls::sameFile(statusOf(file("Savings.tvr")), before));
        EXPECT_FALSE(QFileInfo::exists(file("Savings.tvr~")));
    }
}

// A write run by the administrator over another user's file that the system
// will not give back to that user (a file system that maps the
// administrator to nobody) goes on in place: the file stays its owner's.
TEST_F(WriteRetry, AnOwnerTheSystemWillNotGiveBackIsKeptByAWriteInPlace)
{
    makeSharedFile();
    const struct stat before = statusOf(file("Savings.tvr"));
    DiskFileWriter writer;
    {
        const ArmedWriteFault armed(ArmedWriteFault::fault("chown", EPERM, where));
        EXPECT_EQ(writer.write(file("Savings.tvr"), kNew, WriteTarget()), FileWriter::Outcome::Written);
    }
    EXPECT_EQ(testfiles::readFile(file("Savings.tvr")), kNew);
    const struct stat after = statusOf(file("Savings.tvr"));
    EXPECT_TRUE(SystemCalls::sameFile(after, before));
    EXPECT_EQ(after.st_uid, kOwner);
    EXPECT_EQ(after.st_gid, kGroup);
    EXPECT_EQ(after.st_mode & 07777, 0660u);
    EXPECT_EQ(accesslist::get(file("Savings.tvr"), accesslist::kAccess), kSharedList);
    EXPECT_EQ(others(), QStringList());
}

// Where no unnamed file can be made, the new file has a name, and anyone
// may try to open it while it is given who may use it: at no step is it
// open to more than the file it replaces. Its group never has the mask's
// rights (read and write) without the list that holds the group to its
// own entry (read).
TEST_F(WriteRetry, ANamedNewFileIsNeverOpenToMoreThanTheFileItReplaces)
{
    makeSharedFile();
    QTemporaryDir records;
    const QString record = records.filePath(QStringLiteral("record.txt"));
    ::setenv("TALLIVOR_WRITE_RECORD", QFile::encodeName(record + QStringLiteral(" /.Savings.tvr.tallivor-")).constData(),
             1);
    DiskFileWriter writer;
    FileWriter::Outcome outcome = FileWriter::Outcome::Failed;
    {
        const ArmedWriteFault armed(ArmedWriteFault::fault("tmpfile", EOPNOTSUPP, where));
        outcome = writer.write(file("Savings.tvr"), kNew, WriteTarget());
    }
    ::unsetenv("TALLIVOR_WRITE_RECORD");
    ASSERT_EQ(outcome, FileWriter::Outcome::Written) << writer.failure().diagnostic().toStdString();
    EXPECT_EQ(accesslist::get(file("Savings.tvr"), accesslist::kAccess), kSharedList);
    const QList<QByteArray> states = testfiles::readFile(record).trimmed().split('\n');
    ASSERT_GE(states.size(), 4) << "the hidden file's steps were not recorded";
    for (const QByteArray &state : states) {
        const QList<QByteArray> fields = state.split(' ');
        ASSERT_EQ(fields.size(), 4) << state.toStdString();
        const uint mode = fields.at(2).toUInt(nullptr, 8);
        if (fields.at(3) == "none") {
            EXPECT_EQ(mode & 070 & ~040u, 0u) << state.toStdString();
            EXPECT_EQ(mode & 07, 0u) << state.toStdString();
        }
    }
    EXPECT_EQ(others(), QStringList());
}

// A file system that refuses an access list or an attribute: the save goes
// on, standard error says what was not kept, and nobody gains a right. The
// group keeps what the list's own group entry gave it, as far as the mask
// let it through, never the mask's rights, which the mode's group bits
// carry while there is a list.
TEST_F(WriteRetry, WhatTheFileSystemRefusesOfWhoMayReadItWidensNoRight)
{
    using namespace accesslist;
    // The group's entry may write, the mask lets it read only.
    const QByteArray narrowMask =
        encode({{Owner, 6}, {User, 6, kSharedWith}, {OwningGroup, 6}, {Mask, 4}, {Others, 0}});
    struct Case
    {
        const char *what;
        const char *call;
        QByteArray list;
        mode_t modeBefore;
        mode_t modeAfter;
        bool listKept;
        bool noteKept;
        const char *said;
    };
    const Case cases[] = {
        {"no access list on this file system", "setacl", kSharedList, 0660, 0640, false, true,
         "is saved without its access list (ACL), which the file system refused (Operation not supported)"},
        {"a mask narrower than the group's entry", "setacl", narrowMask, 0640, 0640, false, true,
         "is saved without its access list (ACL)"},
        {"no attribute of that kind", "setxattr", kSharedList, 0660, 0660, true, false,
         "is saved without its extended attribute user.tallivor.note (Operation not supported)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        makeSharedFile();
        ASSERT_TRUE(accesslist::set(file("Savings.tvr"), kAccess, c.list));
        ASSERT_EQ(statusOf(file("Savings.tvr")).st_mode & 07777, c.modeBefore);
        StandardErrorCapture said(where + QStringLiteral("/said.txt"));
        bool done = false;
        {
            const ArmedWriteFault armed(ArmedWriteFault::fault(c.call, EOPNOTSUPP, where));
            DiskFileWriter writer;
            done = writer.write(file("Savings.tvr"), kNew, WriteTarget()) == FileWriter::Outcome::Written;
        }
        const QString lines = QString::fromLocal8Bit(said.text());
        QFile::remove(where + QStringLiteral("/said.txt"));
        EXPECT_TRUE(done);
        EXPECT_EQ(testfiles::readFile(file("Savings.tvr")), kNew);
        const struct stat after = statusOf(file("Savings.tvr"));
        EXPECT_EQ(after.st_uid, kOwner);
        EXPECT_EQ(after.st_gid, kGroup);
        EXPECT_EQ(after.st_mode & 07777, c.modeAfter);
        EXPECT_EQ(get(file("Savings.tvr"), kAccess), c.listKept ? c.list : QByteArray());
        EXPECT_EQ(get(file("Savings.tvr"), kNote), c.noteKept ? kNoteValue : QByteArray());
        EXPECT_TRUE(lines.contains(QStringLiteral("Tallivor: ") + file("Savings.tvr") + u' ' + QLatin1String(c.said)))
            << lines.toStdString();
        EXPECT_EQ(lines.count(u'\n'), 1) << lines.toStdString();
        EXPECT_EQ(others(), QStringList());
    }
}

// A folder whose access list is given to each new file in it: a save over
// a file that has no list of its own gives it none, or the users the
// folder names could read a document they could not read before.
TEST_F(WriteRetry, AFileWithoutAccessListGetsNoneFromItsFolder)
{
    using namespace accesslist;
    const QByteArray folderList =
        encode({{Owner, 7}, {User, 7, kSharedWith}, {OwningGroup, 5}, {Mask, 7}, {Others, 0}});
    ASSERT_TRUE(testfiles::writeFile(file("Savings.tvr"), kOld));
    ASSERT_TRUE(set(where, kDefault, folderList));
    ASSERT_EQ(::chmod(QFile::encodeName(file("Savings.tvr")).constData(), 0640), 0);
    ASSERT_EQ(get(file("Savings.tvr"), kAccess), QByteArray());
    DiskFileWriter writer;
    EXPECT_EQ(writer.write(file("Savings.tvr"), kNew, WriteTarget()), FileWriter::Outcome::Written);
    EXPECT_EQ(testfiles::readFile(file("Savings.tvr")), kNew);
    EXPECT_EQ(get(file("Savings.tvr"), kAccess), QByteArray());
    EXPECT_EQ(statusOf(file("Savings.tvr")).st_mode & 07777, 0640u);
    // A new file is the folder's to share.
    EXPECT_EQ(writer.write(file("New.tvr"), kNew, WriteTarget()), FileWriter::Outcome::Written);
    EXPECT_NE(get(file("New.tvr"), kAccess), QByteArray());
}

// A file system that lists no attribute (EOPNOTSUPP) may still keep an
// access list: it is asked for by its name, and kept. Where that is refused
// too, the list is unknown and the save refused, unless the file system
// refuses lists on the new file as well: it then keeps none, and the save
// goes on.
TEST_F(WriteRetry, AnAccessListTheListingDoesNotGiveIsAskedForByName)
{
    struct Case
    {
        const char *what;
        QByteArray faults;
        Step step; // Step::None: written
        QByteArray list; // the saved file's
    };
    const Case cases[] = {
        {"the listing refused", ArmedWriteFault::fault("listxattr", EOPNOTSUPP, file("Savings.tvr")), Step::None,
         kSharedList},
        {"the listing and the list refused",
         ArmedWriteFault::fault("listxattr", EOPNOTSUPP, file("Savings.tvr")) + '|'
             + ArmedWriteFault::fault("getacl", EOPNOTSUPP, file("Savings.tvr")),
         Step::ReadPermissions, kSharedList},
        {"no attributes on this file system", ArmedWriteFault::fault("getxattr", EOPNOTSUPP, where) + '|'
             + ArmedWriteFault::fault("setacl", EOPNOTSUPP, where),
         Step::None, QByteArray()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        makeSharedFile();
        const struct stat before = statusOf(file("Savings.tvr"));
        DiskFileWriter writer;
        FileWriter::Outcome outcome = FileWriter::Outcome::Failed;
        {
            const ArmedWriteFault armed(c.faults);
            outcome = writer.write(file("Savings.tvr"), kNew, WriteTarget());
        }
        const struct stat after = statusOf(file("Savings.tvr"));
        EXPECT_EQ(after.st_uid, kOwner);
        EXPECT_EQ(after.st_gid, kGroup);
        EXPECT_EQ(after.st_mode & 07777, 0660u);
        EXPECT_EQ(accesslist::get(file("Savings.tvr"), accesslist::kAccess), c.list);
        EXPECT_EQ(others(), QStringList());
        if (c.step == Step::None) {
            EXPECT_EQ(outcome, FileWriter::Outcome::Written) << writer.failure().diagnostic().toStdString();
            EXPECT_EQ(testfiles::readFile(file("Savings.tvr")), kNew);
            continue;
        }
        EXPECT_EQ(outcome, FileWriter::Outcome::Failed);
        EXPECT_EQ(writer.failure().step, c.step);
        EXPECT_EQ(writer.failure().reason(), Erreurs::WriteAccessListUnread());
        EXPECT_EQ(testfiles::readFile(file("Savings.tvr")), kOld);
        EXPECT_TRUE(SystemCalls::sameFile(after, before));
    }
}
