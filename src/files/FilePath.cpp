#include "files/FilePath.h"

#include <QList>
#include <QStringView>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The first byte kept apart stands for 0x80: an ASCII byte is always UTF-8.
constexpr char16_t kKeptApart = 0xdc00;

// How many bytes at `at` make one UTF-8 character (1 to 4), or 0 when the
// byte there begins none: no overlong form, no surrogate, nothing past
// U+10FFFF.
int characterLength(const unsigned char *at, qsizetype left)
{
    const unsigned char lead = at[0];
    if (lead < 0x80)
        return 1;
    int length = 0;
    if (lead >= 0xc2 && lead <= 0xdf)
        length = 2;
    else if ((lead & 0xf0) == 0xe0)
        length = 3;
    else if (lead >= 0xf0 && lead <= 0xf4)
        length = 4;
    if (length == 0 || left < length)
        return 0;
    char32_t code = lead & (0x7f >> length);
    for (int i = 1; i < length; ++i) {
        if ((at[i] & 0xc0) != 0x80)
            return 0;
        code = (code << 6) | (at[i] & 0x3f);
    }
    if (length == 3 && (code < 0x800 || (code >= 0xd800 && code <= 0xdfff)))
        return 0;
    if (length == 4 && (code < 0x10000 || code > 0x10ffff))
        return 0;
    return length;
}

bool isUtf8(QByteArrayView bytes)
{
    const auto *at = reinterpret_cast<const unsigned char *>(bytes.data());
    for (qsizetype i = 0; i < bytes.size();) {
        const int length = characterLength(at + i, bytes.size() - i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// Whether the unit at i is a surrogate that makes no pair: no UTF-8 gives
// one, so it is a byte kept apart (or nothing the kernel could name).
bool isLoneSurrogate(QStringView text, qsizetype i)
{
    const QChar unit = text.at(i);
    if (unit.isHighSurrogate())
        return i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate();
    if (unit.isLowSurrogate())
        return i == 0 || !text.at(i - 1).isHighSurrogate();
    return false;
}

// The name in that folder whose bytes are no UTF-8 and which shows as
// `shownName` does; empty when there is none (or the folder cannot be
// read). Of several, the least in byte order: the answer never depends on
// the order in which the folder lists them.
QByteArray entryShownAs(const QByteArray &folder, const QString &shownName)
{
    const std::unique_ptr<DIR, int (*)(DIR *)> listing(::opendir(folder.constData()), &::closedir);
    if (!listing)
        return QByteArray();
    QByteArray found;
    while (const dirent *entry = ::readdir(listing.get())) {
        const QByteArrayView name(entry->d_name);
        if (!isUtf8(name) && QString::fromUtf8(name) == shownName && (found.isEmpty() || name < found))
            found = name.toByteArray();
    }
    return found;
}

// Whether the folder holds an entry of that very name (a link to nothing
// included).
bool hasEntry(const QByteArray &folder, const QByteArray &name)
{
    struct stat status{};
    return ::lstat((folder.endsWith('/') ? folder + name : folder + '/' + name).constData(), &status) == 0;
}

} // namespace

namespace FilePath {

QString absolute(const QString &path)
{
    if (path.isEmpty() || path.startsWith(u'/'))
        return clean(path);
    const QString folder = workingFolder();
    if (!folder.startsWith(u'/'))
        return path;
    return clean(folder + u'/' + path);
}

QString clean(const QString &path)
{
    if (!path.startsWith(u'/'))
        return path;
    const QList<QStringView> parts = QStringView(path).split(u'/');
    // The last part the kernel must resolve: a "." or a "..", or the empty
    // one after a final "/", which only a folder may have.
    qsizetype resolvedTo = -1;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QStringView part = parts.at(i);
        if (part == u"." || part == u".." || (i == parts.size() - 1 && part.isEmpty() && i > 1))
            resolvedTo = i;
    }
    QString result = QStringLiteral("/");
    if (resolvedTo >= 0) {
        qsizetype length = 0;
        for (qsizetype i = 0; i <= resolvedTo; ++i)
            length += parts.at(i).size() + (i > 0 ? 1 : 0);
        char *real = ::realpath(toNative(path.left(length)).constData(), nullptr);
        if (!real)
            return path;
        result = fromNative(real);
        std::free(real);
    }
    for (qsizetype i = resolvedTo < 0 ? 1 : resolvedTo + 1; i < parts.size(); ++i) {
        // "//" is one "/" to the kernel.
        if (parts.at(i).isEmpty())
            continue;
        if (!result.endsWith(u'/'))
            result += u'/';
        result += parts.at(i);
    }
    return result;
}

QString folderOf(const QString &path)
{
    const QString file = absolute(path);
    const qsizetype slash = file.lastIndexOf(u'/');
    if (slash < 0)
        return QString();
    return slash == 0 ? QStringLiteral("/") : file.left(slash);
}

QString joined(const QString &folder, const QString &name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString workingFolder()
{
    char *folder = ::getcwd(nullptr, 0);
    if (!folder)
        return QString();
    const QString result = fromNative(folder);
    std::free(folder);
    // Outside the process's root the kernel says "(unreachable)/...".
    return result.startsWith(u'/') ? result : QString();
}

QString folderFromEnvironment(const char *variable)
{
    const QByteArray value = qgetenv(variable);
    return value.startsWith('/') ? fromNative(value) : QString();
}

QString homeFolder()
{
    if (const QString home = folderFromEnvironment("HOME"); !home.isEmpty())
        return home;
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd *found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir
        || found->pw_dir[0] != '/')
        return QString();
    return fromNative(found->pw_dir);
}

QString userFolder(const char *variable, const QString &inHome)
{
    if (const QString folder = folderFromEnvironment(variable); !folder.isEmpty())
        return folder;
    const QString home = homeFolder();
    return home.isEmpty() ? QString() : joined(home, inHome);
}

QString userFolderOrSaid(const char *variable, const QString &inHome, const char *without)
{
    const QString folder = userFolder(variable, inHome);
    if (folder.isEmpty()) {
        static std::set<std::string> said;
        if (said.insert(variable).second) {
            std::fprintf(stderr, "Tallivor: %s: $%s is not an absolute path, and no home folder is known.\n", without,
                         variable);
        }
    }
    return folder;
}

QString fromNative(QByteArrayView bytes)
{
    if (isUtf8(bytes))
        return QString::fromUtf8(bytes);
    QString text;
    text.reserve(bytes.size());
    const auto *at = reinterpret_cast<const unsigned char *>(bytes.data());
    qsizetype run = 0;
    for (qsizetype i = 0; i < bytes.size();) {
        const int length = characterLength(at + i, bytes.size() - i);
        if (length > 0) {
            i += length;
            continue;
        }
        text += QString::fromUtf8(bytes.sliced(run, i - run));
        text += QChar(char16_t(kKeptApart + at[i]));
        run = ++i;
    }
    text += QString::fromUtf8(bytes.sliced(run));
    return text;
}

QByteArray toNative(const QString &path)
{
    if (isText(path))
        return path.toUtf8();
    QByteArray bytes;
    qsizetype run = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t unit = path.at(i).unicode();
        if (unit < kKeptApart + 0x80 || unit > kKeptApart + 0xff || !isLoneSurrogate(path, i))
            continue;
        bytes += QStringView(path).sliced(run, i - run).toUtf8();
        bytes += char(unit - kKeptApart);
        run = i + 1;
    }
    bytes += QStringView(path).sliced(run).toUtf8();
    return bytes;
}

bool isText(const QString &path)
{
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (path.at(i).isSurrogate() && isLoneSurrogate(path, i))
            return false;
    }
    return true;
}

