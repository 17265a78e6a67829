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

// The users of the two ways a document is shared with someone who is not
// both its owner and a member of its group.
//   ByList: user 1000 owns it (group 1000); the access list lets user 65534
//   read and write it, and the folder lets 65534 make files. 65534 saves.
//   OutsideItsGroup: user 65534 owns it, in group 1234, of which 65534 is
//   no member. 65534 saves.
// Each with a member of the old group, a member of the saver's own group
// and a third user who is neither.
enum class Sharing { ByList, OutsideItsGroup };

inline const Person kSaver{"saver", 65534, 65534, {65534}};
inline const Person kListOwner{"owner", 1000, 1000, {1000}};
inline const Person kMemberOf1000{"member of the old group", 1001, 1001, {1001, 1000}};
inline const Person kMemberOf1234{"member of the old group", 1001, 1001, {1001, 1234}};
inline const Person kMemberOfSavers{"member of the saver's group", 1003, 1003, {1003, 65534}};
inline const Person kThird{"third user", 1002, 1002, {1002}};

inline std::vector<Person> usersOf(Sharing sharing)
{
    if (sharing == Sharing::ByList)
        return {kListOwner, kSaver, kMemberOf1000, kMemberOfSavers, kThird};
    return {kSaver, kMemberOf1234, kMemberOfSavers, kThird};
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
// and the document "a.tvr" in it, shared as `sharing` says, holding `old`.
class Document
{
public:
    Document(Sharing sharing, const QByteArray &old)
    {
        ::chmod(QFile::encodeName(m_root.path()).constData(), 0755);
        // The real path: the shims and /proc give names as the kernel does.
        m_folder = QFileInfo(m_root.path()).canonicalFilePath() + QStringLiteral("/shared");
        QDir().mkpath(m_folder);
        const QByteArray folder = QFile::encodeName(m_folder);
        const QByteArray file = QFile::encodeName(path());
        m_ready = testfiles::writeFile(path(), old);
        if (sharing == Sharing::ByList) {
            using namespace accesslist;
            m_ready = m_ready && ::chown(folder.constData(), 1000, 1000) == 0
                && ::chmod(folder.constData(), 0755) == 0
                && accesslist::set(m_folder, kAccess,
                                   encode({{Owner, 7}, {User, 7, 65534}, {OwningGroup, 5}, {Mask, 7}, {Others, 5}}))
                && ::chown(file.constData(), 1000, 1000) == 0 && ::chmod(file.constData(), 0600) == 0
                && accesslist::set(path(), kAccess, listOfByList());
        } else {
            m_ready = m_ready && ::chown(folder.constData(), 65534, 65534) == 0
                && ::chmod(folder.constData(), 0755) == 0 && ::chown(file.constData(), 65534, 1234) == 0
                && ::chmod(file.constData(), 0640) == 0;
        }
    }

    // False when the file system would not take the owners or the list.
    bool ready() const { return m_ready; }
    QString folder() const { return m_folder; }
    QString path() const { return m_folder + QStringLiteral("/a.tvr"); }
    QString file(const QString &name) const { return m_folder + u'/' + name; }
    // Every name in the folder but the document's.
    QStringList others() const
    {
        QStringList names =
            QDir(m_folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral("a.tvr"));
        return names;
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
    bool m_ready = false;
};

} // namespace shared
