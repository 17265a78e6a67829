// Before preferences that did not read cleanly are written over, the old
// file is kept as "Tallivor prefs~": a second name of it where the file
// system makes one, else a copy (here forced by the write fault shim, which
// refuses the second name as another file system would). Whatever stood at
// "Tallivor prefs~" gives way to it, a link included (the link itself,
// never what it leads to), or the save is refused and says why. No hidden
// name of a save stays behind. The kept file is open to whom the
// preferences were open to, whatever a link there led to, and preferences
// that cannot be looked at are never taken for missing. Preferences written
// in place (saved by a user who may not give a new file their owner and
// group) are kept as a copy, since a second name of them would take the new
// bytes too.
#include "support/ScopedEnvironment.h"

#include "files/HiddenNames.h"
#include "settings/PreferencesFile.h"
#include "settings/SettingsStore.h"
#include "texts/TextTable.h"

#include "support/AccessList.h"
#include "support/ArmedWriteFault.h"
#include "support/ForkedChild.h"
#include "support/SharedDocument.h"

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
                 QString::fromUtf8(HiddenNames::temporaryPrefix("Tallivor prefs~") + "Ab12Cd"));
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

// Preferences that a signal or a disk error keeps from being looked at are
// never taken for missing, nor for a file of their own where a link stands:
// the run would start on the built-in settings and write them over the
// file at quitting, or replace the link. Interrupted look-ups are made
// again, also through a link to the preferences elsewhere, whose old bytes
// are kept. A file that a disk error keeps from being looked at at quitting
// is not written over: its replacement would not keep who may read it.
TEST_F(KeptPreferences, PreferencesThatCannotBeLookedAtAreNeverTakenForMissing)
{
    using LoadResult = PreferencesFile::LoadResult;
    const auto faults = [](const char *calls, int error, int times) {
        QByteArray all;
        for (const QByteArray &call : QByteArray(calls).split(' ')) {
            all += (all.isEmpty() ? "" : "|")
                + ArmedWriteFault::fault(call, error, QStringLiteral("/Tallivor prefs"), times);
        }
        return all;
    };
    const QByteArray diskError = faults("stat fstat lstat fstatat", EIO, 0);
    struct Case
    {
        const char *what;
        bool linked; // "Tallivor prefs" a link to the file in another folder
        QByteArray whileLoading;
        LoadResult loaded;
        QByteArray whileSaving;
        bool keepPrevious;
        QString refusal; // empty: written, and kept when asked
    };
    const Case cases[] = {
        {"interrupted look-ups through a link", true, faults("stat fstat lstat readlink", EINTR, 3),
         LoadResult::ReadWithFaults, faults("lstat readlink stat fstatat", EINTR, 3), true, {}},
        {"a disk error at start", false, diskError, LoadResult::Unreadable, {}, false, {}},
        {"a disk error at quitting, the file to be kept", false, {}, LoadResult::ReadWithFaults, diskError, true,
         Erreurs::WriteDiskError()},
        {"a disk error at quitting", false, {}, LoadResult::ReadWithFaults, diskError, false,
         Erreurs::WriteDiskError()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnvironment environment;
        const QString path = environment.configFile();
        const QString kept = environment.configFolder() + QStringLiteral("/Tallivor prefs~");
        const QString target = environment.root() + QStringLiteral("/elsewhere/Tallivor prefs");
        ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
        const QString file = c.linked ? target : path;
        ASSERT_TRUE(ScopedEnvironment::writeFile(file, kOriginal));
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0600), 0);
        if (c.linked) {
            ASSERT_TRUE(symlink(target, path));
        }
        const int given = ArmedWriteFault::faultsGiven();
        PreferencesFile::LoadResult loaded;
        {
            const ArmedWriteFault armed(c.whileLoading);
            loaded = PreferencesFile::load();
        }
        EXPECT_EQ(loaded, c.loaded);
        if (c.whileSaving.isEmpty()) {
            // Unreadable: the program writes no preferences.
            EXPECT_GT(ArmedWriteFault::faultsGiven(), given);
            continue;
        }
        PreferencesFile::SaveFailure failure;
        bool saved = false;
        {
            const ArmedWriteFault armed(c.whileSaving);
            saved = PreferencesFile::save(c.keepPrevious, &failure);
        }
        EXPECT_GT(ArmedWriteFault::faultsGiven(), given);
        if (c.linked) {
            EXPECT_EQ(QFileInfo(path).symLinkTarget(), target);
        }
        const auto after = statusOf(file);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->st_mode & 07777, 0600u);
        if (!c.refusal.isEmpty()) {
            EXPECT_FALSE(saved);
            EXPECT_EQ(failure.file, path);
            EXPECT_EQ(failure.reason, c.refusal);
            EXPECT_EQ(ScopedEnvironment::readFile(file), kOriginal);
            EXPECT_FALSE(statusOf(kept));
            continue;
        }
        EXPECT_TRUE(saved) << failure.describe().toStdString();
        EXPECT_EQ(ScopedEnvironment::readFile(file), PreferencesFile::write());
        const auto keptStatus = statusOf(kept);
        ASSERT_TRUE(keptStatus);
        EXPECT_TRUE(S_ISREG(keptStatus->st_mode));
        EXPECT_EQ(ScopedEnvironment::readFile(kept), kOriginal);
    }
}

