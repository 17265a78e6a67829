#include "app/ShellPath.h"

namespace ShellPath {

namespace {

bool isPlain(QChar c)
{
    if (c.isLetterOrNumber())
        return true;
    return QStringView(u"-_./,+=:@%^").contains(c);
}

} // namespace

QString escape(const QString &path)
{
    QString escaped;
    escaped.reserve(path.size() + 8);
    for (const QChar c : path) {
        if (!isPlain(c))
            escaped.append(u'\\');
        escaped.append(c);
    }
    return escaped;
}

QString unescape(const QString &text)
{
    QString path;
    path.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A backslash takes the next character as it is; one at the very
        // end has nothing to escape and stays.
        if (text.at(i) == u'\\' && i + 1 < text.size())
            ++i;
        path.append(text.at(i));
    }
    return path;
}

} // namespace ShellPath
