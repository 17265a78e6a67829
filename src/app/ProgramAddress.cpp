/*
 * Keeps the note beside the lock that tells later runs where the running program can be reached,
 * and works out the socket names that go into it. A name comes from socketPathIn() or
 * newAbstractName(), write() stores it with the process id, and read() accepts only that exact
 * two-line form. removeOwn() relies on read() to learn whose note it is. peerIsThisUser() checks
 * the other end once a connection exists.
 */
#include "app/ProgramAddress.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file is a few dozen bytes: more is no address of ours.
constexpr qint64 kLargestFile = 4096;

} // namespace

QString ProgramAddress::filePath(const QString &lockFolder)
{
    return QDir::cleanPath(lockFolder) + QStringLiteral("/program.address");
}

ProgramAddress ProgramAddress::read(const QString &lockFolder)
{
    ProgramAddress address;
    QFile file(filePath(lockFolder));
    if (!file.open(QIODevice::ReadOnly))
        return address;
    // One byte beyond the limit is asked for, so that a file that is too large shows itself
    // instead of being cut to fit.
    const QByteArray bytes = file.read(kLargestFile + 1);
    if (bytes.size() > kLargestFile || !bytes.endsWith('\n'))
        return address;
    // The closing line feed is dropped first, else split() would give an empty third element and
    // the count of two would fail.
    const QList<QByteArray> lines = bytes.chopped(1).split('\n');
    if (lines.size() != 2 || !lines.at(0).startsWith("pid "))
        return address;
    bool ok = false;
    const qint64 pid = lines.at(0).mid(4).toLongLong(&ok);
    if (!ok || pid <= 0)
        return address;
    const QByteArray &where = lines.at(1);
    if (where == "alone") {
        address.kind = Kind::Alone;
    } else if (where.startsWith("socket /")) {
        address.kind = Kind::Socket;
        // Position 7 is the slash itself, so "socket /run/a" gives "/run/a".
        address.name = QFile::decodeName(where.mid(7));
    } else if (where.startsWith("abstract ") && where.size() > 9) {
        address.kind = Kind::Abstract;
        address.name = QString::fromUtf8(where.mid(9));
    } else {
        return address;
    }
    // Set only once both lines are accepted: a refused file leaves the pid at 0, which removeOwn()
    // never takes for its own.
    address.pid = pid;
    return address;
}

bool ProgramAddress::write(const QString &lockFolder, QString *why) const
{
    QByteArray bytes = "pid " + QByteArray::number(pid) + '\n';
    switch (kind) {
    case Kind::Socket: bytes += "socket " + QFile::encodeName(name) + '\n'; break;
    case Kind::Abstract: bytes += "abstract " + name.toUtf8() + '\n'; break;
    case Kind::Alone: bytes += "alone\n"; break;
    case Kind::None: return false;
    }
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a reader never
    // meets half a note.
    QSaveFile file(filePath(lockFolder));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (why)
            *why = QStringLiteral("%1 cannot be written (%2)").arg(filePath(lockFolder), file.errorString());
        return false;
    }
    return true;
}

void ProgramAddress::removeOwn(const QString &lockFolder)
{
    if (read(lockFolder).pid == QCoreApplication::applicationPid())
        QFile::remove(filePath(lockFolder));
}

QString ProgramAddress::socketPathIn(const QString &runtimeFolder, const QString &lockFolder, QString *why)
{
    const auto refuse = [why](const QString &text) {
        if (why)
            *why = text;
        return QString();
    };
    if (runtimeFolder.isEmpty())
        return refuse(QStringLiteral("XDG_RUNTIME_DIR is not set"));
    if (!QDir::isAbsolutePath(runtimeFolder))
        return refuse(QStringLiteral("XDG_RUNTIME_DIR (%1) is not an absolute path").arg(runtimeFolder));
    // The path becomes one line of the address file, where a line break would split it.
    if (runtimeFolder.contains(QLatin1Char('\n')))
        return refuse(QStringLiteral("XDG_RUNTIME_DIR holds a line break"));
    struct stat status{};
    if (::stat(QFile::encodeName(runtimeFolder).constData(), &status) != 0)
        return refuse(QStringLiteral("%1: %2").arg(runtimeFolder, QString::fromLocal8Bit(std::strerror(errno))));
    if (!S_ISDIR(status.st_mode))
        return refuse(QStringLiteral("%1 is not a folder").arg(runtimeFolder));
    if (status.st_uid != ::geteuid())
        return refuse(QStringLiteral("%1 belongs to another user").arg(runtimeFolder));
    // Any permission bit for group or others refuses the folder: 0700 passes, 0750 does not.
    if (status.st_mode & 077)
        return refuse(QStringLiteral("%1 is open to other users").arg(runtimeFolder));

    // The same folder under another spelling still gives the same name.
    QString folder = QFileInfo(lockFolder).canonicalFilePath();
    // canonicalFilePath() is empty for a folder that does not exist; the cleaned path then stands
    // in.
    if (folder.isEmpty())
        folder = QDir::cleanPath(lockFolder);
    const QByteArray digest = QCryptographicHash::hash(QFile::encodeName(folder), QCryptographicHash::Sha256);
    const QString path = QDir::cleanPath(runtimeFolder) + QStringLiteral("/tallivor-%1.socket")
                                                              .arg(QString::fromLatin1(digest.left(8).toHex()));
    // Counted in encoded bytes, not characters. The part added to the folder takes 33 bytes, 16 of
    // them hex digits, so a runtime folder of up to 74 bytes fits.
    if (QFile::encodeName(path).size() > kLongestSocketName)
        return refuse(QStringLiteral("a socket in %1 would have a path longer than %2 bytes")
                          .arg(runtimeFolder)
                          .arg(kLongestSocketName));
    return path;
}

QString ProgramAddress::newAbstractName()
{
    quint32 random[4];
    // Four 32-bit values from the system's generator give 128 random bits, written as 32 hex
    // digits.
    QRandomGenerator::system()->fillRange(random);
    const QByteArray bytes(reinterpret_cast<const char *>(random), sizeof random);
    return QStringLiteral("tallivor-%1-%2").arg(::geteuid()).arg(QString::fromLatin1(bytes.toHex()));
}

bool ProgramAddress::peerIsThisUser(qintptr descriptor)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    // The kernel supplies these credentials, not the peer. A failed call or a size that differs
    // counts as another user.
    if (descriptor < 0 || ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0
        || size != sizeof credentials)
        return false;
    return credentials.uid == ::geteuid();
}
