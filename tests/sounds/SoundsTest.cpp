/*
 * Checks how requests for sounds travel, with a recording output at the end of the path in place
 * of a real one. Named sounds go through Erreurs::JoueSon to the installed output. The log is
 * called directly, and must both write the request to its file and hand it on.
 */
#include "sounds/SoundOutput.h"
#include "sounds/Sounds.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

class NamedSounds : public ::testing::Test
{
protected:
    void SetUp() override { SoundOutput::set(&m_recording); }
    // The output is installed by address, so it is taken out before the fixture and its
    // m_recording are destroyed.
    void TearDown() override { SoundOutput::set(nullptr); }
    RecordingSoundOutput m_recording;
};

} // namespace

TEST_F(NamedSounds, PlaysOnlyTheFourteenNamesIgnoringCase)
{
    for (const QString &name : Sounds::names())
        Erreurs::JoueSon(name);
    EXPECT_EQ(m_recording.lines.size(), 14);

    m_recording.lines.clear();
    // The whole name must match: a leading space or a file suffix makes it unknown.
    const QString silent[] = {QStringLiteral("---"), QString(), QStringLiteral("Beep"), QStringLiteral(" Ping"),
                              QStringLiteral("Ping.wav")};
    for (const QString &name : silent)
        Erreurs::JoueSon(name);
    EXPECT_TRUE(m_recording.lines.isEmpty()) << qPrintable(m_recording.lines.join(QLatin1Char(',')));

    // The spelling given is passed on unchanged, and a repeated name is not merged.
    Erreurs::JoueSon(QStringLiteral("sosumi"));
    Erreurs::JoueSon(QStringLiteral("Ping"));
    Erreurs::JoueSon(QStringLiteral("Ping"));
    EXPECT_EQ(m_recording.lines,
              QStringList({QStringLiteral("sound sosumi"), QStringLiteral("sound Ping"), QStringLiteral("sound Ping")}));
}

TEST(SoundLog, AppendsOneLinePerRequestAndPassesItOn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sounds.log"));
    RecordingSoundOutput next;
    LogSoundOutput log(path, &next);
    log.playNamed(QStringLiteral("Glass"));
    log.playFile(QStringLiteral("/music/a b.mp3"));
    log.beep();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The log object still exists here, so each line must reach the file without waiting for its
    // destructor.
    EXPECT_EQ(file.readAll(), QByteArray("sound Glass\nmusic /music/a b.mp3\nbeep\n"));
    EXPECT_EQ(next.lines, QStringList({QStringLiteral("sound Glass"), QStringLiteral("music /music/a b.mp3"),
                                       QStringLiteral("beep")}));

    // A log that cannot be written loses the line, not the sound.
    LogSoundOutput broken(dir.filePath(QStringLiteral("missing/folder/sounds.log")), &next);
    broken.playNamed(QStringLiteral("Tink"));
    EXPECT_EQ(next.lines.last(), QStringLiteral("sound Tink"));
}
