#pragma once

// A document shared between users, as the tests of who may use a saved file
// set it up, and what each user may do with it, asked of the kernel as that
// user (the tests run as root, whom permission bits never stop).
#include "support/AccessList.h"
#include "support/FileBytes.h"
#include "support/ForkedChild.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace shared {

struct Person
{
    const char *who;
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> groups;
};

// The ways a document is shared with someone who is not both its owner and
// a member of its group, and who saves it:
//   ByList: user 1000 owns it (group 1000); the access list lets user 65534
//   read and write it, and the folder lets 65534 make files. 65534 saves.
//   OutsideItsGroup: user 65534 owns it, in group 1234, of which 65534 is
//   no member. 65534 saves.
//   ByGroup: user 1000 owns it, in group 1000, which may write it (0664);
//   user 1001, a member of group 1000, saves.
//   MaskedList: as OutsideItsGroup, the access list naming user 1002 with
//   read and write, which its mask narrows to read.
//   Alone: as ByList, but the folder lets 65534 make nothing (setfacl -m
//   u:65534:rw on the file alone).
//   ByListOwnerOutside: as ByList, but the document is in group 1100, of
//   which its owner 1000 is no member: both 1000 and 65534 write it in
//   place.
// Each with a member of the old group, a member of the saver's own group
// and a third user who is neither.
enum class Sharing { ByList, OutsideItsGroup, ByGroup, MaskedList, Alone, ByListOwnerOutside };

inline const Person kSaver{"saver", 65534, 65534, {65534}};
inline const Person kGroupSaver{"saver", 1001, 1001, {1001, 1000}};
inline const Person kListOwner{"owner", 1000, 1000, {1000}};
inline const Person kMemberOf1000{"member of the old group", 1001, 1001, {1001, 1000}};
inline const Person kOtherMemberOf1000{"member of the old group", 1004, 1004, {1004, 1000}};
inline const Person kMemberOf1234{"member of the old group", 1001, 1001, {1001, 1234}};
inline const Person kMemberOfSavers{"member of the saver's group", 1003, 1003, {1003, 65534}};
inline const Person kMemberOfGroupSavers{"member of the saver's group", 1003, 1003, {1003, 1001}};
inline const Person kThird{"third user", 1002, 1002, {1002}};

inline const Person &saverOf(Sharing sharing)
{
    return sharing == Sharing::ByGroup ? kGroupSaver : kSaver;
}

inline std::vector<Person> usersOf(Sharing sharing)
{
    switch (sharing) {
    case Sharing::ByList:
    case Sharing::Alone: return {kListOwner, kSaver, kMemberOf1000, kMemberOfSavers, kThird};
    case Sharing::ByListOwnerOutside: return {kListOwner, kSaver, kMemberOfSavers, kThird};
    case Sharing::OutsideItsGroup:
    case Sharing::MaskedList: return {kSaver, kMemberOf1234, kMemberOfSavers, kThird};
    case Sharing::ByGroup: return {kListOwner, kGroupSaver, kOtherMemberOf1000, kMemberOfGroupSavers, kThird};
    }
    return {};
}

// ByList's access list: the owner and 65534 read and write, the group
// reads; the mask (rw) makes the mode 0660.
inline QByteArray listOfByList()
{
    using namespace accesslist;
    return encode({{Owner, 6}, {User, 6, 65534}, {OwningGroup, 4}, {Mask, 6}, {Others, 0}});
}

// What each user may do with the file at the path, as the kernel answers
// them in a child process of each: "who=rw", "who=r-", ..., one a line.
inline QByteArray mayDo(const QString &path, const std::vector<Person> &users)
{
    QByteArray answers;
    const QByteArray name = QFile::encodeName(path);
    for (const Person &user : users) {
        ForkedChild child([&] {
            if (!ForkedChild::becomeUser(user.uid, user.gid, user.groups))
                return 2;
            ForkedChild::report(QByteArray(::access(name.constData(), R_OK) == 0 ? "r" : "-")
                                + (::access(name.constData(), W_OK) == 0 ? "w" : "-"));
            return 0;
        });
        const bool answered = child.finish(60000) && child.exitedWith(0);
        answers += QByteArray(user.who) + " (" + QByteArray::number(user.uid)
            + ")=" + (answered ? child.report() : QByteArray("no answer")) + '\n';
    }
    return answers;
}

