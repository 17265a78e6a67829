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

// Tallivor's folder in the user's cache folder: $XDG_CACHE_HOME/tallivor
// when that variable is an absolute path, else ~/.cache/tallivor (~ from
// $HOME, else from the user database); links resolved as far as the path
// exists. Never made: it only tells runs apart, those given another cache
// folder from all others. Empty when no home folder is known.
QString cacheFolder();
// That folder for the cache folder given (an absolute path).
QString folderIn(const QString &cacheHome);

// "tallivor-UID-HASH", HASH the first 16 hex digits of the SHA-256 of the
// folder's path.
QString forFolder(const QString &folder);
QString forThisUser();

// The address at which QLocalServer, with its abstract-namespace option,
// binds that name: a zero byte, the name in the file-name encoding, and
// nothing after it (the length counts no padding).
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

} // namespace ProgramName
