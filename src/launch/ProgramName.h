#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <sys/socket.h>
#include <sys/un.h>

// The name that makes one run of the user the program: a name in Linux's
// abstract socket namespace, which the kernel gives to one socket at a time
// (binding it is atomic) and takes back however its holder ends. Nothing is
// a file, so no cleaner, logout or full disk can take it away from a
// program that runs, and nothing is ever judged stale.
namespace ProgramName {

// Tallivor's folder in the user's cache folder, as the environment spells
// it: $XDG_CACHE_HOME/tallivor when that variable is an absolute path, else
// ~/.cache/tallivor (~ from $HOME when absolute, else from the user
// database). Never made, and never looked at: the name must not change
// while the environment does not, whatever becomes of the folders and
// their links meanwhile. Empty when no home folder is known.
QString cacheFolder();
// That folder for the cache folder given (an absolute path): ".", ".." and
// repeated "/" taken out as text, no link resolved.
QString folderIn(const QString &cacheHome);

// "tallivor-UID-HASH", HASH the first 16 hex digits of the SHA-256 of the
// folder's path.
QString forFolder(const QString &folder);
QString forThisUser();

// The address at which the program binds that name: a zero byte, the name
// in the file-name encoding, and nothing after it (the length counts no
// padding).
struct Address
{
    sockaddr_un address{};
    socklen_t length = 0;
};
std::optional<Address> addressOf(const QString &name);

// A socket connected to that name, or -1 with errno set (EAGAIN: the
// listener's queue is full). waitMs above 0: a full queue holds the connect
// back that long at most; 0: not at all.
int connectTo(const QString &name, int waitMs);

// Who holds the other end of a connected local socket.
struct Peer
{
    uid_t uid = 0;
    qint64 pid = 0;
};
std::optional<Peer> peerOf(qintptr descriptor);

// Who owns the socket listening on that name, as the kernel lists its
// listening local sockets (any user may read that list): what tells another
// user's socket whose queue is full from this user's busy program.
struct Listener
{
    enum class Found {
        Owner,      // uid holds its owner, as this process's user namespace sees it
        None,       // nothing listens on that name
        Unknown,    // the kernel did not tell (why says so)
    };
    Found found = Found::Unknown;
    uid_t uid = 0;
    QString why;
};
Listener listenerOf(const QString &name);

} // namespace ProgramName