// A folder for one case, inside a test folder the users may pass through,
// and the document "a.tvr" in it, shared as `sharing` says, holding `old`;
// beside the folder, a state folder of the saver's own.
class Document
{
public:
    Document(Sharing sharing, const QByteArray &old)
    {
        ::chmod(QFile::encodeName(m_root.path()).constData(), 0755);
        // The real path: the shims and /proc give names as the kernel does.
        const QString root = QFileInfo(m_root.path()).canonicalFilePath();
        m_folder = root + QStringLiteral("/shared");
        m_state = root + QStringLiteral("/state");
        QDir().mkpath(m_folder);
        QDir().mkpath(m_state);
        const Person &saver = saverOf(sharing);
        const QByteArray folder = QFile::encodeName(m_folder);
        const QByteArray file = QFile::encodeName(path());
        const auto own = [](const QByteArray &name, uid_t user, gid_t group, mode_t mode) {
            return ::chown(name.constData(), user, group) == 0 && ::chmod(name.constData(), mode) == 0;
        };
        using namespace accesslist;
        m_ready = testfiles::writeFile(path(), old)
            && own(QFile::encodeName(m_state), saver.uid, saver.gid, 0700);
        switch (sharing) {
        case Sharing::ByList:
        case Sharing::ByListOwnerOutside:
            m_ready = m_ready && own(folder, 1000, 1000, 0755)
                && accesslist::set(m_folder, kAccess,
                                   encode({{Owner, 7}, {User, 7, 65534}, {OwningGroup, 5}, {Mask, 7}, {Others, 5}}))
                && own(file, 1000, sharing == Sharing::ByList ? 1000 : 1100, 0600)
                && accesslist::set(path(), kAccess, listOfByList());
            break;
        case Sharing::Alone:
            m_ready = m_ready && own(folder, 1000, 1000, 0755) && own(file, 1000, 1000, 0600)
                && accesslist::set(path(), kAccess,
                                   encode({{Owner, 6}, {User, 6, 65534}, {OwningGroup, 0}, {Mask, 6}, {Others, 0}}));
            break;
        case Sharing::OutsideItsGroup:
            m_ready = m_ready && own(folder, 65534, 65534, 0755) && own(file, 65534, 1234, 0640);
            break;
        case Sharing::MaskedList:
            m_ready = m_ready && own(folder, 65534, 65534, 0755) && own(file, 65534, 1234, 0640)
                && accesslist::set(path(), kAccess,
                                   encode({{Owner, 6}, {User, 6, 1002}, {OwningGroup, 4}, {Mask, 4}, {Others, 0}}));
            break;
        case Sharing::ByGroup:
            m_ready = m_ready && own(folder, 1000, 1000, 0775) && own(file, 1000, 1000, 0664);
            break;
        }
    }

    // False when the file system would not take the owners or the list.
    bool ready() const { return m_ready; }
    QString folder() const { return m_folder; }
    QString path() const { return m_folder + QStringLiteral("/a.tvr"); }
    QString file(const QString &name) const { return m_folder + u'/' + name; }
    // The saver's own state folder ($XDG_STATE_HOME), and the folder of
    // the program's in it.
    QString stateHome() const { return m_state; }
    QStringList inState() const
    {
        return QDir(m_state + QStringLiteral("/tallivor")).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    // Every name in the folder but the document's.
    QStringList others() const
    {
        QStringList names =
            QDir(m_folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral("a.tvr"));
        return names;
    }
    // The file the document is and who may use it, as one text: inode,
    // owner, group, mode and access list.
    QByteArray identityAndRights() const
    {
        const struct stat now = status();
        return "inode=" + QByteArray::number(quint64(now.st_ino)) + " owner=" + QByteArray::number(now.st_uid)
            + " group=" + QByteArray::number(now.st_gid) + " mode=" + QByteArray::number(now.st_mode & 07777, 8)
            + " list=" + accesslist::get(path(), accesslist::kAccess).toHex();
    }
    struct stat status() const
    {
        struct stat status{};
        ::lstat(QFile::encodeName(path()).constData(), &status);
        return status;
    }

private:
    QTemporaryDir m_root;
    QString m_folder;
    QString m_state;
    bool m_ready = false;
};

} // namespace shared
