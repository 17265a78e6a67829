// The lock that makes one program per user, and the address beside it.
// Staleness is driven by the times handed to attempt(): no test here sleeps.
#include "app/ProgramAddress.h"
#include "app/ProgramLock.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using testfiles::writeFile;

namespace {

// Callers take constData() of the returned temporary within the same full expression; a pointer
// kept beyond that statement would dangle.
QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// Gives the permission bits alone, with the file type masked off, and 0 when the path cannot be
// examined. lstat() looks at a link itself, not at what it points to.
mode_t modeOf(const QString &path)
{
    struct stat status{};
    return ::lstat(encoded(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Tells whether a path still names the same file: a file left alone keeps its number. 0 means that
// nothing could be examined there.
ino_t inodeOf(const QString &path)
{
    struct stat status{};
    return ::lstat(encoded(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// Whether another descriptor than the lock's own can take the flock.
bool flockIsFree(const QString &path)
{
    // An flock belongs to the open file description, so this separate open() conflicts with the
    // lock's own even within one process. A file that cannot be opened counts as not free.
    const int file = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    // LOCK_NB makes a held lock fail at once instead of blocking the test. When the flock is won,
    // closing the only descriptor drops it again, so the probe leaves nothing held.
    const bool free = ::flock(file, LOCK_EX | LOCK_NB) == 0;
    ::close(file);
    return free;
}

// A process id that no process has any more: one of a child that has ended.
qint64 deadProcessId()
{
    QProcess child;
    child.start(QStringLiteral("/bin/true"), {});
    child.waitForFinished(30000);
    return child.processId() > 0 ? child.processId() : 999999;
}

// Another user's owner id for a path, where this user may give it away.
bool giveToAnotherUser(const QString &path, QString *why)
{
    // lchown() changes a link itself rather than its target. It normally needs privilege, so
    // callers treat failure as a reason to skip their case, and why must point to a string.
    if (::lchown(encoded(path).constData(), 65534, 65534) == 0)
        return true;
    *why = QStringLiteral("this test's user cannot give a file to another user (uid 65534): %1")
               .arg(QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

// Puts an environment variable back at the end of its scope, however the test leaves it, since the
// environment is shared by the tests of one process.
class EnvironmentVariable
{
public:
    // Whether the variable was set is kept apart from its value, because qgetenv() gives an empty
    // array both for an unset variable and for one set to nothing.
    explicit EnvironmentVariable(const char *name) : m_name(name), m_had(qEnvironmentVariableIsSet(name))
    {
        m_value = qgetenv(name);
    }
    ~EnvironmentVariable()
    {
        if (m_had)
            qputenv(m_name, m_value);
        else
            qunsetenv(m_name);
    }
    // No value unsets the variable; an empty value leaves it set but empty. The cache folder test
    // has a case for each.
    void set(const std::optional<QByteArray> &value)
    {
        if (value)
            qputenv(m_name, *value);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, and the destructor still uses it, so the name must outlive this
    // object; a string literal does.
    const char *m_name;
    bool m_had;
    QByteArray m_value;
};

} // namespace

// Everything else rests on this: QLockFile keeps an flock on its file for as
// long as it holds it, so the kernel tells whether a lock is held.
TEST(ProgramLock, AHeldQLockFilesFileRefusesTheFlockOfAnyOtherDescriptor)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("program.lock"));
    QLockFile lock(path);
    ASSERT_TRUE(lock.tryLock(0));
    // Opened while the lock is held, and kept open past unlock(), so that the same descriptor can
    // be tried both before and after the release.
    const int file = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(file, 0);
    EXPECT_NE(::flock(file, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(errno, EWOULDBLOCK);
    // The holder's id is in it from the start.
    qint64 pid = 0;
    QString host;
    QString application;
    EXPECT_TRUE(lock.getLockInfo(&pid, &host, &application));
    EXPECT_EQ(pid, QCoreApplication::applicationPid());

    // Given up, the file is gone, and an flock on what was opened is free.
    lock.unlock();
    EXPECT_FALSE(QFile::exists(path));
    // The open descriptor still refers to the removed file, so this shows that the flock itself
    // was released, not merely that the name has gone.
    EXPECT_EQ(::flock(file, LOCK_EX | LOCK_NB), 0);
    ::close(file);
}

// With a wait of 500 ms, the probes fall at 1000, 1499 and 1500: the first starts the wait, the
// second is one millisecond short, and the third takes the lock.
TEST(ProgramLock, ALockNoOneHoldsIsTakenOnceTwoProbesHalfASecondApartFoundItFree)
{
    struct Case {
        const char *name;
        QByteArray contents;
        // QLockFile takes over a dead process's lock itself.
        bool takenAtOnce;
    };
    // The random bytes include zeros, so their length is passed explicitly; without it the array
    // would end at the first zero.
    const Case cases[] = {
        {"empty", {}, false},
        {"random bytes", QByteArray("\x8f\x00\xff\x13\x07\xc3\x28\x00\x9a", 9), false},
        {"text", "Nothing to do with a lock.\nSecond line\n", false},
        {"a dead process's id",
         QByteArray::number(deadProcessId()) + "\ntallivor\n" + QSysInfo::machineHostName().toUtf8() + "\n", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ProgramLock lock(folder.path());
        ASSERT_TRUE(writeFile(lock.path(), c.contents));
        // Noted before any attempt, so that the early probes can be shown to leave the file in
        // place rather than remove it and make a new one.
        const ino_t leftOver = inodeOf(lock.path());
        if (c.takenAtOnce) {
            EXPECT_EQ(lock.attempt(0), ProgramLock::Attempt::Taken);
        } else {
            EXPECT_EQ(lock.attempt(1000), ProgramLock::Attempt::Unheld);
            EXPECT_EQ(lock.attempt(1000 + ProgramLock::kStaleAfterMs - 1), ProgramLock::Attempt::Unheld);
            EXPECT_EQ(inodeOf(lock.path()), leftOver);
            EXPECT_EQ(lock.attempt(1000 + ProgramLock::kStaleAfterMs), ProgramLock::Attempt::Taken);
        }
        // The lock is this run's now, its id in it, and others' probes are refused.
        EXPECT_TRUE(lock.isTaken());
        EXPECT_EQ(lock.holder(), QCoreApplication::applicationPid());
        EXPECT_FALSE(flockIsFree(lock.path()));
        // The guard file serves only while a lock is being taken over; one left behind after
        // success would stand in the way of later runs.
        EXPECT_FALSE(QFile::exists(lock.guardPath()));
        lock.release();
        EXPECT_FALSE(QFile::exists(lock.path()));
    }
}

TEST(ProgramLock, ALockHeldByALiveProcessIsNeverTakenEvenWhileItsFileIsEmpty)
{
    QTemporaryDir folder;
    ProgramLock lock(folder.path());
    // A run that has made its lock and taken its flock, and has not written
    // its id yet.
    ASSERT_TRUE(writeFile(lock.path(), {}));
    // This separate descriptor plays the other process: its flock conflicts with the probes of
    // attempt() just as one held by another program would.
    const int holder = ::open(encoded(lock.path()).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    // The times run from zero to a full hour, far beyond the stale limit, because age alone must
    // not cost a live holder its lock.
    for (qint64 now : {0, 600, 60000, 3600000})
        EXPECT_EQ(lock.attempt(now), ProgramLock::Attempt::Held) << now;
    // An empty file names no process, so the holder's id is 0 although the lock is held: callers
    // cannot take 0 to mean that it is free.
    EXPECT_EQ(lock.holder(), 0);
    EXPECT_TRUE(QFile::exists(lock.path()));

    // A holder that lets go for a moment between two probes keeps its lock:
    // the free probes must follow one another.
    ::flock(holder, LOCK_UN);
    EXPECT_EQ(lock.attempt(4000000), ProgramLock::Attempt::Unheld);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    // This refusal must cancel the free probe at 4000000. If it did not, the probe at 4000600
    // would come 600 ms after that one and take the lock.
    EXPECT_EQ(lock.attempt(4000300), ProgramLock::Attempt::Held);
    ::flock(holder, LOCK_UN);
    // The wait starts again here: 4001099 is 499 ms later and still too early, while 4001100
    // completes the 500 ms.
    EXPECT_EQ(lock.attempt(4000600), ProgramLock::Attempt::Unheld);
    EXPECT_EQ(lock.attempt(4001099), ProgramLock::Attempt::Unheld);
    // Gone for good (the holder died): taken.
    ::close(holder);
    EXPECT_EQ(lock.attempt(4001100), ProgramLock::Attempt::Taken);
}

TEST(ProgramLock, ALockMadeAnewBetweenTwoProbesIsProbedAnew)
{
    QTemporaryDir folder;
    ProgramLock lock(folder.path());
    ASSERT_TRUE(writeFile(lock.path(), {}));
    EXPECT_EQ(lock.attempt(0), ProgramLock::Attempt::Unheld);
    // Another run removed it and a starting one made its own: that one is
    // the file the next probes are about, even with the same inode number.
    ASSERT_TRUE(QFile::remove(lock.path()));
    // The new file is as empty as the old one, so its contents cannot tell them apart either.
    ASSERT_TRUE(writeFile(lock.path(), {}));
    // Counted from the probe at 0 the wait would be over now, but that probe was of another file.
    // This one starts a new wait, which ends at twice the limit.
    EXPECT_EQ(lock.attempt(ProgramLock::kStaleAfterMs), ProgramLock::Attempt::Unheld);
    EXPECT_TRUE(QFile::exists(lock.path()));
    EXPECT_EQ(lock.attempt(2 * ProgramLock::kStaleAfterMs), ProgramLock::Attempt::Taken);
}

TEST(ProgramLock, SomethingElseInTheLocksPlaceIsReportedAtOnceAndLeftAsItIs)
{
    struct Case {
        const char *name;
        bool inGuardsPlace;
        // Puts the obstacle at the path given and tells whether it could; a false result ends the
        // test before any attempt is made.
        std::function<bool(const QString &)> make;
    };
    // The link leads to an ordinary file, so code that followed it would see nothing odd. The pipe
    // has no writer, so a plain blocking open for reading would hang on it.
    const Case cases[] = {
        {"a folder", false, [](const QString &path) { return QDir().mkdir(path); }},
        {"a link", false,
         [](const QString &path) {
             const QString target = path + QStringLiteral(".target");
             return writeFile(target, "1\n") && QFile::link(target, path);
         }},
        {"a pipe", false, [](const QString &path) { return ::mkfifo(encoded(path).constData(), 0600) == 0; }},
        {"a folder for the guard", true, [](const QString &path) { return QDir().mkdir(path); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ProgramLock lock(folder.path());
        const QString path = c.inGuardsPlace ? lock.guardPath() : lock.path();
        ASSERT_TRUE(c.make(path));
        const mode_t before = modeOf(path);
        EXPECT_EQ(lock.attempt(0), ProgramLock::Attempt::Obstructed);
        EXPECT_TRUE(lock.why().contains(path)) << lock.why().toStdString();
        EXPECT_TRUE(lock.why().contains(QLatin1String("not a lock file"))) << lock.why().toStdString();
        // A minute later the answer is the same: an obstacle does not become stale as a leftover
        // lock does, so waiting never leads to its being taken over.
        EXPECT_EQ(lock.attempt(60000), ProgramLock::Attempt::Obstructed);
        EXPECT_EQ(modeOf(path), before);
        EXPECT_FALSE(lock.isTaken());
    }
}

// Usable folders must end with mode 0700, whether newly made or found open; the others must be
// refused with a reason that names the path.
TEST(ProgramLock, ThePrivateFolderIsMadeClosedToOthersAndRefusedWhenItIsNotTheUsersOwn)
{
    QTemporaryDir root;
    const QString base = root.path();
    ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/open")));
    // Set explicitly, because the mode mkpath() gives depends on the umask. Starting from 0755,
    // the 0700 found later can only come from preparePrivateFolder().
    ASSERT_EQ(::chmod(encoded(base + QStringLiteral("/open")).constData(), 0755), 0);
    ASSERT_TRUE(writeFile(base + QStringLiteral("/file"), "x"));
    ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/target")));
    ASSERT_TRUE(QFile::link(base + QStringLiteral("/target"), base + QStringLiteral("/link")));
    ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/others")));
    QString noChown;
    // Without the right to give files away, only this case is left out. The skip is reported at
    // the very end, after the other cases have run.
    const bool othersMade = giveToAnotherUser(base + QStringLiteral("/others"), &noChown);

    struct Case {
        QString folder;
        bool usable;
        const char *why;
    };
    // The first path lacks several levels, which must all be made. In "/file/tallivor" the parent
    // is a plain file, so no folder can be made beneath it.
    const Case cases[] = {
        {base + QStringLiteral("/missing/parent/tallivor"), true, ""},
        {base + QStringLiteral("/open"), true, ""},
        {base + QStringLiteral("/file"), false, "is not a folder"},
        {base + QStringLiteral("/file/tallivor"), false, "cannot be made"},
        {base + QStringLiteral("/link"), false, "is a link"},
        {base + QStringLiteral("/others"), false, "belongs to another user"},
        {QString(), false, "no home folder"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        if (c.folder.endsWith(QLatin1String("/others")) && !othersMade)
            continue;
        QString why;
        EXPECT_EQ(ProgramLock::preparePrivateFolder(c.folder, &why), c.usable) << why.toStdString();
        if (c.usable) {
            EXPECT_EQ(modeOf(c.folder), mode_t(0700));
        } else {
            EXPECT_TRUE(why.contains(QLatin1String(c.why))) << why.toStdString();
            // For the null folder this holds trivially, since every string contains the empty one;
            // there the check of the reason above does the work.
            EXPECT_TRUE(why.contains(c.folder)) << why.toStdString();
        }
    }
    // What could not serve is left as it was.
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/link")).isSymLink());
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/file")).isFile());
    if (!othersMade)
        GTEST_SKIP() << "another user's folder not tried: " << noChown.toStdString();
}

TEST(ProgramLock, TheFolderIsTallivorInTheUsersCacheFolder)
{
    EnvironmentVariable cache("XDG_CACHE_HOME");
    EnvironmentVariable home("HOME");
    struct Case {
        std::optional<QByteArray> cache;
        std::optional<QByteArray> home;
        QString folder;
    };
    // The trailing slash in the second case must not be doubled in the result, and an empty cache
    // variable counts like an unset one.
    const Case cases[] = {
        {QByteArray("/somewhere/cache"), QByteArray("/home/someone"), QStringLiteral("/somewhere/cache/tallivor")},
        {QByteArray("/somewhere/cache/"), std::nullopt, QStringLiteral("/somewhere/cache/tallivor")},
        // Relative cache folders are ignored.
        {QByteArray("cache"), QByteArray("/home/someone"), QStringLiteral("/home/someone/.cache/tallivor")},
        {QByteArray(""), QByteArray("/home/someone"), QStringLiteral("/home/someone/.cache/tallivor")},
        {std::nullopt, QByteArray("/home/someone"), QStringLiteral("/home/someone/.cache/tallivor")},
    };
    for (const Case &c : cases) {
        // Both variables are set anew for each case, unset ones included; otherwise a value from
        // the case before would decide the result.
        cache.set(c.cache);
        home.set(c.home);
        EXPECT_EQ(ProgramLock::defaultFolder(), c.folder);
    }
}

TEST(ProgramAddress, WhatTheProgramWritesIsReadBackAndAnythingElseIsNoAddress)
{
    QTemporaryDir folder;
    const qint64 pid = QCoreApplication::applicationPid();
    // All three kinds are written to the same folder, so each write must also replace the address
    // before it. An Alone address carries no name.
    for (ProgramAddress::Kind kind :
         {ProgramAddress::Kind::Socket, ProgramAddress::Kind::Abstract, ProgramAddress::Kind::Alone}) {
        ProgramAddress written;
        written.kind = kind;
        written.pid = pid;
        if (kind == ProgramAddress::Kind::Socket)
            written.name = QStringLiteral("/run/user/1000/tallivor-0123456789abcdef.socket");
        else if (kind == ProgramAddress::Kind::Abstract)
            written.name = ProgramAddress::newAbstractName();
        QString why;
        ASSERT_TRUE(written.write(folder.path(), &why)) << why.toStdString();
        const ProgramAddress read = ProgramAddress::read(folder.path());
        EXPECT_EQ(read.kind, kind);
        EXPECT_EQ(read.pid, pid);
        EXPECT_EQ(read.name, written.name);
    }
    // The file left by the last write carries this process's id, which is what entitles
    // removeOwn() to delete it.
    ProgramAddress::removeOwn(folder.path());
    EXPECT_FALSE(QFile::exists(ProgramAddress::filePath(folder.path())));

    // Each entry breaks the format in some way: a missing line or final newline, an id that is not
    // a positive number, a relative or empty name, an unknown kind, a surplus line, or an overlong
    // path.
    const QByteArray malformed[] = {
        "",
        "pid 12\n",
        "pid 12\nalone",
        "pid 0\nalone\n",
        "pid twelve\nalone\n",
        "pid 12\nsocket relative/path\n",
        "pid 12\nabstract \n",
        "pid 12\nsomewhere else\n",
        "pid 12\nalone\nmore\n",
        "pid 12\nsocket /" + QByteArray(5000, 'x') + "\n",
    };
    for (const QByteArray &bytes : malformed) {
        ASSERT_TRUE(writeFile(ProgramAddress::filePath(folder.path()), bytes));
        const ProgramAddress read = ProgramAddress::read(folder.path());
        EXPECT_EQ(read.kind, ProgramAddress::Kind::None) << bytes.left(40).toStdString();
        // The id is dropped too, even where its own line reads well, as in "pid 12": a caller
        // never gets half an address.
        EXPECT_EQ(read.pid, 0);
    }
    // Another program's file is not removed by this one.
    ASSERT_TRUE(writeFile(ProgramAddress::filePath(folder.path()), "pid 1\nalone\n"));
    ProgramAddress::removeOwn(folder.path());
    EXPECT_TRUE(QFile::exists(ProgramAddress::filePath(folder.path())));
}

TEST(ProgramAddress, ARuntimeFolderServesOnlyWhenItIsTheUsersOwnClosedAndShortEnough)
{
    QTemporaryDir root;
    const QString lockFolder = root.filePath(QStringLiteral("cache/tallivor"));
    ASSERT_TRUE(QDir().mkpath(lockFolder));
    // chmod() follows mkpath() so that the umask has no say in the mode. The checks are EXPECT
    // because ASSERT returns without a value, which a lambda returning a path cannot do.
    const auto folder = [&](const QString &name, mode_t mode) {
        const QString path = root.filePath(name);
        EXPECT_TRUE(QDir().mkpath(path));
        EXPECT_EQ(::chmod(encoded(path).constData(), mode), 0);
        return path;
    };
    const QString usable = folder(QStringLiteral("runtime"), 0700);
    const QString open = folder(QStringLiteral("open"), 0755);
    const QString others = folder(QStringLiteral("others"), 0700);
    QString noChown;
    const bool othersMade = giveToAnotherUser(others, &noChown);
    // Long enough that the socket's path passes 107 bytes.
    const QString longOne = folder(QString(120 - root.path().size(), QLatin1Char('r')), 0700);
    ASSERT_TRUE(writeFile(root.filePath(QStringLiteral("file")), "x"));

    struct Case {
        QString runtime;
        const char *why; // empty: it serves
    };
    // For longOne, a root path of 20 characters gets a name of 100: with the slash that is 121,
    // over the limit before the socket's own name is added.
    const Case cases[] = {
        {usable, ""},
        {QString(), "is not set"},
        {QStringLiteral("runtime"), "not an absolute path"},
        {root.filePath(QStringLiteral("missing")), "No such file"},
        {root.filePath(QStringLiteral("file")), "is not a folder"},
        {open, "open to other users"},
        {others, "belongs to another user"},
        {longOne, "longer than 107 bytes"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.runtime.toStdString());
        if (c.runtime == others && !othersMade)
            continue;
        QString why;
        const QString path = ProgramAddress::socketPathIn(c.runtime, lockFolder, &why);
        if (*c.why == 0) {
            EXPECT_TRUE(path.startsWith(c.runtime + QLatin1Char('/'))) << path.toStdString();
            // The limit is on encoded bytes, not on characters: a path with letters outside ASCII
            // can be longer in bytes than QString::size() tells.
            EXPECT_LE(QFile::encodeName(path).size(), ProgramAddress::kLongestSocketName);
        } else {
            EXPECT_TRUE(path.isEmpty()) << path.toStdString();
            EXPECT_TRUE(why.contains(QLatin1String(c.why))) << why.toStdString();
        }
    }

    // One name per lock folder, whatever its spelling.
    const QString other = root.filePath(QStringLiteral("other-cache/tallivor"));
    // Both lock folders end in "tallivor", so the socket's name must depend on the whole path and
    // not on the last part alone.
    ASSERT_TRUE(QDir().mkpath(other));
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("cache")), root.filePath(QStringLiteral("alias"))));
    const QString name = ProgramAddress::socketPathIn(usable, lockFolder, nullptr);
    EXPECT_NE(ProgramAddress::socketPathIn(usable, other, nullptr), name);
    // This path reaches the same folder through a link and ends in a slash. Two runs that spell it
    // differently must still arrive at one socket.
    EXPECT_EQ(ProgramAddress::socketPathIn(usable, root.filePath(QStringLiteral("alias/tallivor/")), nullptr), name);
    if (!othersMade)
        GTEST_SKIP() << "another user's runtime folder not tried: " << noChown.toStdString();
}

// The place of last resort: Qt 6.4 listens in Linux's abstract namespace,
// leaving no file anywhere, and its sockets tell their peer's user.
TEST(ProgramAddress, AServerInTheAbstractNamespaceIsReachedByNameAloneAndKnowsItsPeer)
{
    QTemporaryDir work;
    const QString previous = QDir::currentPath();
    // The work folder is empty and becomes the current one, so a socket file made under the bare
    // name by mistake would show up in the listing below.
    QDir::setCurrent(work.path());
    const QString name = ProgramAddress::newAbstractName();
    EXPECT_NE(name, ProgramAddress::newAbstractName());
    EXPECT_LE(name.size() + 1, ProgramAddress::kLongestSocketName + 1);

    QLocalServer server;
    // The option must be set before listen(), and the client needs its own: with it on one side
    // only, the two would look for the name in different places.
    server.setSocketOptions(QLocalServer::AbstractNamespaceOption);
    ASSERT_TRUE(server.listen(name)) << server.errorString().toStdString();
    QLocalSocket client;
    client.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    client.connectToServer(name);
    ASSERT_TRUE(client.waitForConnected(30000)) << client.errorString().toStdString();
    // The connection can be complete for the client before the server object has noticed it;
    // qWaitFor() runs the event loop that lets it do so.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, 30000));
    // The server stays the owner of the accepted socket and deletes it with itself, so the test
    // must not.
    QLocalSocket *accepted = server.nextPendingConnection();
    EXPECT_TRUE(ProgramAddress::peerIsThisUser(accepted->socketDescriptor()));
    EXPECT_TRUE(ProgramAddress::peerIsThisUser(client.socketDescriptor()));
    // A descriptor that is no socket has no peer to ask about, and the answer must then be no.
    EXPECT_FALSE(ProgramAddress::peerIsThisUser(-1));

    // No file was made for it, here nor in the temporary folder.
    EXPECT_EQ(QDir(work.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    EXPECT_FALSE(QFile::exists(QDir::tempPath() + QLatin1Char('/') + name));
    // A socket that looks for a file of that name finds none.
    QLocalSocket byFile;
    byFile.connectToServer(name);
    EXPECT_FALSE(byFile.waitForConnected(1000));
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow, before the work folder is removed.
    QDir::setCurrent(previous);
}
