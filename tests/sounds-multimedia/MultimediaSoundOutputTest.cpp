// The output that plays sounds on Qt Multimedia. The machines that run the
// tests may have no audio device, where nothing is heard, and may lack
// GStreamer's plugins: what matters is that each name is opened once, that
// nothing ever crashes, and that a program ending at any moment ends. The
// tests play through the backend that the program chooses for itself, as a
// user's run does.
#include "sounds-multimedia/MediaBackend.h"
#include "sounds-multimedia/MultimediaSoundOutput.h"
#include "sounds-multimedia/NamedSound.h"
#include "sounds/Sounds.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>

TEST(MultimediaSound, EachNameIsOpenedOnceFromTheProgramsSounds)
{
    MultimediaSoundOutput output;
    EXPECT_EQ(output.sound(QStringLiteral("Ping")), nullptr);

    output.playNamed(QStringLiteral("Ping"));
    NamedSound *ping = output.sound(QStringLiteral("Ping"));
    ASSERT_NE(ping, nullptr);
    EXPECT_EQ(ping->source(), QUrl(QStringLiteral("qrc:/sounds/Ping.wav")));
    // Whole as soon as it is played, without the event loop: nothing is
    // left loading behind the program's back, whenever it ends.
    EXPECT_TRUE(ping->isLoaded());

    // Played again, in quick succession or spelled in another case: the same object.
    output.playNamed(QStringLiteral("Ping"));
    output.playNamed(QStringLiteral("PING"));
    EXPECT_EQ(output.sound(QStringLiteral("ping")), ping);
    EXPECT_EQ(output.loadCount(), 1);

    output.playNamed(QStringLiteral("Glass"));
    EXPECT_NE(output.sound(QStringLiteral("Glass")), ping);
    EXPECT_TRUE(output.sound(QStringLiteral("Glass"))->isLoaded());
    EXPECT_EQ(output.loadCount(), 2);

    // Unknown names and silence open nothing.
    for (const QString &name : {QStringLiteral("---"), QString(), QStringLiteral("Gong")})
        output.playNamed(name);
    EXPECT_EQ(output.loadCount(), 2);
    EXPECT_EQ(output.sound(QStringLiteral("Gong")), nullptr);

    // Let the asynchronous loads finish or fail; nothing may crash either way.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    output.playNamed(QStringLiteral("Ping"));
    EXPECT_EQ(output.loadCount(), 2);
}

TEST(MultimediaSound, SoundThatFailedToLoadIsNotTriedAgain)
{
    QTemporaryDir dir;
    MultimediaSoundOutput output(nullptr, QUrl::fromLocalFile(dir.path() + QLatin1Char('/')).toString());

    output.playNamed(QStringLiteral("Tink")); // no file there
    NamedSound *tink = output.sound(QStringLiteral("Tink"));
    ASSERT_NE(tink, nullptr);
    EXPECT_FALSE(tink->isLoaded());

    // Adding the file afterwards does not help until the next run.
    QFile::copy(QStringLiteral(":/sounds/Tink.wav"), dir.filePath(QStringLiteral("Tink.wav")));
    output.playNamed(QStringLiteral("Tink"));
    output.playNamed(QStringLiteral("Tink"));
    EXPECT_EQ(output.sound(QStringLiteral("Tink")), tink);
    EXPECT_FALSE(tink->isLoaded());
    EXPECT_EQ(output.loadCount(), 1);
}

// A sound is read on the spot, so a file that is no sound must neither
// hold the program up nor play: each of these leaves a sound that plays
// nothing, and the program goes on at once.
TEST(MultimediaSound, FilesThatAreNoWholeSoundPlayNothing)
{
    QTemporaryDir dir;
    QFile sound(QStringLiteral(":/sounds/Pop.wav"));
    ASSERT_TRUE(sound.open(QIODevice::ReadOnly));
    const QByteArray wav = sound.readAll();
    ASSERT_GT(wav.size(), 200);
    const auto write = [&dir](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name + QStringLiteral(".wav")));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    ASSERT_TRUE(write(QStringLiteral("Basso"), "this is text, not a wav file"));
    ASSERT_TRUE(write(QStringLiteral("Blow"), wav.left(100))); // cut inside its samples
    ASSERT_TRUE(write(QStringLiteral("Bottle"), QByteArray()));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Frog.wav")));
    // Opening a FIFO for reading waits for a writer that never comes.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("Funk.wav"))).constData(), 0600), 0);

    MultimediaSoundOutput output(nullptr, QUrl::fromLocalFile(dir.path() + QLatin1Char('/')).toString());
    for (const char *name : {"Basso", "Blow", "Bottle", "Frog", "Funk"}) {
        SCOPED_TRACE(name);
        output.playNamed(QString::fromLatin1(name));
        ASSERT_NE(output.sound(QString::fromLatin1(name)), nullptr);
        EXPECT_FALSE(output.sound(QString::fromLatin1(name))->isLoaded());
    }
}

