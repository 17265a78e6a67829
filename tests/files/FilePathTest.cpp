// Paths as the kernel reads them: a ".." after a link leads to the parent
// of the link's target, so the part up to it is the kernel's to resolve,
// and a path without "." or ".." keeps the user's spelling, links and all.
#include "files/FilePath.h"
#include "files/KeptCopy.h"
#include "support/RawNames.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>

#include <unistd.h>

namespace {

// root/work/link -> ../real/sub, and root/work/folder -> ../real (a link
// to a folder that no ".." follows).
class FilePathTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        root = QFileInfo(folder.path()).canonicalFilePath();
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/real/sub")) && QDir().mkpath(root + QStringLiteral("/work")));
        ASSERT_TRUE(QFile::link(QStringLiteral("../real/sub"), root + QStringLiteral("/work/link")));
        ASSERT_TRUE(QFile::link(QStringLiteral("../real"), root + QStringLiteral("/work/folder")));
    }

    QTemporaryDir folder;
    QString root;
    // Declared after the folder: its entries go first.
    RawNames raw;
};

} // namespace

TEST_F(FilePathTest, TheKernelResolvesEveryDotDotAndAPathWithoutOneKeepsItsSpelling)
{
    const struct
    {
        const char *what;
        QString path;
        QString clean;
    } cases[] = {
        {"a link then ..", root + QStringLiteral("/work/link/../Acct.tvr"), root + QStringLiteral("/real/Acct.tvr")},
        {"a link then .. and a folder not made yet", root + QStringLiteral("/work/link/../new/Acct.tvr"),
         root + QStringLiteral("/real/new/Acct.tvr")},
        {"two links and their ..", root + QStringLiteral("/work/link/../../work/link/../Acct.tvr"),
         root + QStringLiteral("/real/Acct.tvr")},
        {"a link and .. naming a folder", root + QStringLiteral("/work/link/.."), root + QStringLiteral("/real")},
        {". and doubled slashes", root + QStringLiteral("/work/.//Acct.tvr"), root + QStringLiteral("/work/Acct.tvr")},
        // No "." or "..": the link stays as the user spelled it.
        {"a link to a folder", root + QStringLiteral("/work/folder/Acct.tvr"),
         root + QStringLiteral("/work/folder/Acct.tvr")},
        {"doubled slashes alone", root + QStringLiteral("//work///Acct.tvr"), root + QStringLiteral("/work/Acct.tvr")},
        {"the root", QStringLiteral("/"), QStringLiteral("/")},
        // What the kernel cannot resolve stays as spelled: opening it says why.
        {"a missing folder then ..", root + QStringLiteral("/work/missing/../Acct.tvr"),
         root + QStringLiteral("/work/missing/../Acct.tvr")},
        {"a file named with a final slash", root + QStringLiteral("/work/Acct.tvr/"),
         root + QStringLiteral("/work/Acct.tvr/")},
        {"relative", QStringLiteral("link/../Acct.tvr"), QStringLiteral("link/../Acct.tvr")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FilePath::clean(c.path), c.clean);
    }
    EXPECT_EQ(FilePath::folderOf(root + QStringLiteral("/work/link/../Acct.tvr")), root + QStringLiteral("/real"));
    EXPECT_EQ(FilePath::folderOf(QStringLiteral("/Acct.tvr")), QStringLiteral("/"));
}

TEST_F(FilePathTest, ARelativePathIsTakenFromTheWorkingFolder)
{
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root + QStringLiteral("/work")));
    EXPECT_EQ(FilePath::absolute(QStringLiteral("link/../Acct.tvr")), root + QStringLiteral("/real/Acct.tvr"));
    EXPECT_EQ(FilePath::absolute(QStringLiteral(":Acct.tvr")), root + QStringLiteral("/work/:Acct.tvr"));
    EXPECT_EQ(FilePath::folderOf(QStringLiteral("folder/Acct.tvr")), root + QStringLiteral("/work/folder"));
    QDir::setCurrent(previous);
}

