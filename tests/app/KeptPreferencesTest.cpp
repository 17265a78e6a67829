// Before preferences that did not read cleanly are written over, the old
// file is kept as "Tallivor prefs~": a second name of it where the file
// system makes one, else a copy (here forced by the write fault shim, which
// refuses the second name as another file system would). Whatever stood at
// "Tallivor prefs~" gives way to it, a link included (the link itself,
// never what it leads to), or the save is refused and says why. No hidden
// name of a save stays behind.
#include "ScopedEnvironment.h"

#include "app/PreferencesFile.h"
#include "app/SettingsStore.h"
#include "files/FileReplacement.h"
#include "texts/TextTable.h"

#include "support/ArmedWriteFault.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kOriginal = "500\t //*** version of Tallivor ***/\nthe user's settings, read with faults\n";
const QByteArray kOlder = "an older kept file\n";
const QByteArray kOthers = "a file of the user's elsewhere\n";

std::optional<struct stat> statusOf(const QString &path, bool followLinks = false)
{
    struct stat status{};
    const QByteArray name = QFile::encodeName(path);
    const int result = followLinks ? ::stat(name.constData(), &status) : ::lstat(name.constData(), &status);
    return result == 0 ? std::optional<struct stat>(status) : std::nullopt;
}

bool symlink(const QString &target, const QString &path)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0;
}

bool hardLink(const QString &existing, const QString &path)
{
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(path).constData()) == 0;
}

// Every entry of a folder, with the bytes of each plain file, for a folder
// that must stay as it was.
std::string contentsOf(const QString &folder)
{
    QStringList entries;
    for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                             | QDir::NoDotAndDotDot, QDir::Name)) {
        entries << entry.fileName();
        if (entry.isFile() && !entry.isSymLink())
            entries << QString::fromUtf8(ScopedEnvironment::readFile(entry.filePath()));
    }
    return entries.join(u'|').toStdString();
}

class KeptPreferences : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ArmedWriteFault::shimLoaded()) << "the write fault shim is not preloaded";
        routines::resetSettingsToLoadValues();
    }
    void TearDown() override { routines::resetSettingsToLoadValues(); }
};

} // namespace

TEST_F(KeptPreferences, TheOldFileSurvivesUnderItsKeptNameWhateverStoodThere)
{
    struct Case
    {
        const char *what;
        // Puts it at `kept`; `path` holds the original, `elsewhere` is a
        // folder of the user's.
        std::function<bool(const QString &path, const QString &kept, const QString &elsewhere)> make;
        QString refusal; // empty: kept and written
    };
    const Case cases[] = {
        {"nothing", [](const QString &, const QString &, const QString &) { return true; }, {}},
        {"an older kept file",
         [](const QString &, const QString &kept, const QString &) {
             return ScopedEnvironment::writeFile(kept, kOlder);
         },
         {}},
        {"a folder",
         [](const QString &, const QString &kept, const QString &) {
             return QDir().mkpath(kept) && ScopedEnvironment::writeFile(kept + QStringLiteral("/inside"), kOlder);
         },
         Erreurs::WriteFolderInPlace()},
        {"a link into a folder that does not exist",
         [](const QString &, const QString &kept, const QString &elsewhere) {
             return symlink(elsewhere + QStringLiteral("/gone/Tallivor prefs~"), kept);
         },
         {}},
        {"a link to a file that does not exist",
         [](const QString &, const QString &kept, const QString &elsewhere) {
             return symlink(elsewhere + QStringLiteral("/missing"), kept);
         },
         {}},
        {"a link to the preferences",
         [](const QString &, const QString &kept, const QString &) {
             return symlink(QStringLiteral("Tallivor prefs"), kept);
         },
         {}},
        {"a second name of the preferences, and the hidden name it was made under",
         [](const QString &path, const QString &kept, const QString &) {
             const QString hidden = QFileInfo(kept).dir().filePath(
                 QString::fromUtf8(FileReplacement::temporaryPrefix("Tallivor prefs~") + "Ab12Cd"));
             return hardLink(path, kept) && hardLink(path, hidden);
         },
         {}},
        {"a link to another file",
         [](const QString &, const QString &kept, const QString &elsewhere) {
             return symlink(elsewhere + QStringLiteral("/notes.txt"), kept);
         },
         {}},
    };
    for (const bool copied : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (copied ? ", kept as a copy" : ", kept as a second name"));
            ScopedEnvironment environment;
            const QString path = environment.configFile();
            const QString kept = environment.configFolder() + QStringLiteral("/Tallivor prefs~");
            const QString elsewhere = environment.root() + QStringLiteral("/elsewhere");
            ASSERT_TRUE(QDir().mkpath(elsewhere));
            ASSERT_TRUE(ScopedEnvironment::writeFile(elsewhere + QStringLiteral("/notes.txt"), kOthers));
            ASSERT_TRUE(ScopedEnvironment::writeFile(path, kOriginal));
            ASSERT_TRUE(c.make(path, kept, elsewhere));
            const auto original = statusOf(path);
            ASSERT_TRUE(original);
            const std::string elsewhereBefore = contentsOf(elsewhere);
            const auto before = statusOf(kept);
            const bool alreadyKept = before && before->st_ino == original->st_ino;

            PreferencesFile::SaveFailure failure;
            bool saved = false;
            {
                // Another file system: the preferences get no second name.
                const ArmedWriteFault armed(copied ? ArmedWriteFault::fault("link", EXDEV, QStringLiteral("/Tallivor prefs"))
                                                   : QByteArray());
                saved = PreferencesFile::save(true, &failure);
            }

            EXPECT_EQ(contentsOf(elsewhere), elsewhereBefore);
            QStringList hidden = QDir(environment.configFolder()).entryList(QDir::AllEntries | QDir::Hidden
                                                                            | QDir::System | QDir::NoDotAndDotDot);
            hidden = hidden.filter(QRegularExpression(QStringLiteral("^\\.")));
            EXPECT_EQ(hidden.join(u' ').toStdString(), "");
            if (!c.refusal.isEmpty()) {
                EXPECT_FALSE(saved);
                EXPECT_EQ(failure.file, kept);
                EXPECT_EQ(failure.reason, c.refusal);
                EXPECT_EQ(ScopedEnvironment::readFile(path), kOriginal);
                EXPECT_EQ(ScopedEnvironment::readFile(kept + QStringLiteral("/inside")), kOlder);
                continue;
            }
            EXPECT_TRUE(saved) << failure.describe().toStdString();
            EXPECT_EQ(ScopedEnvironment::readFile(path), PreferencesFile::write());
            const auto keptStatus = statusOf(kept);
            ASSERT_TRUE(keptStatus);
            EXPECT_TRUE(S_ISREG(keptStatus->st_mode));
            EXPECT_EQ(ScopedEnvironment::readFile(kept), kOriginal);
            // Where a second name can be made, it costs no copy.
            if (!copied || alreadyKept) {
                EXPECT_EQ(keptStatus->st_ino, original->st_ino);
            } else {
                EXPECT_NE(keptStatus->st_ino, original->st_ino);
            }
        }
    }
}