QString shown(const QString &path)
{
    // As Qt reads the bytes, which dialogs show.
    return isText(path) ? path : QString::fromUtf8(toNative(path));
}

QString behindShown(const QString &path)
{
    if (!path.contains(QChar::ReplacementCharacter))
        return path;
    const QList<QStringView> parts = QStringView(path).split(u'/');
    QString result;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString part = parts.at(i).toString();
        if (part.contains(QChar::ReplacementCharacter)) {
            const QByteArray folder = i == 0 ? QByteArray(".") : result.isEmpty() ? QByteArray("/") : toNative(result);
            // A name of text that is there is its own file, whatever else
            // shows as it does.
            if (!hasEntry(folder, part.toUtf8())) {
                if (const QByteArray entry = entryShownAs(folder, part); !entry.isEmpty())
                    part = fromNative(entry);
            }
        }
        if (i > 0)
            result += u'/';
        result += part;
    }
    return result;
}

QString ofDescriptor(int fd)
{
    if (fd < 0)
        return QString();
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    QByteArray target(4096, Qt::Uninitialized);
    const ssize_t length = ::readlink(link.constData(), target.data(), size_t(target.size()));
    if (length <= 0 || length >= target.size())
        return QString();
    target.truncate(length);
    if (!target.startsWith('/') || target.endsWith(" (deleted)"))
        return QString();
    return fromNative(target);
}

} // namespace FilePath
