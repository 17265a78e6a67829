// The writer on a disk that interrupts or refuses its calls, made so by the
// write fault shim preloaded into this program. A call that a signal
// interrupts (as NFS and FUSE do) is made again, never reported: the file
// is written, with its owners and mode. A call the system refuses fails the
// write at its step, with its reason, and the file stays as it was.
#include "support/ArmedWriteFault.h"
#include "support/FileBytes.h"

#include "files/FileReplacement.h"
#include "files/FileWriter.h"
#include "files/SystemCalls.h"
#include "texts/TextTable.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Step = WriteFailure::Step;

constexpr uid_t kOwner = 64711;
constexpr gid_t kGroup = 64712;
const QByteArray kOld = "the file as it was\n";
const QByteArray kNew = "the file as written\n";

enum class Operation {
    Write,      // the whole-file writer over "Savings.tvr"
    SecondName, // "Savings.tvr" named "Savings.tvr~" too
};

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
    // Everything in the folder but the file and its kept name.
    QStringList others() const
    {
        QStringList names = QDir(where).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs
                                                  | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral("Savings.tvr"));
        names.removeAll(QStringLiteral("Savings.tvr~"));
        return names;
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
    const Case cases[] = {
        {Operation::Write, "create", EINTR, 3, Step::None, nullptr},
        {Operation::Write, "access", EINTR, 3, Step::None, nullptr},
        {Operation::Write, "chown", EINTR, 3, Step::None, nullptr},
        {Operation::Write, "chmod", EINTR, 3, Step::None, nullptr},
        {Operation::Write, "write", EINTR, 3, Step::None, nullptr},
        {Operation::Write, "sync", EINTR, 3, Step::None, nullptr},
        {Operation::Write, "link", EINTR, 3, Step::None, nullptr},
        {Operation::Write, "rename", EINTR, 3, Step::None, nullptr},
        {Operation::Write, "sync-folder", EINTR, 3, Step::None, nullptr},
        {Operation::SecondName, "link", EINTR, 3, Step::None, nullptr},
        {Operation::SecondName, "rename", EINTR, 3, Step::None, nullptr},
        {Operation::SecondName, "sync-folder", EINTR, 3, Step::None, nullptr},

        {Operation::Write, "create", ENOSPC, 0, Step::Create, &Erreurs::WriteDiskFull},
        {Operation::Write, "access", EACCES, 0, Step::ExistingFile, &Erreurs::WriteFileRefused},
        {Operation::Write, "chmod", EPERM, 0, Step::Permissions, &Erreurs::WriteFileRefused},
        {Operation::Write, "write", EDQUOT, 0, Step::Write, &Erreurs::WriteQuotaUsedUp},
        {Operation::Write, "sync", EIO, 0, Step::Sync, &Erreurs::WriteDiskError},
        {Operation::Write, "link", EROFS, 0, Step::Name, &Erreurs::WriteReadOnly},
        {Operation::Write, "rename", EACCES, 0, Step::Replace, &Erreurs::WriteFolderRefused},
        {Operation::SecondName, "link", EMLINK, 0, Step::KeepPrevious, nullptr},
        {Operation::SecondName, "rename", EIO, 0, Step::KeepPrevious, &Erreurs::WriteDiskError},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.operation == Operation::Write ? "write, " : "second name, ") + c.call + ", errno "
                     + std::to_string(c.error) + " x" + std::to_string(c.times));
        QFile::remove(file("Savings.tvr~"));
        ASSERT_TRUE(testfiles::writeFile(file("Savings.tvr"), kOld));
        const QByteArray name = QFile::encodeName(file("Savings.tvr"));
        ASSERT_EQ(::chown(name.constData(), kOwner, kGroup), 0);
        ASSERT_EQ(::chmod(name.constData(), 0640), 0);
        const struct stat before = statusOf(file("Savings.tvr"));

        const int given = ArmedWriteFault::faultsGiven();
        bool done = false;
        WriteFailure failure;
        {
            const ArmedWriteFault armed(ArmedWriteFault::fault(c.call, c.error, where, c.times));
            if (c.operation == Operation::Write) {
                AtomicFileWriter writer;
                done = writer.write(file("Savings.tvr"), kNew, WriteTarget()) == FileWriter::Outcome::Written;
                failure = writer.failure();
            } else {
                done = FileReplacement::linkInPlace(file("Savings.tvr"), file("Savings.tvr~"), &failure);
            }
        }
        // The call was made, and failed as often as asked.
        if (c.times > 0) {
            EXPECT_EQ(ArmedWriteFault::faultsGiven() - given, c.times);
        } else {
            EXPECT_GT(ArmedWriteFault::faultsGiven() - given, 0);
        }
        EXPECT_EQ(others(), QStringList());

        if (c.step == Step::None) {
            EXPECT_TRUE(done) << failure.diagnostic().toStdString();
            EXPECT_FALSE(failure.failed());
            if (c.operation == Operation::Write) {
                EXPECT_EQ(testfiles::readFile(file("Savings.tvr")), kNew);
                const struct stat after = statusOf(file("Savings.tvr"));
                EXPECT_FALSE(SystemCalls::sameFile(after, before));
                EXPECT_EQ(after.st_uid, kOwner);
                EXPECT_EQ(after.st_gid, kGroup);
                EXPECT_EQ(after.st_mode & 07777, 0640u);
            } else {
                EXPECT_TRUE(SystemCalls::sameFile(statusOf(file("Savings.tvr~")), before));
            }
            continue;
        }
        EXPECT_FALSE(done);
        EXPECT_EQ(failure.step, c.step);
        EXPECT_EQ(failure.error, c.error);
        if (c.reason) {
            EXPECT_EQ(failure.reason(), c.reason());
        }
        EXPECT_EQ(testfiles::readFile(file("Savings.tvr")), kOld);
        EXPECT_TRUE(SystemCalls::sameFile(statusOf(file("Savings.tvr")), before));
        EXPECT_FALSE(QFileInfo::exists(file("Savings.tvr~")));
    }
}

// A write run by the administrator over another user's file that the system
// will not give back to that user (a file system that maps the
// administrator to nobody) goes on: the bytes are what matters.
TEST_F(WriteRetry, AnOwnerTheSystemWillNotGiveBackStopsNoWrite)
{
    ASSERT_TRUE(testfiles::writeFile(file("Savings.tvr"), kOld));
    const QByteArray name = QFile::encodeName(file("Savings.tvr"));
    ASSERT_EQ(::chown(name.constData(), kOwner, kGroup), 0);
    AtomicFileWriter writer;
    {
        const ArmedWriteFault armed(ArmedWriteFault::fault("chown", EPERM, where));
        EXPECT_EQ(writer.write(file("Savings.tvr"), kNew, WriteTarget()), FileWriter::Outcome::Written);
    }
    EXPECT_EQ(testfiles::readFile(file("Savings.tvr")), kNew);
    EXPECT_EQ(others(), QStringList());
}