// A name is bytes to the kernel. One that is UTF-8 is text, as Qt reads it;
// a byte that is no UTF-8 is kept apart, so that the name goes back to the
// kernel byte for byte, is told from every name of text (above all from
// the name Qt reads it as, with U+FFFD), and shows as Qt shows it.
TEST(FilePathBytes, ANameThatIsNoUtf8KeepsItsBytesAndIsToldFromEveryNameOfText)
{
    const struct
    {
        const char *what;
        QByteArray bytes;
        bool text;
    } cases[] = {
        {"ASCII", "/a/Acct.tvr", true},
        {"two bytes", "/a/Caf\xc3\xa9.tvr", true},
        {"U+FFFD itself", "/a/k\xef\xbf\xbd" "e.tvr", true},
        {"four bytes", "/a/\xf0\x9f\x92\xb0.tvr", true},
        {"the byte 0xff", "/a/k\xff" "e.tvr", false},
        {"Latin-1", "/a/Caf\xe9.tvr", false},
        {"a character cut short", "/a/k\xc3", false},
        {"an overlong slash", "/a\xc0\xaf" "b", false},
        {"a surrogate written in UTF-8", "/\xed\xa0\x80", false},
        {"past U+10FFFF", "/\xf4\x90\x80\x80", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = FilePath::fromNative(c.bytes);
        EXPECT_EQ(FilePath::toNative(name), c.bytes);
        EXPECT_EQ(FilePath::isText(name), c.text);
        EXPECT_EQ(FilePath::shown(name), QString::fromUtf8(c.bytes));
        EXPECT_EQ(name == QString::fromUtf8(c.bytes), c.text);
    }
}

// The kernel may lead a name of text where names are no text: through a
// link and its "..". The path it gives keeps its bytes, and is no text.
TEST_F(FilePathTest, WhatTheKernelReachesKeepsItsBytes)
{
    ASSERT_TRUE(raw.make(FilePath::toNative(root) + "/k\xff" "e/"));
    ASSERT_TRUE(raw.make(FilePath::toNative(root + QStringLiteral("/k") + QChar(0xdcff) + QStringLiteral("e/sub/"))));
    ASSERT_EQ(::symlink("../k\xff" "e/sub", FilePath::toNative(root + QStringLiteral("/work/bytes")).constData()), 0);
    const QString reached = FilePath::clean(root + QStringLiteral("/work/bytes/../Acct.tvr"));
    EXPECT_FALSE(FilePath::isText(reached));
    EXPECT_EQ(FilePath::toNative(reached), FilePath::toNative(root) + "/k\xff" "e/Acct.tvr");

    // The working folder, as the kernel names it.
    const QString previous = QDir::currentPath();
    ASSERT_EQ(::chdir((FilePath::toNative(root) + "/k\xff" "e").constData()), 0);
    const QString file = FilePath::absolute(QStringLiteral("Acct.tvr"));
    EXPECT_FALSE(FilePath::isText(file));
    EXPECT_EQ(FilePath::toNative(file), FilePath::toNative(root) + "/k\xff" "e/Acct.tvr");
    QDir::setCurrent(previous);
}

// A dialog shows a name that is no UTF-8 with U+FFFD: such a name, chosen,
// is that file, whose name cannot be kept, never the file of text that the
// shown name spells, where that one is not there. A name of U+FFFD that is
// there is its own, whatever else shows as it does; of several names that
// show alike, the answer does not depend on the order the folder lists
// them in (the least in byte order).
TEST_F(FilePathTest, ANameShownWithTheReplacementCharacterIsTheFileWhoseNameIsNoUtf8)
{
    const QString replaced(QChar::ReplacementCharacter);
    const QByteArray bytes = FilePath::toNative(root);
    ASSERT_TRUE(raw.make(bytes + "/k\xff" "e.tvr"));
    ASSERT_TRUE(raw.make(bytes + "/d\xfe/"));
    ASSERT_TRUE(raw.make(bytes + "/plain\xef\xbf\xbd.tvr"));
    ASSERT_TRUE(raw.make(bytes + "/t\xff" "e.tvr") && raw.make(bytes + "/t\xef\xbf\xbd" "e.tvr"));
    ASSERT_TRUE(raw.make(bytes + "/l\xff" "e.tvr"));
    ASSERT_EQ(::symlink("nowhere", (bytes + "/l\xef\xbf\xbd" "e.tvr").constData()), 0);
    // Made in both orders: readdir lists them in an order of its own.
    ASSERT_TRUE(raw.make(bytes + "/m\xfe" "e.tvr") && raw.make(bytes + "/m\xfd" "e.tvr"));
    ASSERT_TRUE(raw.make(bytes + "/n\xfd" "e.tvr") && raw.make(bytes + "/n\xfe" "e.tvr"));
    const struct
    {
        const char *what;
        QString shown;
        QByteArray file; // after the root; empty: the shown name is the file's
    } cases[] = {
        {"a file", root + QStringLiteral("/k") + replaced + QStringLiteral("e.tvr"), "/k\xff" "e.tvr"},
        {"a folder on the way", root + QStringLiteral("/d") + replaced + QStringLiteral("/Acct.tvr"),
         "/d\xfe/Acct.tvr"},
        {"U+FFFD of its own", root + QStringLiteral("/plain") + replaced + QStringLiteral(".tvr"), ""},
        {"U+FFFD of its own beside a name that shows alike", root + QStringLiteral("/t") + replaced
                                                                  + QStringLiteral("e.tvr"),
         ""},
        {"a link to nothing of its own beside a name that shows alike",
         root + QStringLiteral("/l") + replaced + QStringLiteral("e.tvr"), ""},
        {"two that show alike, made in one order", root + QStringLiteral("/m") + replaced + QStringLiteral("e.tvr"),
         "/m\xfd" "e.tvr"},
        {"two that show alike, made in the other", root + QStringLiteral("/n") + replaced + QStringLiteral("e.tvr"),
         "/n\xfd" "e.tvr"},
        {"no U+FFFD", root + QStringLiteral("/work/Acct.tvr"), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString behind = FilePath::behindShown(c.shown);
        if (c.file.isEmpty()) {
            EXPECT_EQ(behind, c.shown);
            continue;
        }
        EXPECT_FALSE(FilePath::isText(behind));
        EXPECT_EQ(FilePath::toNative(behind), FilePath::toNative(root) + c.file);
        EXPECT_EQ(FilePath::shown(behind), c.shown);
    }
}

// The folders the environment names (the home folder, the XDG folders)
// keep their bytes; a relative XDG folder is ignored, as if unset. The
// state folder is found so.
TEST(UserFolders, TheEnvironmentsFoldersKeepTheirBytes)
{
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedState = qgetenv("XDG_STATE_HOME");
    const bool hadState = qEnvironmentVariableIsSet("XDG_STATE_HOME");
    const struct
    {
        const char *what;
        QByteArray home;
        std::optional<QByteArray> state;
        QByteArray folder; // KeptCopy::stateFolder()
    } cases[] = {
        {"$XDG_STATE_HOME", "/home/someone", QByteArray("/st\xff" "ate"), "/st\xff" "ate/tallivor"},
        {"$HOME", "/home/some\xff" "one", std::nullopt, "/home/some\xff" "one/.local/state/tallivor"},
        {"a relative $XDG_STATE_HOME", "/home/some\xfe", QByteArray("state"), "/home/some\xfe/.local/state/tallivor"},
        {"an empty $XDG_STATE_HOME", "/home/someone", QByteArray(""), "/home/someone/.local/state/tallivor"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        qputenv("HOME", c.home);
        if (c.state)
            qputenv("XDG_STATE_HOME", *c.state);
        else
            qunsetenv("XDG_STATE_HOME");
        EXPECT_EQ(KeptCopy::stateFolder(), c.folder);
        EXPECT_EQ(FilePath::toNative(FilePath::homeFolder()), c.home);
    }
    qputenv("HOME", savedHome);
    if (hadState)
        qputenv("XDG_STATE_HOME", savedState);
    else
        qunsetenv("XDG_STATE_HOME");
}

// The kernel knows where an open file stands: renamed, at its new name;
// removed, nowhere.
TEST_F(FilePathTest, AnOpenFileIsFoundWhereItStandsNow)
{
    const QString first = root + QStringLiteral("/work/Acct.tvr");
    const QString renamed = root + QStringLiteral("/real/Renamed.tvr");
    QFile file(first);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(FilePath::ofDescriptor(file.handle()), first);
    ASSERT_EQ(::rename(QFile::encodeName(first).constData(), QFile::encodeName(renamed).constData()), 0);
    EXPECT_EQ(FilePath::ofDescriptor(file.handle()), renamed);
    ASSERT_EQ(::unlink(QFile::encodeName(renamed).constData()), 0);
    EXPECT_TRUE(FilePath::ofDescriptor(file.handle()).isEmpty());
}
