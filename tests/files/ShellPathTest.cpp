/*
 * Checks that ShellPath::escape and ShellPath::unescape undo each other. A table fixes the exact
 * escaped text in both directions, a second test asks only that text survives the round trip, and
 * a third gives unescape input that escape need not produce.
 */
#include "files/ShellPath.h"

#include <gtest/gtest.h>

TEST(ShellPath, EscapesTheCharactersAShellWouldInterpret)
{
    struct Case
    {
        QString path;
        QString escaped;
    };
    const Case cases[] = {
        {QStringLiteral("/home/ana/Music/intro.mp3"), QStringLiteral("/home/ana/Music/intro.mp3")},
        {QStringLiteral("/home/ana/My Music/a b.mp3"), QStringLiteral("/home/ana/My\\ Music/a\\ b.mp3")},
        {QStringLiteral("/m/it's \"live\" (2).mp3"), QStringLiteral("/m/it\\'s\\ \\\"live\\\"\\ \\(2\\).mp3")},
        {QStringLiteral("/m/back\\slash.mp3"), QStringLiteral("/m/back\\\\slash.mp3")},
        {QStringLiteral("/m/$HOME&*?[x]{y};|<>`~!#^,=.mp3"),
         QStringLiteral("/m/\\$HOME\\&\\*\\?\\[x\\]\\{y\\}\\;\\|\\<\\>\\`\\~\\!\\#\\^\\,\\=.mp3")},
        {QStringLiteral("/m/Chanson d'\u00e9t\u00e9 \u2013 \u266a.mp3"), QStringLiteral("/m/Chanson\\ d\\'\u00e9t\u00e9\\ \u2013\\ \u266a.mp3")},
        {QStringLiteral("---"), QStringLiteral("---")},
        {QString(), QString()},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ShellPath::escape(c.path), c.escaped) << qPrintable(c.path);
        // Each row is also read backwards, so its escaped form must lead back to exactly one path.
        EXPECT_EQ(ShellPath::unescape(c.escaped), c.path) << qPrintable(c.escaped);
    }
}

TEST(ShellPath, RoundTripsAnyText)
{
    // The exact escaping of a tab or newline is left open here. The second text, four characters,
    // becomes eight, and a wrong pairing of backslashes would show.
    const QString texts[] = {
        QStringLiteral("\\"),
        QStringLiteral("\\\\ \\"),
        QStringLiteral("end with blank "),
        QStringLiteral("tab\tand\nnewline"),
        QStringLiteral("/Users/j\u00f6se/D\u00e9sktop/\u65e5\u672c\u8a9e/\U0001f3b5 song.mp3"),
    };
    for (const QString &text : texts)
        EXPECT_EQ(ShellPath::unescape(ShellPath::escape(text)), text) << qPrintable(text);
}

TEST(ShellPath, UnescapesHandWrittenPaths)
{
    // A trailing backslash stands for itself; an escaped ordinary letter is that letter.
    EXPECT_EQ(ShellPath::unescape(QStringLiteral("/m/a\\")), QStringLiteral("/m/a\\"));
    // \a and \b lose their backslash and do not become control characters.
    EXPECT_EQ(ShellPath::unescape(QStringLiteral("/m/\\a\\b.mp3")), QStringLiteral("/m/ab.mp3"));
    // A bare blank does not end the path.
    EXPECT_EQ(ShellPath::unescape(QStringLiteral("/m/a b.mp3")), QStringLiteral("/m/a b.mp3"));
}
