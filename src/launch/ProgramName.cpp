#include "launch/ProgramName.h"

#include "files/Descriptor.h"
#include "files/FilePath.h"
#include "files/SystemCalls.h"

#include <QCryptographicHash>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <linux/unix_diag.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

// The kernel's state of a listening socket (TCP_LISTEN, which local
// sockets share).
constexpr unsigned kListening = 10;


ProgramName::Listener unknown(const QString &why)
{
    ProgramName::Listener result;
    result.found = ProgramName::Listener::Found::Unknown;
    result.why = why;
    return result;
}

ProgramName::Listener unknownFromErrno(const char *step)
{
    return unknown(QStringLiteral("%1: %2").arg(QLatin1String(step), SystemCalls::words(errno)));
}


// The sequence number of the one question this process asks the kernel on
// a socket of its own.
constexpr __u32 kListenersQuestion = 1;

// Asks the kernel for its list of listening local sockets, with their names
// and owners; false with errno set when it cannot.
bool askForListeners(int socket)
{
    // The kernel answers at once; a bound all the same.
    const timeval wait{5, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    struct
    {
        nlmsghdr header;
        unix_diag_req request;
    } message{};
    message.header.nlmsg_len = sizeof message;
    message.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    message.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    message.header.nlmsg_seq = kListenersQuestion;
    message.request.sdiag_family = AF_UNIX;
    message.request.udiag_states = 1U << kListening;
    message.request.udiag_show = UDIAG_SHOW_NAME | UDIAG_SHOW_UID;
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    return SystemCalls::retrying([&] {
               return ::sendto(socket, &message, sizeof message, 0, reinterpret_cast<const sockaddr *>(&kernel),
                               sizeof kernel);
           })
        >= 0;
}

// The owner of a listening socket that the kernel lists, when its name is
// the one wanted; nullopt for another socket.
std::optional<ProgramName::Listener> ownerIfNamed(const unix_diag_msg *socketInfo, const nlmsghdr *header,
                                                  const QByteArray &wanted)
{
    bool named = false;
    std::optional<uid_t> owner;
    int attributes = int(header->nlmsg_len - NLMSG_LENGTH(sizeof *socketInfo));
    for (auto *attribute = reinterpret_cast<const rtattr *>(socketInfo + 1); RTA_OK(attribute, attributes);
         attribute = RTA_NEXT(attribute, attributes)) {
        const auto payload = size_t(RTA_PAYLOAD(attribute));
        if (attribute->rta_type == UNIX_DIAG_NAME) {
            named = payload == size_t(wanted.size())
                && std::memcmp(RTA_DATA(attribute), wanted.constData(), payload) == 0;
        } else if (attribute->rta_type == UNIX_DIAG_UID && payload >= sizeof(uid_t)) {
            uid_t uid = 0;
            std::memcpy(&uid, RTA_DATA(attribute), sizeof uid);
            owner = uid;
        }
    }
    if (!named)
        return std::nullopt;
    if (!owner)
        return unknown(QStringLiteral("this kernel does not tell who owns a socket"));
    return ProgramName::Listener{ProgramName::Listener::Found::Owner, *owner, QString()};
}

// What one message of the kernel's answer tells: the listener wanted, the
// end of the list (nothing listens on that name) or a failure; nullopt to
// read on.
std::optional<ProgramName::Listener> listenerIn(const nlmsghdr *header, const QByteArray &wanted)
{
    if (header->nlmsg_type == NLMSG_DONE)
        return ProgramName::Listener{ProgramName::Listener::Found::None, 0, QString()};
    if (header->nlmsg_type == NLMSG_ERROR) {
        const auto *error = static_cast<const nlmsgerr *>(NLMSG_DATA(header));
        errno = header->nlmsg_len >= NLMSG_LENGTH(sizeof *error) ? -error->error : EPROTO;
        return unknownFromErrno("netlink");
    }
    if (header->nlmsg_type != SOCK_DIAG_BY_FAMILY || header->nlmsg_len < NLMSG_LENGTH(sizeof(unix_diag_msg)))
        return std::nullopt;
    const auto *socketInfo = static_cast<const unix_diag_msg *>(NLMSG_DATA(header));
    // A name of the abstract namespace is one per socket type: only a
    // stream socket can be the program.
    if (socketInfo->udiag_state != kListening || socketInfo->udiag_type != SOCK_STREAM)
        return std::nullopt;
    return ownerIfNamed(socketInfo, header, wanted);
}

// Whether a whole message starts at header within the bytes that remain:
// NLMSG_OK, with its sizes compared as sizes of one sign (the macro compares
// the message's unsigned length with the signed count NLMSG_NEXT keeps).
bool wholeMessageAt(const nlmsghdr *header, int remaining)
{
    return remaining >= int(sizeof(nlmsghdr)) && header->nlmsg_len >= sizeof(nlmsghdr)
        && header->nlmsg_len <= unsigned(remaining);
}

// Reads the kernel's answer until it tells of the socket named so, or ends.
ProgramName::Listener readListeners(int socket, const QByteArray &wanted)
{
    alignas(nlmsghdr) char buffer[32768];
    for (;;) {
        const ssize_t size = SystemCalls::retrying([&] { return ::recv(socket, buffer, sizeof buffer, 0); });
        if (size < 0)
            return unknownFromErrno("netlink");
        if (size == 0)
            return unknown(QStringLiteral("netlink: the kernel's list ended early"));
        int remaining = int(size);
        for (auto *header = reinterpret_cast<const nlmsghdr *>(buffer); wholeMessageAt(header, remaining);
             header = NLMSG_NEXT(header, remaining)) {
            if (header->nlmsg_seq != kListenersQuestion)
                continue;
            if (const std::optional<ProgramName::Listener> found = listenerIn(header, wanted))
                return *found;
        }
    }
}

} // namespace

