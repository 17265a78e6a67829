// The built program, run as a user runs it, watched from outside.
#include "settings/ManyCategories.h"
#include "ProgramProcess.h"
#include "support/ScopedEnvironment.h"
#include "SingleProgramSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

#include <functional>

namespace {

QByteArray dataFile(const char *caseName, const char *file)
{
    return ScopedEnvironment::readFile(QStringLiteral(TALLIVOR_PREFERENCES_DATA "/%1/%2")
                                           .arg(QString::fromLatin1(caseName), QString::fromLatin1(file)));
}

} // namespace

TEST(ProgramProcess, AChildThatDiesFailsTheTestWithItsStatusAndStderrAndIsNeverSignalled)
{
    // Each child handles SIGTERM (so it counts as started), then dies on its
    // own. Were the dead child's id (0) signalled, this test program would
    // be terminated with its whole process group.
    struct Case {
        const char *script;
        const char *status;
    };
    const Case cases[] = {
        {"trap 'exit 0' TERM; sleep 1; echo 'no more memory' >&2; exit 3", "exit code 3"},
        {"trap 'exit 0' TERM; sleep 1; echo 'no more memory' >&2; kill -SEGV $$", "exit status 139"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script);
        ProgramProcess child(QStringLiteral("/bin/sh"));
        ProgramFolders folders;
        folders.apply(child);
        const auto started = child.start({QStringLiteral("-c"), QString::fromLatin1(c.script)});
        ASSERT_TRUE(started) << started.message();

        const auto waited = child.waitFor([] { return false; }, QStringLiteral("waiting for a sound"));
        EXPECT_FALSE(waited);
        EXPECT_NE(std::string(waited.message()).find(c.status), std::string::npos) << waited.message();
        EXPECT_NE(std::string(waited.message()).find("no more memory"), std::string::npos) << waited.message();

        const auto terminated = child.terminate();
        EXPECT_FALSE(terminated);
        EXPECT_NE(std::string(terminated.message()).find(c.status), std::string::npos) << terminated.message();
    }
}

// The runs below are asked to quit once they serve from their event loop:
// the handler of SIGTERM is in place first thing in main, and a signal sent
// then waits for the whole start-up, which a loaded machine can make longer
// than the time a quit is given.
TEST(Program, AFirstRunEndedBySigtermWritesTheBuiltInDefaults)
{
    ProgramFolders folders;
    ProgramProcess program;
    folders.apply(program);
    ASSERT_TRUE(single::startServing(program, folders));
    ASSERT_TRUE(program.terminate());
    EXPECT_EQ(ScopedEnvironment::readFile(folders.configPreferences()).toStdString(),
              dataFile("first-run", "expected").toStdString());
    EXPECT_FALSE(QFileInfo::exists(folders.workPreferences()));
}

TEST(Program, AnOlderFileBesideTheProgramIsRewrittenInPlaceInTheCurrentForm)
{
    ProgramFolders folders;
    ASSERT_TRUE(ScopedEnvironment::writeFile(folders.workPreferences(), dataFile("version100", "input")));
    ProgramProcess program;
    folders.apply(program);
    ASSERT_TRUE(single::startServing(program, folders));
    ASSERT_TRUE(program.terminate());
    EXPECT_EQ(ScopedEnvironment::readFile(folders.workPreferences()).toStdString(),
              dataFile("version100", "expected").toStdString());
    EXPECT_FALSE(QFileInfo::exists(folders.configPreferences()));
}

TEST(Program, StaysUpPlayingMusicAndSoundsWithoutGStreamerPluginsAndLogsThem)
{
    // A start-up music (one that plays, one that is missing; the path holds
    // a blank) and an alert sound, on a machine without GStreamer's plugins:
    // the plugin path points at an empty folder. A document named on the
    // command line that cannot be read raises an alert; the program goes on
    // running and quits normally.
    struct Case {
        const char *name;
        bool musicExists;
    };
    for (const Case c : {Case{"My intro.wav", true}, Case{"My missing intro.mp3", false}}) {
        SCOPED_TRACE(c.name);
        ProgramFolders folders;
        const QString music = folders.root() + QLatin1Char('/') + QString::fromLatin1(c.name);
        if (c.musicExists) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(TALLIVOR_SOURCE_DIR "/resources/sounds/Hero.wav"), music));
        }
        QByteArray preferences = dataFile("first-run", "expected");
        preferences.replace("---\t // Sonorisation: 6\n", "Basso\t // Sonorisation: 6\n");
        preferences.replace("---\t // Sonorisation: 7\n",
                            QString(music).replace(QLatin1Char(' '), QStringLiteral("\\ ")).toUtf8() +
                                "\t // Sonorisation: 7\n");
        ASSERT_TRUE(preferences.contains("Basso"));
        ASSERT_TRUE(preferences.contains("My\\ "));
        ASSERT_TRUE(ScopedEnvironment::writeFile(folders.workPreferences(), preferences));
        const QString noPlugins = folders.root() + QStringLiteral("/no-gstreamer-plugins");
        ASSERT_TRUE(QDir().mkpath(noPlugins));

        const QString log = folders.root() + QStringLiteral("/sounds.log");
        ProgramProcess program;
        folders.apply(program);
        program.environment().insert(QStringLiteral("TALLIVOR_SOUND_LOG"), log);
        program.environment().insert(QStringLiteral("GST_PLUGIN_SYSTEM_PATH_1_0"), noPlugins);
        ASSERT_TRUE(program.start({folders.root() + QStringLiteral("/missing.tvr")}));
        const QByteArray awaited = "music " + music.toUtf8() + "\nsound Basso\n";
        EXPECT_TRUE(program.waitFor([&] { return ScopedEnvironment::readFile(log) == awaited; },
                                    QStringLiteral("waiting for the sound log")))
            << ScopedEnvironment::readFile(log).toStdString();
        EXPECT_TRUE(program.staysUp(1500));
        ASSERT_TRUE(program.terminate());
        // The preferences beside the program are the ones written back.
        const QByteArray written = ScopedEnvironment::readFile(folders.workPreferences());
        EXPECT_TRUE(written.contains("\nBasso\t // Sonorisation: 6\n")) << written.toStdString();
        EXPECT_TRUE(written.contains("My\\ ")) << written.toStdString();
        EXPECT_FALSE(QFileInfo::exists(folders.configPreferences()));
    }
}

