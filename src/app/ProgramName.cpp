/*
 * Turns the user's cache folder into an abstract socket name and reaches whoever holds that name.
 * The folder's path, with its links resolved, is hashed into the name together with the effective
 * user id, so runs that agree on both meet at one address. Connecting builds that address anew
 * from the name on each call. The functions keep no state between calls; failures come back as an
 * empty value, or as -1 with errno set. A connection proves nothing about who answers, so
 * RunningProgram asks for the peer's user id before it sends documents.
 */
#include "app/ProgramName.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/time.h>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

QString homeFromUserDatabase()
{
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit, hence the fallback size.
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd *found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    // pw_dir points into buffer, so it must be converted before buffer goes out of scope.
    return QFile::decodeName(found->pw_dir);
}

// The path with the links of its longest existing part resolved: the same
// folder under another spelling gives the same name, whether it exists yet
// or not.
QString resolvedAsFarAsItExists(const QString &path)
{
    QString existing = QDir::cleanPath(path);
    QString rest;
    // Moves one trailing component at a time from existing to rest until what is left resolves. If
    // /home/u links to /data/u and has no .cache, /home/u/.cache/tallivor becomes
    // /data/u/.cache/tallivor.
    while (!existing.isEmpty()) {
        const QString canonical = QFileInfo(existing).canonicalFilePath();
        if (!canonical.isEmpty())
            return QDir::cleanPath(canonical + rest);
        const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash < 0)
            break;
        rest.prepend(existing.mid(slash));
        existing.truncate(slash);
    }
    return QDir::cleanPath(path);
}

} // namespace

namespace ProgramName {

QString cacheFolder()
{
    // Relative values are to be ignored, as the XDG folders say.
    QString cacheHome = qEnvironmentVariable("XDG_CACHE_HOME");
    // An unset variable reads as an empty string, which is not absolute either, so it takes the
    // same fallback.
    if (!QDir::isAbsolutePath(cacheHome)) {
        QString home = qEnvironmentVariable("HOME");
        if (!QDir::isAbsolutePath(home))
            home = homeFromUserDatabase();
        if (!QDir::isAbsolutePath(home))
            return {};
        cacheHome = home + QStringLiteral("/.cache");
    }
    return folderIn(cacheHome);
}

QString folderIn(const QString &cacheHome)
{
    return resolvedAsFarAsItExists(cacheHome + QStringLiteral("/tallivor"));
}

QString forFolder(const QString &folder)
{
    const QByteArray digest = QCryptographicHash::hash(QFile::encodeName(folder), QCryptographicHash::Sha256);
    return QStringLiteral("tallivor-%1-%2").arg(::geteuid()).arg(QString::fromLatin1(digest.left(8).toHex()));
}

QString forThisUser()
{
    return forFolder(cacheFolder());
}

std::optional<Address> addressOf(const QString &name)
{
    const QByteArray encoded = QFile::encodeName(name);
    Address result;
    // The leading zero byte takes one place of sun_path.
    if (encoded.isEmpty() || size_t(encoded.size()) + 1 > sizeof result.address.sun_path)
        return std::nullopt;
    result.address.sun_family = AF_UNIX;
    // sun_path[0] keeps the zero from Address's initializer, which is what marks the name as
    // abstract.
    std::memcpy(result.address.sun_path + 1, encoded.constData(), size_t(encoded.size()));
    // The length is part of an abstract name: counting unused bytes of sun_path would give a
    // different name. A 30-byte name gives the offset of sun_path + 31.
    result.length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(encoded.size()));
    return result;
}

int connectTo(const QString &name, int waitMs)
{
    const std::optional<Address> address = addressOf(name);
    if (!address) {
        errno = ENAMETOOLONG;
        return -1;
    }
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | (waitMs > 0 ? 0 : SOCK_NONBLOCK), 0);
    if (socket < 0)
        return -1;
    if (waitMs > 0) {
        // On Linux the send timeout also bounds a blocking connect on a local socket, which then
        // fails with EAGAIN. 1500 ms becomes 1 s and 500000 µs.
        const timeval wait{waitMs / 1000, (waitMs % 1000) * 1000};
        ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    }
    if (::connect(socket, reinterpret_cast<const sockaddr *>(&address->address), address->length) != 0) {
        // close may overwrite errno, by which the caller tells a full queue from a refusal.
        const int error = errno;
        ::close(socket);
        errno = error;
        return -1;
    }
    return socket;
}

std::optional<Peer> peerOf(qintptr descriptor)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (descriptor < 0 || ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0
        || size != sizeof credentials)
        return std::nullopt;
    return Peer{credentials.uid, qint64(credentials.pid)};
}

} // namespace ProgramName
