// The folders a run finds in its environment and its working folder (the
// preferences', the cache folder that names the program) are named by
// their bytes: a byte that is no UTF-8 is kept, so that a run never reads,
// writes or makes the folder whose name its text would spell (U+FFFD in
// its place), and two folders that differ in such a byte are two.
#include "ProgramProcess.h"
#include "SingleProgramSupport.h"
#include "support/FileBytes.h"
#include "support/ScopedEnvironment.h"

#include "files/FilePath.h"
#include "launch/ProgramName.h"

#include <gtest/gtest.h>

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testfiles::readRaw;
using testfiles::writeRaw;

constexpr char kNotUtf8[] = "\xff";
constexpr char kReadAs[] = "\xef\xbf\xbd"; // U+FFFD, as a byte that is no UTF-8 is read as text

bool exists(const QByteArray &path)
{
    struct stat status{};
    return ::lstat(path.constData(), &status) == 0;
}

// The preferences of a first run, auto-save on: what a run reads there
// shows in what it writes back.
QByteArray autoSavePreferences()
{
    QByteArray preferences = ScopedEnvironment::readFile(QStringLiteral(TALLIVOR_PREFERENCES_DATA "/first-run/expected"));
    preferences.replace("0\t // Automatique backup: OFF\n", "1\t // Automatique backup: ON\n");
    return preferences;
}

} // namespace

// The preferences' folder, named by the working folder, $XDG_CONFIG_HOME or
// $HOME with a byte that is no UTF-8: the run reads and writes the
// preferences there (making the folder where it is missing), never in the
// folder of the text its name reads as, which it neither reads, writes
// nor makes.
TEST(FolderBytes, PreferencesAreReadAndWrittenInTheFolderOfTheirBytes)
{
    const struct
    {
        const char *what;
        const char *variable; // the variable that names it ("" for the working folder)
        const char *named;    // its value, after the root, without the byte that is no UTF-8
        const char *inside;   // the preferences' folder in it
        bool there;           // the run finds preferences there
    } cases[] = {
        {"$XDG_CONFIG_HOME", "XDG_CONFIG_HOME", "/c", "", true},
        {"$XDG_CONFIG_HOME, not made yet", "XDG_CONFIG_HOME", "/n", "", false},
        {"the working folder", "", "/w", "", true},
        {"$HOME", "HOME", "/h", "/.config", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolders folders;
        ASSERT_TRUE(FilePath::isText(folders.root()));
        const QByteArray root = FilePath::toNative(folders.root());
        const QByteArray named = root + c.named + kNotUtf8;
        const QByteArray folder = named + c.inside;
        const QByteArray lookAlike = root + c.named + kReadAs;
        if (c.there) {
            ASSERT_EQ(::mkdir(named.constData(), 0700), 0);
            if (folder != named) {
                ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
            }
            ASSERT_TRUE(writeRaw(folder + "/Tallivor prefs", autoSavePreferences()));
        }
        ProgramProcess program;
        folders.apply(program);
        const std::string variable = c.variable;
        if (variable.empty())
            program.setRawWorkFolder(named);
        else
            program.setRawVariable(c.variable, named);
        if (variable == "HOME")
            program.environment().remove(QStringLiteral("XDG_CONFIG_HOME"));
        ASSERT_TRUE(program.start());
        ASSERT_TRUE(program.terminate());

        const QByteArray written = readRaw(folder + "/Tallivor prefs");
        EXPECT_TRUE(written.startsWith("500\t")) << written.toStdString();
        EXPECT_EQ(written.contains("1\t // Automatique backup: ON\n"), c.there) << written.toStdString();
        EXPECT_FALSE(exists(lookAlike)) << lookAlike.toStdString();
        EXPECT_FALSE(exists(FilePath::toNative(folders.configPreferences())));
        EXPECT_FALSE(program.standardError().contains("Tallivor: ")) << program.standardError().toStdString();
    }
}

// The cache folder names the program: two runs whose cache folders differ
// in a byte that is no UTF-8 are two programs, each serving under the name
// of its own folder, and neither hands its documents to the other.
TEST(FolderBytes, CacheFoldersThatDifferInAByteThatIsNoUtf8AreTwoPrograms)
{
    ProgramFolders folders;
    single::writePreferences(folders);
    const QByteArray root = FilePath::toNative(folders.root());
    const QByteArray bytes = root + "/cache" + kNotUtf8;
    const QByteArray text = root + "/cache" + kReadAs;
    ProgramProcess first;
    ProgramProcess second;
    single::prepare(first, folders, folders.root() + QStringLiteral("/first.log"));
    single::prepare(second, folders, folders.root() + QStringLiteral("/second.log"));
    first.setRawVariable("XDG_CACHE_HOME", bytes);
    second.setRawVariable("XDG_CACHE_HOME", text);

    ASSERT_TRUE(first.start());
    ASSERT_TRUE(single::waitUntilServing(first, ProgramName::forFolder(FilePath::fromNative(bytes + "/tallivor"))));
    ASSERT_TRUE(second.start());
    ASSERT_TRUE(single::waitUntilServing(second, ProgramName::forFolder(QString::fromUtf8(text + "/tallivor"))));
    EXPECT_TRUE(first.isRunning());
    ASSERT_TRUE(second.terminate());
    ASSERT_TRUE(first.terminate());
    // The cache folders are never made.
    EXPECT_FALSE(exists(bytes));
    EXPECT_FALSE(exists(text));
}