namespace {

// The preferences that a run of the program wrote at quitting, after
// reading what an earlier run wrote: what it writes back unchanged.
QByteArray preferencesWrittenTwice()
{
    ProgramFolders folders;
    if (!ScopedEnvironment::writeFile(folders.workPreferences(), dataFile("first-run", "expected")))
        return QByteArray();
    ProgramProcess program;
    folders.apply(program);
    if (!single::startServing(program, folders) || !program.terminate())
        return QByteArray();
    return ScopedEnvironment::readFile(folders.workPreferences());
}

// The line of a list entry ("\t // Category 3") and the lines after it.
QByteArray lengthenedList(const QByteArray &file, const QByteArray &countComment, const QByteArray &entryComment,
                          int count, const std::function<QByteArray(int)> &entry)
{
    QList<QByteArray> lines = file.split('\n');
    qsizetype countLine = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).endsWith(countComment))
            countLine = i;
    }
    if (countLine < 0)
        return QByteArray();
    const int old = lines.at(countLine).split('\t').first().toInt();
    lines.remove(countLine + 1, old);
    lines[countLine] = QByteArray::number(count) + '\t' + countComment;
    for (int i = count; i >= 1; --i)
        lines.insert(countLine + 1, entry(i) + '\t' + entryComment + QByteArray::number(i));
    return lines.join('\n');
}

} // namespace

// Preferences far past what the preferences dialog lets a list or a name
// grow to, in a file the program wrote: read whole, and written back the
// same at quitting, with exit status 0. A type list lacking the cheque type
// gets it after its last type, never in a type's place.
TEST(Program, PreferencesOfAnyLengthAreWrittenBackWholeAtQuitting)
{
    const QByteArray base = preferencesWrittenTwice();
    ASSERT_TRUE(base.contains("\t // Number of Natures\nCheque\t // Nature1\n")) << base.toStdString();
    const QByteArray types = lengthenedList(base, " // Number of Natures", " // Nature", 201,
                                            [](int i) { return "Type " + QByteArray::number(i); });
    QByteArray typesWithCheque = types;
    typesWithCheque.replace("201\t // Number of Natures", "202\t // Number of Natures");
    typesWithCheque.replace("Type 201\t // Nature201\n", "Type 201\t // Nature201\nCheque\t // Nature202\n");
    QByteArray longPreset = base;
    longPreset.replace("\nSupermarket\t", '\n' + QString(302, QChar(0x20AC)).toUtf8() + '\t');
    QByteArray longSound = base;
    longSound.replace("---\t // Sonorisation: 3\n", QByteArray(300, 's') + "\t // Sonorisation: 3\n");
    ASSERT_NE(longPreset, base);
    ASSERT_NE(longSound, base);
    struct Case
    {
        const char *what;
        QByteArray file;
        QByteArray expected; // the file itself when empty
    };
    const Case cases[] = {
        {"as written", base, {}},
        {"600 categories",
         lengthenedList(base, " // Number of Categories", " // Category ", 600,
                        [](int i) { return "Category " + QByteArray::number(i); }),
         {}},
        {"201 types lacking the cheque type", types, typesWithCheque},
        {"150 presets",
         lengthenedList(base, " // Number of Comments", " // Comment ", 150,
                        [](int i) { return "Preset " + QByteArray::number(i) + "\tCash\tCard\t12.50\t \t"; }),
         {}},
        {"a preset description of 302 units", longPreset, {}},
        {"a sound name of 300 units", longSound, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.file.isEmpty());
        ProgramFolders folders;
        ASSERT_TRUE(ScopedEnvironment::writeFile(folders.workPreferences(), c.file));
        ProgramProcess program;
        folders.apply(program);
        ASSERT_TRUE(single::startServing(program, folders));
        ASSERT_TRUE(program.terminate());
        EXPECT_EQ(ScopedEnvironment::readFile(folders.workPreferences()).toStdString(),
                  (c.expected.isEmpty() ? c.file : c.expected).toStdString());
        // Read cleanly: no copy of a faulty file kept beside.
        EXPECT_FALSE(QFileInfo::exists(folders.workPreferences() + u'~'));
        EXPECT_FALSE(program.standardError().contains("preferences")) << program.standardError().toStdString();
    }
}

