#include "files/FilePath.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QStringView>

#include <cstdlib>

namespace FilePath {

QString absolute(const QString &path)
{
    if (path.isEmpty() || path.startsWith(u'/'))
        return clean(path);
    const QString folder = QDir::currentPath();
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
        char *real = ::realpath(QFile::encodeName(path.left(length)).constData(), nullptr);
        if (!real)
            return path;
        result = QFile::decodeName(real);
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

} // namespace FilePath