namespace ProgramName {

QString cacheFolder()
{
    // Relative values are to be ignored, as the XDG folders say. Its bytes
    // are kept: two folders whose names differ in a byte that is no UTF-8
    // are two folders, and two programs.
    const QString cacheHome = FilePath::userFolder("XDG_CACHE_HOME", QStringLiteral(".cache"));
    return cacheHome.isEmpty() ? QString() : folderIn(cacheHome);
}

QString folderIn(const QString &cacheHome)
{
    // Resolving a link would tie the name to what the folders hold at this
    // launch: a link removed, retargeted or made after the program started
    // would give the next launch another name, and a second program.
    // Taken out as text, in the text the bytes were read into (QDir's
    // cleaning would take the bytes kept apart for other names).
    QStringList parts;
    for (const QString &part : (cacheHome + QStringLiteral("/tallivor")).split(u'/', Qt::SkipEmptyParts)) {
        if (part == u"..") {
            if (!parts.isEmpty())
                parts.removeLast();
        }
        else if (part != u".")
            parts << part;
    }
    return u'/' + parts.join(u'/');
}

QString forFolder(const QString &folder)
{
    const QByteArray digest = QCryptographicHash::hash(FilePath::toNative(folder), QCryptographicHash::Sha256);
    return QStringLiteral("tallivor-%1-%2").arg(::geteuid()).arg(QString::fromLatin1(digest.left(8).toHex()));
}

QString forThisUser()
{
    return forFolder(cacheFolder());
}

std::optional<Address> addressOf(const QString &name)
{
    const QByteArray encoded = name.toUtf8();
    Address result;
    // The leading zero byte takes one place of sun_path.
    if (encoded.isEmpty() || size_t(encoded.size()) + 1 > sizeof result.address.sun_path)
        return std::nullopt;
    result.address.sun_family = AF_UNIX;
    std::memcpy(result.address.sun_path + 1, encoded.constData(), size_t(encoded.size()));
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
        const timeval wait{waitMs / 1000, (waitMs % 1000) * 1000};
        ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    }
    if (::connect(socket, reinterpret_cast<const sockaddr *>(&address->address), address->length) != 0) {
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

Listener listenerOf(const QString &name)
{
    const std::optional<Address> address = addressOf(name);
    if (!address)
        return Listener{Listener::Found::None, 0, QString()};
    const QByteArray wanted(address->address.sun_path,
                            qsizetype(address->length - offsetof(sockaddr_un, sun_path)));

    const Descriptor socket(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG));
    if (socket.get() < 0 || !askForListeners(socket.get()))
        return unknownFromErrno("netlink");
    return readListeners(socket.get(), wanted);
}

} // namespace ProgramName
