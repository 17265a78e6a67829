#include "app/ShellPath.h"

#include <gtest/gtest.h>

TEST(ShellPath, EscapesWhatTheShellWouldSplitAndReadsItBack)
{
    struct Case { const char *path; const char *escaped; };
    const Case cases[] = {
        {"/home/ana/Music/My Song.mp3", "/home/ana/Music/My\\ Song.mp3"},
        {"/m/it's (live) & more.mp3", "/m/it\\'s\\ \\(live\\)\\ \\&\\ more.mp3"},
        {"/m/back\\slash.mp3", "/m/back\\\\slash.mp3"},
        {"/m/Caf\u00e9-Z\u00fcrich_1.mp3", "/m/Caf\u00e9-Z\u00fcrich_1.mp3"},
        {"", ""},
    };
    for (const Case &c : cases) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(ShellPath::escape(path), QString::fromUtf8(c.escaped)) << c.path;
        EXPECT_EQ(ShellPath::unescape(ShellPath::escape(path)), path) << c.path;
    }
}

TEST(ShellPath, KeepsALoneTrailingBackslash)
{
    EXPECT_EQ(ShellPath::unescape(QStringLiteral("/m/a\\")), QStringLiteral("/m/a\\"));
    EXPECT_EQ(ShellPath::unescape(QStringLiteral("/m/plain.mp3")), QStringLiteral("/m/plain.mp3"));
}
