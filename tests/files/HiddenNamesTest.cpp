// A kept copy takes its name only where nothing has it yet: the name is
// drawn at random, and a name already taken is never replaced (a kept copy
// left by a killed save may have it), whatever the draw.
#include "support/FileBytes.h"
#include "support/ForkedChild.h"

#include "files/HiddenNames.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

TEST(HiddenNames, ANameDrawnThatIsTakenIsNeverReplaced)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString staged = folder.filePath(QStringLiteral(".a.tvr.tallivor-Staged"));
    ASSERT_TRUE(testfiles::writeFile(staged, "the copy being named\n"));
    const QByteArray prefix = HiddenNames::keptPrefix("a.tvr");
    // The generator is seeded at its first draw: before the fork.
    (void)HiddenNames::drawn(prefix);
    // The child draws from the state its generator had at the fork: the
    // same names as this process draws next. The first is taken before the
    // child may rename.
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    ForkedChild child([&] {
        ::close(gate[1]);
        char go = 0;
        if (::read(gate[0], &go, 1) != 1)
            return 2;
        const int folderFd = ::open(QFile::encodeName(folder.path()).constData(), O_RDONLY | O_DIRECTORY);
        QByteArray name;
        int error = 0;
        if (!HiddenNames::renameUnique(folderFd, ".a.tvr.tallivor-Staged", prefix, &name, &error))
            return 3;
        ForkedChild::report(name);
        return 0;
    });
    ::close(gate[0]);
    const QByteArray taken = HiddenNames::drawn(prefix);
    ASSERT_TRUE(testfiles::writeFile(folder.filePath(QString::fromUtf8(taken)), "a kept copy already there\n"));
    ASSERT_EQ(::write(gate[1], "g", 1), 1);
    ::close(gate[1]);
    ASSERT_TRUE(child.finish(60000));
    ASSERT_TRUE(child.exitedWith(0));
    const QByteArray name = child.report();
    EXPECT_TRUE(name.startsWith(prefix) && name.size() == prefix.size() + 6) << name.toStdString();
    EXPECT_NE(name, taken);
    EXPECT_EQ(testfiles::readFile(folder.filePath(QString::fromUtf8(taken))), "a kept copy already there\n");
    EXPECT_EQ(testfiles::readFile(folder.filePath(QString::fromUtf8(name))), "the copy being named\n");
    EXPECT_FALSE(QFileInfo::exists(staged));
}
