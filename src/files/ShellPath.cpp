/*
 * Puts a backslash before each character of a fixed set and takes such backslashes out again, one
 * pass over the text each way.
 */
#include "files/ShellPath.h"

namespace ShellPath {

namespace {

bool needsEscape(QChar c)
{
    // Letters (ASCII or not), digits and "-_./:+%@" pass unchanged.
    static const QString meaningful = QStringLiteral(" \t\n\r!\"#$&'()*,;<=>?[\\]^`{|}~");
    return meaningful.contains(c);
}

} // namespace

QString escape(const QString &path)
{
    QString out;
    out.reserve(path.size() + path.size() / 4);
    for (const QChar c : path) {
        if (needsEscape(c))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString unescape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The character after the backslash is appended without being looked at, so two
        // backslashes give one.
        if (text.at(i) == QLatin1Char('\\') && i + 1 < text.size())
            ++i;
        out += text.at(i);
    }
    return out;
}

} // namespace ShellPath