TEST(MultimediaSound, MissingMusicAndBeepDoNothingHarmful)
{
    QTemporaryDir dir;
    QFile junk(dir.filePath(QStringLiteral("not a sound.mp3")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is text, not MPEG audio");
    junk.close();

    MultimediaSoundOutput output;
    output.playFile(dir.filePath(QStringLiteral("missing intro.mp3")));
    output.playFile(QString());
    output.playFile(dir.filePath(QStringLiteral("not a sound.mp3")));
    output.beep();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    SUCCEED();
}

TEST(MultimediaSound, InstalledOutputIsTheProgramsOutputUntilItGoes)
{
    qunsetenv("TALLIVOR_SOUND_LOG");
    SoundOutput *first = installSoundOutput();
    EXPECT_EQ(&SoundOutput::instance(), first);
    EXPECT_NE(dynamic_cast<MultimediaSoundOutput *>(first), nullptr); // no log asked for

    // Installing again replaces the first output; the program never plays
    // through one that is gone.
    SoundOutput *second = installSoundOutput();
    EXPECT_EQ(&SoundOutput::instance(), second);
    Erreurs::JoueSon(QStringLiteral("Pop"));

    removeSoundOutput();
    EXPECT_NE(&SoundOutput::instance(), second);
    Erreurs::JoueSon(QStringLiteral("Pop")); // the silent output
    removeSoundOutput();
}

namespace {

// The shared libraries loaded into this test program.
QByteArray loadedLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

} // namespace

TEST(MultimediaSound, SoundsAndMusicPlayThroughFfmpegNeverThroughGStreamer)
{
    // GStreamer's backend dies on a machine without GStreamer's plugins; the
    // output must never load it, whatever the machine has.
    QTemporaryDir dir;
    const QString music = dir.filePath(QStringLiteral("My intro.wav"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/sounds/Hero.wav"), music));

    MultimediaSoundOutput output;
    output.playFile(dir.filePath(QStringLiteral("missing.mp3")));
    output.playNamed(QStringLiteral("Basso"));
    output.playFile(music);
    // Long enough for the players' own threads to have run.
    QTest::qWait(1500);

    const QByteArray libraries = loadedLibraries();
    EXPECT_TRUE(libraries.contains("libffmpegmediaplugin"));
    EXPECT_FALSE(libraries.contains("libgstreamermediaplugin"));
}

TEST(MultimediaSound, WithoutAPlayableBackendNothingOfQtMultimediaIsMade)
{
    // Found where Qt keeps its plugins (the packages install it there), and
    // nowhere else.
    EXPECT_TRUE(MediaBackend::isLoadable(QCoreApplication::libraryPaths()));
    QTemporaryDir empty;
    QDir(empty.path()).mkdir(QStringLiteral("multimedia"));
    EXPECT_FALSE(MediaBackend::isLoadable({empty.path()}));
    EXPECT_FALSE(MediaBackend::isLoadable({}));

    // Qt Multimedia aborts the program when it has no backend: a silent
    // output creates none of its objects.
    MultimediaSoundOutput output(nullptr, QStringLiteral("qrc:/sounds/"), false);
    output.playNamed(QStringLiteral("Ping"));
    output.playFile(QStringLiteral(":/sounds/Hero.wav"));
    output.beep();
    EXPECT_EQ(output.sound(QStringLiteral("Ping")), nullptr);
    EXPECT_EQ(output.loadCount(), 0);
}

// A program ends through main's return while its sounds have just started,
// their files slow to open as on a busy disk: a sound still loading then
// must not keep the program from ending, nor crash it, once the toolkit's
// static objects go after main. The sound output is deleted before the
// application object, as the program does, or left to it.
TEST(MultimediaSound, AProgramEndingWhileItsSoundsStartEndsAtOnce)
{
    QTemporaryDir dir;
    for (const char *name : {"Basso", "Ping"}) {
        const QString file = QString::fromLatin1(name) + QStringLiteral(".wav");
        ASSERT_TRUE(QFile::copy(QStringLiteral(":/sounds/") + file, dir.filePath(file)));
    }
    const QString music = dir.filePath(QStringLiteral("intro.wav"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/sounds/Hero.wav"), music));

    for (const char *teardown : {"deleted", "left"}) {
        SCOPED_TRACE(teardown);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TALLIVOR_SLOW_OPEN_SHIM));
        environment.insert(QStringLiteral("TALLIVOR_SLOW_OPEN_SUFFIX"), QStringLiteral(".wav"));
        environment.insert(QStringLiteral("TALLIVOR_SLOW_OPEN_MS"), QStringLiteral("300"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        child.start(QStringLiteral(TALLIVOR_SOUND_QUIT_CHILD),
                    {dir.path(), music, QString::fromLatin1(teardown)});
        ASSERT_TRUE(child.waitForStarted(30000)) << child.errorString().toStdString();
        if (!child.waitForFinished(60000)) {
            child.kill();
            child.waitForFinished(10000);
            FAIL() << "the program was still there 60 s after it started to end";
        }
        const std::string said = child.readAllStandardError().toStdString();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << "died of signal " << child.exitCode() << "; " << said;
        EXPECT_EQ(child.exitCode(), 0) << said;
    }
}