// 100,000 short categories, one a line without comments (0.69 MB): read
// whole, and written back at quitting with a comment on every line (about
// 2.5 MB, within the bound); the next run reads that file whole and writes
// it back the same.
TEST(Program, AHundredThousandCategoriesAreWrittenBackAndReadWholeAtTheNextStart)
{
    const QByteArray file = manycategories::file(100'000);
    ASSERT_GT(file.size(), 680'000);
    ProgramFolders folders;
    ASSERT_TRUE(ScopedEnvironment::writeFile(folders.workPreferences(), file));
    QByteArray written;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ProgramProcess program;
        folders.apply(program);
        ASSERT_TRUE(single::startServing(program, folders));
        ASSERT_TRUE(program.terminate(0));
        EXPECT_FALSE(program.standardError().contains("preferences")) << program.standardError().toStdString();
        const QByteArray now = ScopedEnvironment::readFile(folders.workPreferences());
        if (run == 1) {
            written = now;
            continue;
        }
        EXPECT_TRUE(now == written);
    }
    // Every category, in order, each with its comment.
    const QList<QByteArray> lines = written.split('\n');
    ASSERT_GT(lines.size(), 100'002);
    EXPECT_EQ(lines.at(1), "100000\t // Number of Categories");
    const QStringList names = manycategories::names(100'000);
    int misplaced = 0;
    for (int i = 0; i < 100'000; ++i) {
        if (lines.at(2 + i) != names.at(i).toUtf8() + "\t // Category " + QByteArray::number(i + 1))
            ++misplaced;
    }
    EXPECT_EQ(misplaced, 0);
    EXPECT_GT(written.size(), 2 * 1024 * 1024);
    EXPECT_FALSE(QFileInfo::exists(folders.workPreferences() + u'~'));
}

// Qt's file dialog keeps the folders it showed in QtProject.conf of the
// configuration folder, Tallivor's preferences being there or in the
// working folder: nothing points Qt elsewhere, as the README tells. What it
// keeps moves no dialog: the next run's File > Open opens in the working
// folder all the same.
TEST(Program, TheFileDialogKeepsItsFoldersInTheConfigurationFolderWhereverThePreferencesAre)
{
    ProgramFolders folders;
    ASSERT_TRUE(ScopedEnvironment::writeFile(folders.workPreferences(), dataFile("first-run", "expected")));
    const QString documents = folders.root() + QStringLiteral("/documents");
    ASSERT_TRUE(QDir().mkpath(documents));
    const QString kept = folders.configFolder() + QStringLiteral("/QtProject.conf");
    struct Run
    {
        QList<QByteArray> steps;
        QByteArray said; // on standard error
    };
    const Run runs[] = {
        // A folder typed is gone into; the dialog is then cancelled.
        {{"choose " + documents.toUtf8(), "dismiss"}, {}},
        // A name alone is taken from the folder the dialog opened in.
        {{"choose Missing.tvr"}, "Tallivor: " + folders.workFolder().toUtf8() + "/Missing.tvr: This file does not exist."},
    };
    for (const Run &run : runs) {
        SCOPED_TRACE(run.steps.first().toStdString());
        ProgramProcess program(QStringLiteral(TALLIVOR_HAND_PROGRAM));
        folders.apply(program);
        ASSERT_TRUE(program.start());
        QByteArray seen;
        ASSERT_TRUE(program.tell("open"));
        ASSERT_TRUE(program.waitForState("modal=QFileDialog", &seen));
        for (const QByteArray &step : run.steps)
            ASSERT_TRUE(program.tell(step));
        ASSERT_TRUE(program.waitForState("modal=-", &seen));
        ASSERT_TRUE(program.tell("quit"));
        ASSERT_TRUE(program.waitForEnd());
        EXPECT_TRUE(program.standardError().contains(run.said)) << program.standardError().toStdString();
        EXPECT_TRUE(QFileInfo::exists(kept));
        EXPECT_FALSE(QFileInfo::exists(folders.workFolder() + QStringLiteral("/QtProject.conf")));
        EXPECT_FALSE(QFileInfo::exists(folders.configPreferences()));
    }
    const QSettings settings(kept, QSettings::IniFormat);
    EXPECT_TRUE(settings.value(QStringLiteral("FileDialog/history"))
                    .toStringList()
                    .contains(QUrl::fromLocalFile(documents).toString()))
        << ScopedEnvironment::readFile(kept).toStdString();
}
