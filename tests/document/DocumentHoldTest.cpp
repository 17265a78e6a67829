// A document is held by the one document object that read it: its file
// locked while it is open, any spelling of its path recognised, and a save
// that writes only over that very file. The new file of a save has a hidden
// name of its own, and leftovers of killed saves are removed at the next
// save, never any other file.
#include "DocumentFixtures.h"

#include "document/AccountDocument.h"
#include "document/DocumentWriter.h"
#include "files/HiddenNames.h"
#include "support/AccessList.h"
#include "support/ForkedChild.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using fixtures::readFile;
using fixtures::writeFile;
using SaveStatus = AccountDocument::SaveStatus;
using SaveProblem = AccountDocument::SaveProblem;

// A lock another program would hold: flock locks belong to an open file,
// so a descriptor of the test's own conflicts with the document's.
class ForeignLock
{
public:
    explicit ForeignLock(const QString &path) : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
        m_locked = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    }
    ~ForeignLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool locked() const { return m_locked; }

private:
    int m_fd = -1;
    bool m_locked = false;
};

bool lockedByAnother(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool refused = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return refused;
}

QStringList entriesOf(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

// A child that becomes the user `become` makes it (the administrator
// stays so), reads the document at the path, and saves it once for each
// day of entry given, as a window's Save does; it reports the document it
// saved last. Exit status 2, 3, 4: it could not become the user, read, save.
std::unique_ptr<ForkedChild> savingChild(const QString &path, const std::function<bool()> &become,
                                         const std::vector<const char *> &days)
{
    return std::make_unique<ForkedChild>([=] {
        if (!become())
            return 2;
        Account opened;
        AccountDocument document(opened);
        if (document.read(path, ReadContext{QDate(2025, 3, 15)}).status != DocumentStatus::Read)
            return 3;
        for (const char *day : days) {
            opened.joursaisie = QString::fromLatin1(day);
            opened.setBmodif(true);
            if (document.Enregistre(false) != SaveStatus::Saved)
                return 4;
        }
        ForkedChild::report(DocumentWriter::wholeDocument(opened));
        return 0;
    });
}

class DocumentHold : public fixtures::DocumentTest
{
protected:
    void SetUp() override
    {
        fixtures::DocumentTest::SetUp();
        account.joursaisie = QStringLiteral("5");
        original = DocumentWriter::wholeDocument(account);
        ASSERT_TRUE(writeFile(path(), original));
    }
    QString file(const QString &name) const { return folder.filePath(name); }
    QString path() const { return file(QStringLiteral("Savings.tvr")); }

    QTemporaryDir folder;
    Account account;
    QByteArray original;
};

} // namespace

