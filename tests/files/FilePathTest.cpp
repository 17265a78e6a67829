// Paths as the kernel reads them: a ".." after a link leads to the parent
// of the link's target, so the part up to it is the kernel's to resolve,
// and a path without "." or ".." keeps the user's spelling, links and all.
#include "files/FilePath.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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