// "Tallivor prefs" in the working folder is the file read whenever a name
// is there, even one that cannot be looked at (a disk error, a link into a
// folder the user may not search, a loop of links): it is then unreadable,
// never missing, so that the run takes the built-in settings and the file
// of the configuration folder is neither read nor, at quitting, written.
// Only the system's word that nothing is there (ENOENT, which a link to
// nothing gives too) sends the program to the configuration folder.
TEST_F(KeptPreferences, PreferencesInTheWorkingFolderThatCannotBeLookedAtAreNotPassedOver)
{
    using LoadResult = PreferencesFile::LoadResult;
    constexpr uid_t kOtherUser = 65534;
    // The configuration folder's file reads cleanly, the working folder's
    // with faults: the result tells which one was read.
    const QByteArray configured = PreferencesFile::write();
    // The look-up names the file relative to the working folder.
    const QString named = PreferencesFile::fileName();
    struct Case
    {
        const char *what;
        // Puts a name at `path`; `root` is the test's folder.
        std::function<bool(const QString &path, const QString &root)> make;
        QByteArray faults;
        bool asOtherUser;
        bool workFolder; // the file read, or found unreadable, is the working folder's
        LoadResult loaded;
        QString why;
    };
    const auto plain = [](const QString &path, const QString &) {
        return ScopedEnvironment::writeFile(path, kOriginal);
    };
    const Case cases[] = {
        {"a disk error at every look-up", plain, ArmedWriteFault::fault("stat", EIO, named) + '|'
             + ArmedWriteFault::fault("fstat", EIO, named),
         false, true, LoadResult::Unreadable, QStringLiteral("Input/output error")},
        {"a disk error at the first look-up only", plain, ArmedWriteFault::fault("stat", EIO, named, 1), false, true,
         LoadResult::ReadWithFaults, {}},
        {"a loop of links", [](const QString &path, const QString &) { return symlink(path, path); }, {}, false,
         true, LoadResult::Unreadable, QStringLiteral("Too many levels of symbolic links")},
        {"a link into a folder the user may not search",
         [](const QString &path, const QString &root) {
             const QString hidden = root + QStringLiteral("/private/Tallivor prefs");
             return QDir().mkpath(QFileInfo(hidden).path()) && ScopedEnvironment::writeFile(hidden, kOriginal)
                 && ::chmod(QFile::encodeName(QFileInfo(hidden).path()).constData(), 0700) == 0
                 && symlink(hidden, path);
         },
         {}, true, true, LoadResult::Unreadable, QStringLiteral("Permission denied")},
        {"a link to nothing",
         [](const QString &path, const QString &root) { return symlink(root + QStringLiteral("/nothing"), path); },
         {}, false, false, LoadResult::Read, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnvironment environment;
        ASSERT_TRUE(ScopedEnvironment::writeFile(environment.configFile(), configured));
        // Searchable by the other user, down to the working folder.
        for (const QString &folder : {environment.root(), environment.configFolder(), environment.workFolder()})
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
        ASSERT_TRUE(c.make(environment.workFile(), environment.root()));
        const std::string before = contentsOf(environment.configFolder());
        const auto load = [&c] {
            const ArmedWriteFault armed(c.faults);
            QString why;
            const LoadResult loaded = PreferencesFile::load(&why);
            return QStringList{QString::number(int(loaded)), why, PreferencesFile::location()}.join(u'|');
        };
        QString seen;
        if (c.asOtherUser) {
            ForkedChild child([&load] {
                if (::setresgid(kOtherUser, kOtherUser, kOtherUser) != 0
                    || ::setresuid(kOtherUser, kOtherUser, kOtherUser) != 0)
                    return 1;
                ForkedChild::report(load().toUtf8());
                return 0;
            });
            ASSERT_TRUE(child.finish(20000));
            ASSERT_TRUE(child.exitedWith(0));
            seen = QString::fromUtf8(child.report());
        } else {
            seen = load();
        }
        const QString file = c.workFolder ? environment.workFile() : environment.configFile();
        EXPECT_EQ(seen.toStdString(),
                  QStringList({QString::number(int(c.loaded)), c.why, file}).join(u'|').toStdString());
        EXPECT_EQ(contentsOf(environment.configFolder()), before);
    }
}

// The kept file is open to whom the preferences were open to: their
// owner, mode, access list and attributes, whether it is a second name of
// them or a copy. A link that stood at "Tallivor prefs~" gives it nothing
// of the file it led to, which stays as it was.
TEST_F(KeptPreferences, TheKeptFileIsOpenToWhomThePreferencesWereNotToWhatALinkThereLedTo)
{
    using namespace accesslist;
    constexpr uid_t kOthersOwner = 64721;
    const QByteArray preferencesList = encode({{Owner, 6}, {User, 4, 1002}, {OwningGroup, 0}, {Mask, 4}, {Others, 0}});
    const QByteArray othersList = encode({{Owner, 6}, {User, 6, 1003}, {OwningGroup, 4}, {Mask, 6}, {Others, 4}});
    const char note[] = "user.tallivor.note";
    for (const bool copied : {false, true}) {
        SCOPED_TRACE(copied ? "kept as a copy" : "kept as a second name");
        ScopedEnvironment environment;
        const QString path = environment.configFile();
        const QString kept = environment.configFolder() + QStringLiteral("/Tallivor prefs~");
        const QString others = environment.root() + QStringLiteral("/elsewhere/notes.txt");
        ASSERT_TRUE(QDir().mkpath(QFileInfo(others).path()));
        ASSERT_TRUE(ScopedEnvironment::writeFile(others, kOthers));
        ASSERT_EQ(::chown(QFile::encodeName(others).constData(), kOthersOwner, kOthersOwner), 0);
        ASSERT_TRUE(set(others, kAccess, othersList)) << "the test folder's file system takes no access list";
        ASSERT_TRUE(set(others, note, "the other file's"));
        ASSERT_TRUE(symlink(others, kept));
        ASSERT_TRUE(ScopedEnvironment::writeFile(path, kOriginal));
        ASSERT_TRUE(set(path, kAccess, preferencesList));
        ASSERT_TRUE(set(path, note, "the preferences'"));
        const auto preferences = statusOf(path);
        ASSERT_TRUE(preferences);
        ASSERT_EQ(preferences->st_mode & 07777, 0640u);
        const auto othersBefore = statusOf(others);

        PreferencesFile::SaveFailure failure;
        bool saved = false;
        {
            const ArmedWriteFault armed(copied ? ArmedWriteFault::fault("link", EXDEV, QStringLiteral("/Tallivor prefs"))
                                               : QByteArray());
            saved = PreferencesFile::save(true, &failure);
        }
        EXPECT_TRUE(saved) << failure.describe().toStdString();
        const auto keptStatus = statusOf(kept);
        ASSERT_TRUE(keptStatus);
        EXPECT_TRUE(S_ISREG(keptStatus->st_mode));
        EXPECT_EQ(ScopedEnvironment::readFile(kept), kOriginal);
        EXPECT_EQ(keptStatus->st_uid, preferences->st_uid);
        EXPECT_EQ(keptStatus->st_gid, preferences->st_gid);
        EXPECT_EQ(keptStatus->st_mode & 07777, 0640u);
        EXPECT_EQ(get(kept, kAccess), preferencesList);
        EXPECT_EQ(get(kept, note), "the preferences'");
        // The preferences written are open to the same people.
        EXPECT_EQ(get(path, kAccess), preferencesList);
        EXPECT_EQ(get(path, note), "the preferences'");
        // The file the link led to is as it was.
        const auto othersAfter = statusOf(others);
        ASSERT_TRUE(othersAfter);
        EXPECT_EQ(ScopedEnvironment::readFile(others), kOthers);
        EXPECT_EQ(othersAfter->st_ino, othersBefore->st_ino);
        EXPECT_EQ(othersAfter->st_uid, kOthersOwner);
        EXPECT_EQ(othersAfter->st_mode & 07777, othersBefore->st_mode & 07777);
        EXPECT_EQ(get(others, kAccess), othersList);
        EXPECT_EQ(get(others, note), "the other file's");
    }
}

namespace {

// Preferences in the configuration folder shared with the user who saves
// them (65534), who may not give a new file their owner and group: the
// write is in place.
//   byList: user 1000 owns them (0600); their access list lets 65534 read
//   and write them, the folder's lets 65534 make files.
//   else: 65534 owns them, in group 1234, of which 65534 is no member.
bool shareForInPlace(const ScopedEnvironment &environment, bool byList)
{
    using namespace accesslist;
    const QByteArray folder = QFile::encodeName(environment.configFolder());
    const QByteArray file = QFile::encodeName(environment.configFile());
    for (const QString &searched : {environment.root(), environment.workFolder()}) {
        if (::chmod(QFile::encodeName(searched).constData(), 0755) != 0)
            return false;
    }
    if (!byList) {
        return ::chown(folder.constData(), 65534, 65534) == 0 && ::chmod(folder.constData(), 0755) == 0
            && ::chown(file.constData(), 65534, 1234) == 0 && ::chmod(file.constData(), 0640) == 0;
    }
    return ::chown(folder.constData(), 1000, 1000) == 0 && ::chmod(folder.constData(), 0755) == 0
        && set(environment.configFolder(), kAccess,
               encode({{Owner, 7}, {User, 7, 65534}, {OwningGroup, 5}, {Mask, 7}, {Others, 5}}))
        && ::chown(file.constData(), 1000, 1000) == 0 && ::chmod(file.constData(), 0600) == 0
        && set(environment.configFile(), kAccess,
               encode({{Owner, 6}, {User, 6, 65534}, {OwningGroup, 4}, {Mask, 6}, {Others, 0}}));
}

const shared::Person kPreferencesSaver{"saver", 65534, 65534, {65534}};

std::vector<shared::Person> preferencesUsers(bool byList)
{
    if (byList)
        return {shared::kListOwner, kPreferencesSaver, shared::kMemberOf1000, shared::kMemberOfSavers, shared::kThird};
    return {kPreferencesSaver, shared::kMemberOf1234, shared::kMemberOfSavers, shared::kThird};
}

// Runs `body` as the saver, its preferences read first: what it reports.
QByteArray asTheSaver(const std::function<QByteArray()> &body)
{
    ForkedChild child([&] {
        if (!ForkedChild::becomeUser(kPreferencesSaver.uid, kPreferencesSaver.gid, kPreferencesSaver.groups))
            return 2;
        if (PreferencesFile::load() != PreferencesFile::LoadResult::ReadWithFaults)
            return 3;
        ForkedChild::report(body());
        return 0;
    });
    if (!child.finish(60000) || !child.exitedWith(0))
        return "no answer " + child.report();
    return child.report();
}

QStringList hiddenIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(QRegularExpression(QStringLiteral("^\\.")));
}

} // namespace