TEST_F(DocumentHold, AnOpenDocumentIsHeldUnderEveryNameUntilItIsLetGo)
{
    AccountDocument document(account);
    ASSERT_EQ(document.read(path(), context()).status, DocumentStatus::Read);
    EXPECT_TRUE(document.hold().isLocked());
    EXPECT_TRUE(lockedByAnother(path()));

    const QString link = file(QStringLiteral("Shortcut.tvr"));
    const QString hardLink = file(QStringLiteral("Other name.tvr"));
    ASSERT_TRUE(QFile::link(path(), link));
    ASSERT_EQ(::link(QFile::encodeName(path()).constData(), QFile::encodeName(hardLink).constData()), 0);
    for (const QString &name : {path(), link, hardLink, folder.path() + QStringLiteral("/./Savings.tvr")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(document.holdsFileOf(name));
        // A second reader, in this program or another, is refused.
        Account second;
        EXPECT_EQ(AccountDocument::Lecture(name, second, context()).status, DocumentStatus::Held);
        EXPECT_TRUE(second.myFile.isEmpty());
    }
    EXPECT_FALSE(document.holdsFileOf(file(QStringLiteral("missing.tvr"))));

    document.release();
    EXPECT_FALSE(lockedByAnother(path()));
    Account again;
    EXPECT_EQ(AccountDocument::Lecture(link, again, context()).status, DocumentStatus::Read);
}

TEST_F(DocumentHold, AFileAnotherProgramHoldsIsNotRead)
{
    const ForeignLock other(path());
    ASSERT_TRUE(other.locked());
    AccountDocument document(account);
    const OpeningResult result = document.read(path(), context());
    EXPECT_EQ(result.status, DocumentStatus::Held);
    EXPECT_FALSE(document.hold().isOpen());
    EXPECT_EQ(AccountDocument::openingAlert(result, path()),
              QStringLiteral("This document is open in another window or in another Tallivor. Open it again once "
                             "that one has closed it.\n")
                  + path());
}

// The check that a document can be opened takes its file and hands it to
// the reading: what is read is the file checked, even when the path names
// another file by then (a save of another program put it there), or none.
TEST_F(DocumentHold, ReadingGoesOnWithTheFileTheCheckTook)
{
    Account other;
    other.joursaisie = QStringLiteral("9");
    const QString replacement = file(QStringLiteral("replacement"));
    ASSERT_TRUE(writeFile(replacement, DocumentWriter::wholeDocument(other)));
    const struct
    {
        const char *what;
        std::function<bool()> meanwhile;
    } cases[] = {
        {"replaced", [&] { return ::rename(QFile::encodeName(replacement).constData(),
                                           QFile::encodeName(path()).constData()) == 0; }},
        {"removed", [&] { return QFile::remove(path()); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeFile(path(), original));
        FileHold taken;
        ASSERT_EQ(AccountDocument::openable(path(), &taken), DocumentStatus::Read);
        ASSERT_TRUE(taken.isOpen());
        ASSERT_TRUE(c.meanwhile());

        Account read;
        AccountDocument document(read);
        ASSERT_EQ(document.read(path(), context(), std::move(taken)).status, DocumentStatus::Read);
        EXPECT_EQ(read.joursaisie, QStringLiteral("5"));
        EXPECT_EQ(read.myFile, path());
    }
}

// A save holds the new file from before it has a name, and the document
// stays held: the file the path names is locked after every save.
TEST_F(DocumentHold, ASaveHoldsTheNewFileAndLetsTheOldOneGo)
{
    AccountDocument document(account);
    ASSERT_EQ(document.read(path(), context()).status, DocumentStatus::Read);
    const FileIdentity before = document.hold().current();
    account.joursaisie = QStringLiteral("6");
    ASSERT_EQ(document.Enregistre(false), SaveStatus::Saved);
    const FileIdentity after = document.hold().current();
    EXPECT_FALSE(after.sameFile(before));
    EXPECT_TRUE(after.sameFile(FileIdentity::ofPath(path()).value()));
    EXPECT_TRUE(lockedByAnother(path()));
    EXPECT_TRUE(readFile(path()).contains("\n6\t// day for entry\n"));

    // Save As moves the hold to the file chosen.
    const QString other = file(QStringLiteral("Copy.tvr"));
    ASSERT_EQ(document.EnregistreSous(other), SaveStatus::Saved);
    EXPECT_TRUE(document.holdsFileOf(other));
    EXPECT_TRUE(lockedByAnother(other));
    EXPECT_FALSE(lockedByAnother(path()));
}

// Whatever the path names at the time of the save, only the file read (or
// last written), unchanged, is written over; the account stays modified and
// the file at the path as it was. A document removed while open is written
// again where it was.
TEST_F(DocumentHold, ASaveWritesOnlyOverTheFileItsDocumentRead)
{
    const QString otherDocument = file(QStringLiteral("Current.tvr"));
    const QByteArray otherBytes = "another account\n";
    const struct Case
    {
        const char *what;
        std::function<bool()> change;
        SaveProblem problem;
    } cases[] = {
        {"untouched", [] { return true; }, SaveProblem::None},
        {"removed", [&] { return QFile::remove(path()); }, SaveProblem::None},
        {"replaced by another file",
         [&] { return writeFile(file(QStringLiteral("new.tvr")), otherBytes)
                   && ::rename(QFile::encodeName(file(QStringLiteral("new.tvr"))).constData(),
                               QFile::encodeName(path()).constData()) == 0; },
         SaveProblem::NotTheFileRead},
        {"replaced by a link to another document",
         [&] { return writeFile(otherDocument, otherBytes) && QFile::remove(path())
                   && QFile::link(otherDocument, path()); },
         SaveProblem::NotTheFileRead},
        {"written in place", [&] { return writeFile(path(), otherBytes); }, SaveProblem::ChangedSinceRead},
        {"touched", [&] {
             const timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
             return ::utimensat(AT_FDCWD, QFile::encodeName(path()).constData(), times, 0) == 0; },
         SaveProblem::ChangedSinceRead},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path());
        QFile::remove(otherDocument);
        ASSERT_TRUE(writeFile(path(), original));
        Account opened;
        AccountDocument document(opened);
        ASSERT_EQ(document.read(path(), context()).status, DocumentStatus::Read);
        ASSERT_TRUE(c.change());
        const QByteArray there = readFile(path());
        opened.joursaisie = QStringLiteral("9");
        opened.setBmodif(true);
        for (const bool autoSave : {true, false}) {
            const SaveStatus status = document.Enregistre(autoSave);
            EXPECT_EQ(document.lastProblem(), c.problem) << autoSave;
            if (c.problem == SaveProblem::None) {
                EXPECT_EQ(status, SaveStatus::Saved);
                EXPECT_TRUE(readFile(path()).contains("\n9\t// day for entry\n"));
                EXPECT_FALSE(opened.bmodif());
                break;
            }
            EXPECT_EQ(status, SaveStatus::Failed);
            EXPECT_EQ(readFile(path()), there);
            EXPECT_TRUE(opened.bmodif());
        }
        if (QFileInfo::exists(otherDocument)) {
            EXPECT_EQ(readFile(otherDocument), otherBytes);
        }
        // Save As keeps the changes.
        if (c.problem != SaveProblem::None) {
            ASSERT_EQ(document.EnregistreSous(file(QStringLiteral("Kept.tvr"))), SaveStatus::Saved);
            EXPECT_TRUE(readFile(file(QStringLiteral("Kept.tvr"))).contains("\n9\t// day for entry\n"));
            EXPECT_FALSE(opened.bmodif());
            QFile::remove(file(QStringLiteral("Kept.tvr")));
        }
    }
}

// Save As and the export write over the file chosen, unless another holds
// it; the account's own file is not another's.
TEST_F(DocumentHold, SaveAsAndExportsRefuseAFileAnotherHolds)
{
    AccountDocument document(account);
    ASSERT_EQ(document.read(path(), context()).status, DocumentStatus::Read);
    const QString held = file(QStringLiteral("Held.tvr"));
    ASSERT_TRUE(writeFile(held, "held elsewhere\n"));
    const ForeignLock other(held);
    ASSERT_TRUE(other.locked());

    account.setBmodif(true);
    EXPECT_EQ(document.EnregistreSous(held), SaveStatus::Failed);
    EXPECT_EQ(document.lastProblem(), SaveProblem::HeldElsewhere);
    EXPECT_EQ(document.SaveOperations(held, 1, 0), SaveStatus::Failed);
    EXPECT_EQ(document.lastProblem(), SaveProblem::HeldElsewhere);
    WriteTarget target;
    target.rule = WriteTarget::Rule::NotHeldElsewhere;
    EXPECT_EQ(FileWriter::instance().write(held, "text export\n", target),
              FileWriter::Outcome::HeldElsewhere);
    EXPECT_EQ(readFile(held), QByteArray("held elsewhere\n"));
    EXPECT_TRUE(account.bmodif());
    EXPECT_EQ(account.myFile, path());

    // The document's own file, under another name: written, and held still.
    const QString link = file(QStringLiteral("Shortcut.tvr"));
    ASSERT_TRUE(QFile::link(path(), link));
    EXPECT_EQ(document.EnregistreSous(link), SaveStatus::Saved);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(lockedByAnother(path()));
    // An export never replaces a document held, its own included.
    EXPECT_EQ(document.SaveOperations(path(), 1, 0), SaveStatus::Failed);
    EXPECT_EQ(document.lastProblem(), SaveProblem::HeldElsewhere);
}

// The new file of a save is unnamed, or bears a hidden name of the save's
// own; what a killed save left is removed by the next save of that file
// when nobody holds it. Users' files of any other name stay, those that
// look like other programs' temporary files included.
TEST_F(DocumentHold, ASaveRemovesOnlyLeftoversOfItsOwnThatNobodyHolds)
{
    const QByteArray name = "Savings.tvr";
    const QString leftover = file(QString::fromLatin1(HiddenNames::temporaryPrefix(name) + "Ab12Cd"));
    const QString heldLeftover = file(QString::fromLatin1(HiddenNames::temporaryPrefix(name) + "Zz9999"));
    const QStringList kept = {
        QStringLiteral("Savings.tvr.backup"),
        QStringLiteral("Savings.tvr.Ab12Cd"),             // another program's way
        QStringLiteral(".Savings.tvr.tallivor-Ab12C"),     // not six letters
        QStringLiteral(".Savings.tvr.tallivor-Ab12Cd.old"),
        QStringLiteral(".Current.tvr.tallivor-Ab12Cd"),    // another document's
        QStringLiteral(".savings.tvr.tallivor-Ab12Cd"),
    };
    for (const QString &name : kept)
        ASSERT_TRUE(writeFile(file(name), "the user's\n"));
    ASSERT_TRUE(writeFile(leftover, original));
    ASSERT_TRUE(writeFile(heldLeftover, original));
    const ForeignLock saving(heldLeftover); // a save under way elsewhere
    ASSERT_TRUE(saving.locked());

    AccountDocument document(account);
    ASSERT_EQ(document.read(path(), context()).status, DocumentStatus::Read);
    for (int save = 0; save < 2; ++save)
        ASSERT_EQ(document.Enregistre(false), SaveStatus::Saved);
    QStringList expected = kept;
    expected << QStringLiteral("Savings.tvr") << QFileInfo(heldLeftover).fileName();
    expected.sort();
    EXPECT_EQ(entriesOf(folder.path()), expected);
    for (const QString &name : kept)
        EXPECT_EQ(readFile(file(name)), QByteArray("the user's\n")) << name.toStdString();
}

TEST(FileReplacementNames, AreHiddenNameTheFileAndStayWithinAFileNamesLength)
{
    EXPECT_EQ(HiddenNames::temporaryPrefix("Savings.tvr"), QByteArray(".Savings.tvr.tallivor-"));
    EXPECT_EQ(HiddenNames::temporaryPrefix("Tallivor prefs"), QByteArray(".Tallivor prefs.tallivor-"));
    EXPECT_TRUE(HiddenNames::isTemporaryName(".Savings.tvr.tallivor-a1B2c3", "Savings.tvr"));
    EXPECT_FALSE(HiddenNames::isTemporaryName(".Savings.tvr.tallivor-a1B2c!", "Savings.tvr"));
    EXPECT_FALSE(HiddenNames::isTemporaryName("Savings.tvr.tallivor-a1B2c3", "Savings.tvr"));

    // A name of 255 bytes, in two-byte characters: cut at a character.
    const QByteArray longName = QString(127, QChar(0xE9)).toUtf8() + 'x';
    ASSERT_EQ(longName.size(), 255);
    const QByteArray prefix = HiddenNames::temporaryPrefix(longName);
    EXPECT_LE(prefix.size() + 6, 255);
    EXPECT_TRUE(QString::fromUtf8(prefix).toUtf8() == prefix);
    EXPECT_TRUE(HiddenNames::isTemporaryName(prefix + "abcdef", longName));

    // A kept copy of a file written in place is never taken for a
    // leftover, however its name is cut.
    EXPECT_EQ(HiddenNames::keptPrefix("Savings.tvr"), QByteArray(".Savings.tvr.tallivor-kept-"));
    for (const QByteArray &name : {QByteArray("Savings.tvr"), longName}) {
        const QByteArray kept = HiddenNames::keptPrefix(name) + "abcdef";
        EXPECT_LE(kept.size(), 255);
        EXPECT_TRUE(QString::fromUtf8(kept).toUtf8() == kept);
        EXPECT_FALSE(HiddenNames::isTemporaryName(kept, name)) << kept.constData();
    }

    // Such a file is saved like any other.
    QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromUtf8(longName));
    ASSERT_TRUE(FileWriter::instance().write(path, "bytes\n"));
    EXPECT_EQ(fixtures::readFile(path), QByteArray("bytes\n"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// A replaced file keeps its permissions; a new one has the usual ones.
TEST(FileReplacementModes, ANewFileTakesThePermissionsOfTheOneItReplaces)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Private.tvr"));
    ASSERT_TRUE(fixtures::writeFile(path, "old\n"));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(FileWriter::instance().write(path, "new\n"));
    struct stat status{};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);

    const mode_t mask = ::umask(022);
    const QString fresh = folder.filePath(QStringLiteral("New.tvr"));
    ASSERT_TRUE(FileWriter::instance().write(fresh, "new\n"));
    ::umask(mask);
    ASSERT_EQ(::stat(QFile::encodeName(fresh).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644u);
}

// A document shared through a group the user belongs to besides their own
// (mode 0664) stays that group's when saved, so that the group's other
// members can still write it. An owner outside the document's group, who
// may not give a new file that group, writes the document in place: it
// keeps its group, and the window's next save is not taken for a change by
// another program. The saves run in a child as a user of its own (the
// tests run as root, who may give any group). Saved by the administrator,
// a user's document stays that user's, group and all: its owner can still
// write it.
TEST(FileReplacementOwners, ASaveKeepsTheDocumentsOwnersWhoeverSaves)
{
    constexpr uid_t kUser = 64701;
    constexpr gid_t kOwnGroup = 64702;
    constexpr gid_t kSharedGroup = 64703;
    constexpr gid_t kOtherGroup = 64704;
    QTemporaryDir folder;
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0777), 0);
    const QString path = folder.filePath(QStringLiteral("Shared.tvr"));
    const QByteArray name = QFile::encodeName(path);
    const struct
    {
        gid_t group;
        bool asAdministrator;
        bool inPlace;
    } cases[] = {
        {kSharedGroup, false, false},
        {kOtherGroup, false, true},
        {kOtherGroup, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.group) + (c.asAdministrator ? " saved by root" : ""));
        Account account;
        account.joursaisie = QStringLiteral("5");
        const QByteArray before = DocumentWriter::wholeDocument(account);
        ASSERT_TRUE(fixtures::writeFile(path, before));
        ASSERT_EQ(::chown(name.constData(), kUser, c.group), 0);
        ASSERT_EQ(::chmod(name.constData(), 0664), 0);
        // A second name of the file: a write in place writes it too, a new
        // file leaves it the old one.
        const QString second = folder.filePath(QStringLiteral("Second name"));
        QFile::remove(second);
        ASSERT_EQ(::link(name.constData(), QFile::encodeName(second).constData()), 0);
        const auto become = [&] {
            return c.asAdministrator || ForkedChild::becomeUser(kUser, kOwnGroup, {kOwnGroup, kSharedGroup});
        };
        const auto saved = savingChild(path, become, {"6", "7"});
        ForkedChild &child = *saved;
        ASSERT_TRUE(child.finish(60000));
        ASSERT_TRUE(child.exitedWith(0));
        struct stat status{};
        ASSERT_EQ(::stat(name.constData(), &status), 0);
        EXPECT_EQ(status.st_uid, kUser);
        EXPECT_EQ(status.st_gid, c.group);
        EXPECT_EQ(status.st_mode & 07777, 0664u);
        EXPECT_EQ(fixtures::readFile(path), child.report());
        EXPECT_EQ(fixtures::readFile(second), c.inPlace ? child.report() : before);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("Second name"), QStringLiteral("Shared.tvr")}));
    }
}

