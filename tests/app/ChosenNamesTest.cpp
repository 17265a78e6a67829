// Names chosen in the real file dialogs of the real program (its hand
// types them, as a user does, and presses Return): what the program does
// with a name shown with U+FFFD, a name that can lead to no file, and the
// name of an open document that was removed.
#include "ProgramProcess.h"
#include "support/ScopedEnvironment.h"

#include "document/DocumentWriter.h"
#include "files/FilePath.h"
#include "ledger/Account.h"
#include "texts/TextTable.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ChosenNames : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = QFileInfo(folders.root()).canonicalFilePath();
        ASSERT_TRUE(FilePath::isText(root));
        Account account;
        account.joursaisie = QStringLiteral("5");
        ASSERT_TRUE(ScopedEnvironment::writeFile(document(), DocumentWriter::wholeDocument(account)));
    }

    QString document() const { return root + QStringLiteral("/Acct.tvr"); }

    // The program with its hand, the document open in its window.
    ::testing::AssertionResult start()
    {
        folders.apply(program);
        program.environment().insert(QStringLiteral("TALLIVOR_TODAY"), QStringLiteral("2025-03-15"));
        if (auto started = program.start({document()}); !started)
            return started;
        QByteArray seen;
        return program.waitForState("accounts=Acct.tvr", &seen);
    }

    // Waits until standard error holds the line.
    ::testing::AssertionResult said(const QByteArray &line)
    {
        return program.waitFor([&] { return program.standardError().contains(line); },
                               QStringLiteral("waiting for this on standard error: ") + QString::fromUtf8(line));
    }

    ::testing::AssertionResult noQuestion()
    {
        QByteArray seen;
        if (auto told = program.waitForState("modal=-", &seen); !told)
            return told << " (a question is up)";
        return ::testing::AssertionSuccess();
    }

    ProgramFolders folders;
    QString root;
    ProgramProcess program{QStringLiteral(TALLIVOR_HAND_PROGRAM)};
};

bool exists(const QByteArray &path)
{
    struct stat status{};
    return ::lstat(path.constData(), &status) == 0;
}

} // namespace

// A dialog shows the name k\xffe.tvr as "k\uFFFDe.tvr": typed with its
// extension or without (Save As adds it), that name is the file whose name
// is no UTF-8, refused alike, and no file of the text is made.
TEST_F(ChosenNames, SaveAsOfANameShownForOneThatIsNoUtf8IsRefusedWithOrWithoutItsExtension)
{
    const QByteArray bytes = FilePath::toNative(root);
    const int fd = ::open((bytes + "/k\xff" "e.tvr").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_TRUE(fd >= 0 && ::close(fd) == 0);
    ASSERT_TRUE(start());
    const QByteArray refused = "Tallivor: " + bytes + "/k\xff" "e.tvr: " + Erreurs::NameNotText().toUtf8() + '\n';
    int times = 0;
    for (const char *typed : {"k\xef\xbf\xbd" "e", "k\xef\xbf\xbd" "e.tvr"}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(program.tell("save-as"));
        ASSERT_TRUE(program.tell("choose " + bytes + '/' + typed));
        ++times;
        ASSERT_TRUE(program.waitFor([&] { return program.standardError().count(refused) == times; },
                                    QStringLiteral("waiting for the refusal")));
        EXPECT_TRUE(noQuestion());
        EXPECT_FALSE(exists(bytes + "/k\xef\xbf\xbd" "e.tvr"));
    }
    ASSERT_TRUE(program.terminate());
}

// Only a file that is there is asked about: a name too long for the
// system, or one through a file, is said as the system answers it, with
// no question before; a link to nothing makes its target.
TEST_F(ChosenNames, SaveAsAsksOnlyAboutAFileThatIsThere)
{
    const QByteArray bytes = FilePath::toNative(root);
    ASSERT_EQ(::symlink("made.tvr", (bytes + "/nowhere.tvr").constData()), 0);
    const QByteArray tooLong = bytes + '/' + QByteArray(300, 'a') + ".tvr";
    ASSERT_TRUE(start());
    const struct
    {
        const char *what;
        QByteArray chosen;
        int error; // the system's answer; 0: written
    } cases[] = {
        {"a name too long", tooLong, ENAMETOOLONG},
        {"a name through a file", bytes + "/Acct.tvr/Other.tvr", ENOTDIR},
        {"a link to nothing", bytes + "/nowhere.tvr", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(program.tell("save-as"));
        ASSERT_TRUE(program.tell("choose " + c.chosen));
        if (c.error != 0) {
            ASSERT_TRUE(said(c.chosen));
            EXPECT_TRUE(program.standardError().contains(std::strerror(c.error)))
                << program.standardError().toStdString();
        } else {
            QByteArray seen;
            ASSERT_TRUE(program.waitForState("accounts=nowhere.tvr", &seen));
            EXPECT_TRUE(exists(bytes + "/made.tvr"));
        }
        EXPECT_TRUE(noQuestion());
        EXPECT_FALSE(program.standardError().contains("already exists")) << program.standardError().toStdString();
    }
    ASSERT_TRUE(program.terminate());
}

// An open document removed from the disk, then chosen in File > Open by its
// name: it does not exist, said in the alert and on standard error, though
// a window bears its name.
TEST_F(ChosenNames, OpeningTheRemovedFileOfAnOpenDocumentSaysItDoesNotExist)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(QFile::remove(document()));
    ASSERT_TRUE(program.tell("open"));
    ASSERT_TRUE(program.tell("choose " + document().toUtf8()));
    EXPECT_TRUE(said("Tallivor: " + document().toUtf8() + ": " + Erreurs::FileMissing().toUtf8() + '\n'));
    QByteArray seen;
    EXPECT_TRUE(program.waitForState("ErreurWindow", &seen));
    ASSERT_TRUE(program.terminate());
}