// Preferences written in place keep their inode: a second name of them
// would take their new bytes too, and lose the file that did not read
// cleanly. They are kept as a copy, open to exactly whom they were open to.
TEST_F(KeptPreferences, PreferencesWrittenInPlaceAreKeptAsACopy)
{
    for (const bool byList : {true, false}) {
        SCOPED_TRACE(byList ? "a user the access list names" : "their owner, outside their group");
        ScopedEnvironment environment;
        const QString path = environment.configFile();
        const QString kept = environment.configFolder() + QStringLiteral("/Tallivor prefs~");
        ASSERT_TRUE(ScopedEnvironment::writeFile(path, kOriginal));
        ASSERT_TRUE(shareForInPlace(environment, byList));
        const auto before = statusOf(path);
        ASSERT_TRUE(before);
        const QByteArray listBefore = accesslist::get(path, accesslist::kAccess);
        const QByteArray mayBefore = shared::mayDo(path, preferencesUsers(byList));

        const QByteArray report = asTheSaver([] {
            PreferencesFile::SaveFailure failure;
            return PreferencesFile::save(true, &failure) ? PreferencesFile::write()
                                                         : "refused: " + failure.describe().toUtf8();
        });
        EXPECT_FALSE(report.startsWith("refused") || report.startsWith("no answer")) << report.toStdString();
        EXPECT_EQ(ScopedEnvironment::readFile(path), report);
        EXPECT_EQ(ScopedEnvironment::readFile(kept), kOriginal);
        const auto after = statusOf(path);
        const auto keptStatus = statusOf(kept);
        ASSERT_TRUE(after && keptStatus);
        EXPECT_EQ(after->st_ino, before->st_ino);
        EXPECT_EQ(after->st_uid, before->st_uid);
        EXPECT_EQ(after->st_gid, before->st_gid);
        EXPECT_EQ(accesslist::get(path, accesslist::kAccess), listBefore);
        EXPECT_NE(keptStatus->st_ino, before->st_ino);
        EXPECT_EQ(shared::mayDo(path, preferencesUsers(byList)), mayBefore);
        EXPECT_EQ(shared::mayDo(kept, preferencesUsers(byList)), mayBefore);
        EXPECT_EQ(hiddenIn(environment.configFolder()), QStringList());
    }
}