// The ordinary save, by a document's owner who is a member of its group,
// is the one it always was: a new file, given the owner, group, mode and
// access list of the old one, takes its place.
TEST(FileReplacementOwners, AnOwnersSaveOfTheSampleReplacesItByANewFileOfTheSameRights)
{
    constexpr uid_t kOwner = 1000;
    constexpr gid_t kGroup = 1000;
    QTemporaryDir folder;
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    const QString path = folder.filePath(QStringLiteral("household.tvr"));
    const QByteArray name = QFile::encodeName(path);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TALLIVOR_SOURCE_DIR "/tests/exchange/data/household.tvr"), path));
    ASSERT_EQ(::chown(QFile::encodeName(folder.path()).constData(), kOwner, kGroup), 0);
    ASSERT_EQ(::chown(name.constData(), kOwner, kGroup), 0);
    ASSERT_EQ(::chmod(name.constData(), 0640), 0);
    // Shared with one more user, who may read it.
    using namespace accesslist;
    const QByteArray list = encode({{Owner, 6}, {User, 4, 1001}, {OwningGroup, 4}, {Mask, 4}, {Others, 0}});
    ASSERT_TRUE(accesslist::set(path, kAccess, list));
    struct stat before{};
    ASSERT_EQ(::stat(name.constData(), &before), 0);

    const auto saved = savingChild(path, [] { return ForkedChild::becomeUser(kOwner, kGroup, {kGroup}); }, {"6"});
    ForkedChild &child = *saved;
    ASSERT_TRUE(child.finish(60000));
    ASSERT_TRUE(child.exitedWith(0));
    EXPECT_EQ(fixtures::readFile(path), child.report());
    struct stat after{};
    ASSERT_EQ(::stat(name.constData(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, kOwner);
    EXPECT_EQ(after.st_gid, kGroup);
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(accesslist::get(path, kAccess), list);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("household.tvr")});
}
