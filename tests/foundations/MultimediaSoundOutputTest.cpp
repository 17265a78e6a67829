// The output that plays sounds on Qt Multimedia. The machines that run the
// tests may have no audio device, where every load fails, and may lack
// GStreamer's plugins: what matters is that each name is opened once, and
// that nothing ever crashes. The tests play through the backend that the
// program chooses for itself, as a user's run does.
#include "foundations/MediaBackend.h"
#include "foundations/MultimediaSoundOutput.h"
#include "foundations/Sounds.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

TEST(MultimediaSound, EachNameIsOpenedOnceFromTheProgramsSounds)
{
    MultimediaSoundOutput output;
    EXPECT_EQ(output.effect(QStringLiteral("Ping")), nullptr);

    output.playNamed(QStringLiteral("Ping"));
    QSoundEffect *ping = output.effect(QStringLiteral("Ping"));
    ASSERT_NE(ping, nullptr);
    EXPECT_EQ(ping->source(), QUrl(QStringLiteral("qrc:/sounds/Ping.wav")));

    // Played again, in quick succession or spelled in another case: the same object.
    output.playNamed(QStringLiteral("Ping"));
    output.playNamed(QStringLiteral("PING"));
    EXPECT_EQ(output.effect(QStringLiteral("ping")), ping);
    EXPECT_EQ(output.loadCount(), 1);

    output.playNamed(QStringLiteral("Glass"));
    EXPECT_NE(output.effect(QStringLiteral("Glass")), ping);
    EXPECT_EQ(output.loadCount(), 2);

    // Unknown names and silence open nothing.
    for (const QString &name : {QStringLiteral("---"), QString(), QStringLiteral("Gong")})
        output.playNamed(name);
    EXPECT_EQ(output.loadCount(), 2);
    EXPECT_EQ(output.effect(QStringLiteral("Gong")), nullptr);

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
    QSoundEffect *tink = output.effect(QStringLiteral("Tink"));
    ASSERT_NE(tink, nullptr);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();

    // Adding the file afterwards does not help until the next run.
    QFile::copy(QStringLiteral(":/sounds/Tink.wav"), dir.filePath(QStringLiteral("Tink.wav")));
    output.playNamed(QStringLiteral("Tink"));
    output.playNamed(QStringLiteral("Tink"));
    EXPECT_EQ(output.effect(QStringLiteral("Tink")), tink);
    EXPECT_EQ(output.loadCount(), 1);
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
    EXPECT_EQ(output.effect(QStringLiteral("Ping")), nullptr);
    EXPECT_EQ(output.loadCount(), 0);
}