// A write in place of the preferences that cannot put their previous
// content back leaves it in one kept copy, named on one line of
// diagnostics. Tried again, as the quit's Try Again does, it writes from
// that same copy, keeps no second one and does not keep the file again
// as "Tallivor prefs~"; once written, no copy is left.
TEST_F(KeptPreferences, ATryAgainInPlaceKeepsOneCopyAndSaysWhereOnOneLine)
{
    ScopedEnvironment environment;
    const QString path = environment.configFile();
    const QString kept = environment.configFolder() + QStringLiteral("/Tallivor prefs~");
    ASSERT_TRUE(ScopedEnvironment::writeFile(path, kOriginal));
    ASSERT_TRUE(shareForInPlace(environment, true));
    const QByteArray syncFails = ArmedWriteFault::fault("sync", EIO, QStringLiteral("/config/Tallivor prefs"));
    const QString folder = environment.configFolder();

    const QByteArray report = asTheSaver([&] {
        QByteArray said;
        bool keepPrevious = true;
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (attempt < 2)
                ::setenv("TALLIVOR_WRITE_FAULT", syncFails.constData(), 1);
            PreferencesFile::SaveFailure failure;
            const bool saved = PreferencesFile::save(keepPrevious, &failure);
            ::unsetenv("TALLIVOR_WRITE_FAULT");
            keepPrevious = keepPrevious && !failure.previousKept;
            said += (saved ? QByteArray("saved") : "failed: " + failure.describe().toUtf8()) + '\n';
            said += "hidden: " + hiddenIn(folder).join(u' ').toUtf8() + '\n';
        }
        return said;
    });
    const QList<QByteArray> lines = report.split('\n');
    ASSERT_EQ(lines.size(), 7) << report.toStdString();
    const QByteArray copy = lines.at(1).mid(8);
    EXPECT_TRUE(copy.startsWith(HiddenNames::keptPrefix("Tallivor prefs"))) << report.toStdString();
    const QByteArray failed = "failed: " + QFile::encodeName(path) + ": " + Erreurs::WriteDiskError().toUtf8()
        + " (sync: Input/output error) "
        + Erreurs::WriteKeptCopy().arg(folder + u'/' + QString::fromUtf8(copy)).toUtf8();
    EXPECT_EQ(report, failed + "\nhidden: " + copy + '\n' + failed + "\nhidden: " + copy + "\nsaved\nhidden: \n");
    EXPECT_EQ(ScopedEnvironment::readFile(kept), kOriginal);
    EXPECT_NE(ScopedEnvironment::readFile(path), kOriginal);
    EXPECT_EQ(hiddenIn(folder), QStringList());
}
