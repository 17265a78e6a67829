#include "settings/ManyCategories.h"
#include "support/ScopedEnvironment.h"

#include "settings/PreferencesFile.h"
#include "settings/SettingsStore.h"
#include "texts/Limits.h"
#include "texts/TextTable.h"

#include <gtest/gtest.h>

#include "support/ForkedChild.h"
#include "support/MemoryPeak.h"

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <limits>

#include <sys/stat.h>
#include <unistd.h>

using namespace routines;

namespace {

QByteArray dataFile(const char *caseName, const char *file)
{
    return ScopedEnvironment::readFile(QStringLiteral(TALLIVOR_TEST_DATA "/%1/%2")
                                           .arg(QString::fromLatin1(caseName), QString::fromLatin1(file)));
}

QByteArray joined(const QStringList &lines, const char *end = "\n")
{
    return (lines.join(QString::fromLatin1(end)) + QString::fromLatin1(end)).toUtf8();
}

// The lines of a version-500 file after the types, with the cheque line,
// every value neutral.
QStringList tailAfterTypes()
{
    QStringList tail;
    tail << QStringLiteral("1");                       // cheque type present
    tail << QStringList(6, QStringLiteral("9"));        // credit, debit
    tail << QStringLiteral("0");                       // list position
    tail << QStringLiteral("0") << QStringLiteral("0"); // date, auto-save
    tail << QStringList(4, QStringLiteral("111"));
    tail << QStringList(3, QStringLiteral("0"));        // lines, print colours
    tail << QStringList(3, QStringLiteral("9"));        // even rows
    tail << QStringLiteral("1");                       // today mark
    tail << QStringList(7, QStringLiteral("---"));
    return tail;
}

class PreferencesFileTest : public ::testing::Test
{
protected:
    void SetUp() override { resetSettingsToLoadValues(); }
    void TearDown() override { resetSettingsToLoadValues(); }
};

} // namespace

TEST_F(PreferencesFileTest, EveryVersionIsWrittenBackInTheCurrentForm)
{
    for (const char *name : {"version100", "version300", "version309", "version310", "version390", "version500",
                             "damaged-counts"}) {
        resetSettingsToLoadValues();
        const QByteArray input = dataFile(name, "input");
        const QByteArray expected = dataFile(name, "expected");
        ASSERT_FALSE(input.isEmpty()) << name;
        ASSERT_FALSE(expected.isEmpty()) << name;
        PreferencesFile::read(input);
        EXPECT_EQ(PreferencesFile::write().toStdString(), expected.toStdString()) << name;
    }
}

TEST_F(PreferencesFileTest, FirstRunWritesTheBuiltInDefaultsToTheConfigurationFolder)
{
    ScopedEnvironment environment;
    EXPECT_EQ(PreferencesFile::location(), environment.configFile());
    EXPECT_EQ(PreferencesFile::load(), PreferencesFile::LoadResult::NoFile);
    ASSERT_TRUE(PreferencesFile::save());
    EXPECT_EQ(ScopedEnvironment::readFile(environment.configFile()).toStdString(),
              dataFile("first-run", "expected").toStdString());
    EXPECT_FALSE(QFileInfo::exists(environment.workFile()));
}

TEST_F(PreferencesFileTest, AFileInTheWorkingDirectoryIsTheOneReadAndWritten)
{
    ScopedEnvironment environment;
    const QByteArray elsewhere = dataFile("version310", "expected");
    ASSERT_TRUE(ScopedEnvironment::writeFile(environment.configFile(), elsewhere));
    ASSERT_TRUE(ScopedEnvironment::writeFile(environment.workFile(), dataFile("version390", "input")));

    EXPECT_EQ(PreferencesFile::location(), environment.workFile());
    EXPECT_EQ(PreferencesFile::load(), PreferencesFile::LoadResult::Read);
    EXPECT_EQ(NbCategories, 1);
    EXPECT_EQ(ListeCategories.at(0), QStringLiteral("Misc"));
    ASSERT_TRUE(PreferencesFile::save());
    EXPECT_EQ(ScopedEnvironment::readFile(environment.workFile()), dataFile("version390", "expected"));
    EXPECT_EQ(ScopedEnvironment::readFile(environment.configFile()), elsewhere);
}

TEST_F(PreferencesFileTest, AFileThatCannotBeReadGivesTheDefaultsForTheRun)
{
    ScopedEnvironment environment;
    // A folder in place of the file: it exists, yet nothing can be read.
    ASSERT_TRUE(QDir().mkpath(environment.configFile()));
    EXPECT_EQ(PreferencesFile::load(), PreferencesFile::LoadResult::Unreadable);
    EXPECT_EQ(NbCategories, 11);
    EXPECT_EQ(nbNature, 5);
    EXPECT_EQ(gColorCredit, QColor(255, 255, 255));
    EXPECT_TRUE(gRepereDateJour);
}

// Only a plain file is read: opening a FIFO would wait for a writer
// forever, and a device may never end. Each is tried in a child process, so
// that a reader that hangs fails the test instead of stopping it.
TEST_F(PreferencesFileTest, OnlyAPlainFileIsRead)
{
    ScopedEnvironment environment;
    const QByteArray path = QFile::encodeName(environment.configFile());
    const std::function<bool()> makers[] = {
        [&] { return ::mkfifo(path.constData(), 0644) == 0; },
        [&] { return QFile::link(QStringLiteral("/dev/zero"), environment.configFile()); },
    };
    for (const auto &make : makers) {
        QFile::remove(environment.configFile());
        ASSERT_TRUE(make());
        ForkedChild child([] {
            const bool unreadable = PreferencesFile::load() == PreferencesFile::LoadResult::Unreadable;
            ForkedChild::report(unreadable && NbCategories == 11 ? "defaults" : "read");
            return 0;
        });
        ASSERT_TRUE(child.finish(20000)) << "the reader hangs";
        EXPECT_EQ(child.report(), "defaults");
    }
}

// Reading holds what it keeps of the file, never the file: comments are
// passed over whatever their length, and a file whose values alone show it
// past the bound is given up as soon as they do.
TEST_F(PreferencesFileTest, ReadingHoldsLittleMoreThanWhatItKeeps)
{
    constexpr qint64 kMegabyte = 1024 * 1024;
    constexpr qint64 kFile = 64 * kMegabyte;
    ScopedEnvironment environment;
    const QByteArray comment = " // " + QByteArray(kFile, 'c') + '\n';
    const struct
    {
        const char *what;
        QByteArray bytes;
        PreferencesFile::LoadResult result;
        qint64 growth;
    } cases[] = {
        {"empty lines", QByteArray(kFile, '\n'), PreferencesFile::LoadResult::Read, 4 * kMegabyte},
        {"one long comment", "500\t" + comment, PreferencesFile::LoadResult::ReadWithFaults, 4 * kMegabyte},
        {"a huge count, then empty lines", "500\n2000000000\n" + QByteArray(kFile, '\n'),
         PreferencesFile::LoadResult::Unreadable, 48 * kMegabyte},
        {"one long category", "500\n1\n" + QByteArray(kFile, 'x'), PreferencesFile::LoadResult::Unreadable,
         24 * kMegabyte},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ScopedEnvironment::writeFile(environment.configFile(), c.bytes));
        const MemoryPeak peak;
        ASSERT_TRUE(peak.valid());
        EXPECT_EQ(PreferencesFile::load(), c.result);
        if (MemoryPeak::kMeaningful) {
            EXPECT_LT(peak.growth(), c.growth);
        }
    }
}

namespace {

// The built-in settings with these categories, and one more of `fill`
// letters, as read from a file the program wrote.
void setCategories(const QStringList &categories, qsizetype fill)
{
    resetSettingsToLoadValues();
    applyBuiltInDefaults();
    ListeCategories = categories;
    ListeCategories << QString(fill, u'f') << QString();
    NbCategories = int(categories.size()) + 1;
    PreferencesFile::read(PreferencesFile::write());
}

} // namespace

// A file is taken when what the program would write back for it fits the
// bound, with room left for the settings that change without an addition;
// how large the file itself is does not matter: its comments are not kept.
TEST_F(PreferencesFileTest, AFileIsTakenWhenWhatWouldBeWrittenBackFitsTheBound)
{
    ScopedEnvironment environment;
    const qint64 largest = Limits::kMaximumPreferencesSize - Limits::kPreferencesSettingsRoom;
    const QStringList categories = manycategories::names(100'000);
    // The file that fills the bound exactly, through one long category.
    setCategories(categories, 0);
    const qsizetype fill = largest - PreferencesFile::write().size();
    ASSERT_GT(fill, 0);
    setCategories(categories, fill);
    const QByteArray fullest = PreferencesFile::write();
    ASSERT_EQ(fullest.size(), largest);
    setCategories(categories, fill + 1);
    const QByteArray past = PreferencesFile::write();

    // The short categories, one a line, each with a long comment.
    QByteArray commented;
    for (const QByteArray &line : manycategories::file(100'000).split('\n'))
        commented += line + "\t // " + QByteArray(100, 'c') + '\n';
    commented.chop(1 + 4 + 100 + 2); // the last line was empty
    ASSERT_GT(commented.size(), Limits::kMaximumPreferencesSize);

    const struct
    {
        const char *what;
        QByteArray bytes;
        PreferencesFile::LoadResult result;
    } cases[] = {
        {"100,000 categories, no comments", manycategories::file(100'000), PreferencesFile::LoadResult::Read},
        {"the same, long comments", commented, PreferencesFile::LoadResult::Read},
        {"written form at the bound", fullest, PreferencesFile::LoadResult::Read},
        {"one byte past it", past, PreferencesFile::LoadResult::Unreadable},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ScopedEnvironment::writeFile(environment.configFile(), c.bytes));
        resetSettingsToLoadValues();
        QString why;
        ASSERT_EQ(PreferencesFile::load(&why), c.result);
        if (c.result == PreferencesFile::LoadResult::Unreadable) {
            EXPECT_EQ(why, QStringLiteral("over 8 MB as Tallivor would write it"));
            EXPECT_EQ(NbCategories, 11);
            continue;
        }
        if (&c == &cases[2]) {
            EXPECT_EQ(PreferencesFile::write(), fullest);
            continue;
        }
        ASSERT_EQ(NbCategories, 100'000);
        EXPECT_EQ(ListeCategories.mid(0, NbCategories), categories);
        EXPECT_EQ(ListeLibelles.at(1), QStringLiteral("Personnel cash\tCash\tCard\t60\t \t"));
        const QByteArray written = PreferencesFile::write();
        EXPECT_GT(written.size(), 2 * 1024 * 1024);
        EXPECT_TRUE(written.contains("\nc100000\t // Category 100000\n"));
        // Written back, and the file read beside it kept whole first when
        // asked (a file of any size: it is copied a part at a time).
        ASSERT_TRUE(PreferencesFile::save(true));
        EXPECT_TRUE(ScopedEnvironment::readFile(environment.configFile()) == written);
        EXPECT_TRUE(ScopedEnvironment::readFile(environment.configFolder() + QStringLiteral("/Tallivor prefs~"))
                    == c.bytes);
    }
}

// The settings that change without an addition can never take a file read
// within the bound past it: their widest form is within the room left.
TEST_F(PreferencesFileTest, SettingsChangedWithoutAnAdditionStayWithinTheirRoom)
{
    const auto colours = [](int component) {
        for (QColor *colour : {&gColorCredit, &gColorDebit, &gColorPaires, &gColorPointees, &gColorSoldeNegatif,
                               &gColorSoldePositif})
            *colour = QColor(component, component, component);
    };
    const auto options = [](bool on) {
        for (bool *option : {&gSaisieDateJour, &gSauvegardeAuto, &gLignesHori, &gLignesVerti, &gNoPrintColor,
                             &gRepereDateJour})
            *option = on;
    };
    const auto places = [](int value) {
        for (int *place : {&gPrefsTop, &gPrefsLeft, &gPrefsWidth, &gPrefsHeight})
            *place = value;
    };
    applyBuiltInDefaults();
    qsizetype narrowest = std::numeric_limits<qsizetype>::max();
    qsizetype widest = 0;
    for (const bool on : {false, true}) {
        for (const int position : {0, 100, 1000, 10'000}) {
            colours(on ? 255 : 1);
            options(on);
            places(on ? std::numeric_limits<int>::min() : 1);
            gDebutOrFin = position;
            gPrefCheque = on ? 1 : 0;
            const qsizetype size = PreferencesFile::write().size();
            narrowest = std::min(narrowest, size);
            widest = std::max(widest, size);
        }
    }
    EXPECT_LE(widest - narrowest, Limits::kPreferencesSettingsRoom);
}
// A clean read: every count in range, no line missing and no line of text
// left after the last one. Anything else shifted lines, and the program
// keeps the file before it writes over it.
TEST_F(PreferencesFileTest, OnlyAFileWrittenWholeReadsCleanly)
{
    QByteArray wrongCount = dataFile("first-run", "expected");
    wrongCount.replace("11\t // Number of Categories", "-1\t // Number of Categories");
    QByteArray tooLarge = dataFile("first-run", "expected");
    tooLarge.replace("9\t // Number of Comments", "900\t // Number of Comments");
    const QByteArray whole = dataFile("first-run", "expected");
    const struct
    {
        const char *name;
        QByteArray bytes;
        bool clean;
    } cases[] = {
        {"as written", whole, true},
        {"older, as written", dataFile("version390", "expected"), true},
        {"blank lines after the last", whole + "\n  \n", true},
        {"a count below zero", wrongCount, false},
        {"a count beyond the lines", tooLarge, false},
        {"the last line missing", whole.left(whole.lastIndexOf('\n', whole.size() - 2) + 1), false},
        {"a line left over", whole + "Taxes\t // Category 12\n", false},
        {"damaged counts", dataFile("damaged-counts", "input"), false},
    };
    for (const auto &c : cases) {
        resetSettingsToLoadValues();
        EXPECT_EQ(PreferencesFile::read(c.bytes), c.clean) << c.name;
    }
}

TEST_F(PreferencesFileTest, SavingCreatesTheConfigurationFolderAndReportsFailure)
{
    ScopedEnvironment environment;
    const QString deeper = environment.root() + QStringLiteral("/new/config");
    environment.setConfigFolder(deeper);
    applyBuiltInDefaults();
    EXPECT_TRUE(PreferencesFile::save());
    EXPECT_TRUE(QFileInfo(deeper + QStringLiteral("/Tallivor prefs")).isFile());

    // A configuration "folder" that is a file cannot hold the preferences.
    const QString blocker = environment.root() + QStringLiteral("/blocker");
    ASSERT_TRUE(ScopedEnvironment::writeFile(blocker, "x"));
    environment.setConfigFolder(blocker);
    PreferencesFile::SaveFailure failure;
    EXPECT_FALSE(PreferencesFile::save(false, &failure));
    EXPECT_EQ(failure.file, blocker + QStringLiteral("/Tallivor prefs"));
    EXPECT_FALSE(failure.reason.isEmpty());
    EXPECT_EQ(ScopedEnvironment::readFile(blocker), QByteArray("x"));
}

TEST_F(PreferencesFileTest, AnEmptyFileReadsAsTheOldestLayoutWithNothingIn)
{
    PreferencesFile::read(QByteArray());
    EXPECT_EQ(NbCategories, 0);
    EXPECT_EQ(NbLibelles, 0);
    // Below version 390 the cheque type counts as present, so it is added.
    ASSERT_EQ(nbNature, 1);
    EXPECT_EQ(ListeNature.at(0), QStringLiteral("Cheque"));
    EXPECT_EQ(gPrefCheque, 1);
    EXPECT_EQ(gColorSoldePositif, QColor(255, 255, 255));
    EXPECT_EQ(gDebutOrFin, 0);
    EXPECT_FALSE(gRepereDateJour);
    EXPECT_EQ(gSonorisation, QStringList(7, QStringLiteral("---")));
    EXPECT_EQ(gPrefsTop, 50);
    EXPECT_EQ(gPrefsLeft, 20);
    EXPECT_EQ(gPrefsWidth, 679);
    EXPECT_EQ(gPrefsHeight, 349);
}

TEST_F(PreferencesFileTest, TheFirstLineTellsTheVersion)
{
    QStringList manyCategories;
    for (int i = 1; i <= 300; ++i)
        manyCategories << QStringLiteral("c%1").arg(i);
    struct Case { QStringList lines; int categories; const char *last; };
    const Case cases[] = {
        // Up to 300: no version line, the line is the count.
        {QStringList{QStringLiteral("300")} + manyCategories, 300, "c300"},
        // Above 300: a version; the count follows.
        {{QStringLiteral("301"), QStringLiteral("2"), QStringLiteral("c1"), QStringLiteral("c2")}, 2, "c2"},
        // Negative: minus the count, no version line.
        {QStringList{QStringLiteral("-4")} + manyCategories.mid(0, 4), 4, "c4"},
    };
    for (const Case &c : cases) {
        resetSettingsToLoadValues();
        PreferencesFile::read(joined(c.lines));
        ASSERT_EQ(NbCategories, c.categories) << c.lines.first().toStdString();
        EXPECT_EQ(ListeCategories.at(0), QStringLiteral("c1"));
        EXPECT_EQ(ListeCategories.at(c.categories - 1), QString::fromLatin1(c.last));
        // One spare entry beyond the last used one.
        EXPECT_EQ(ListeCategories.size(), c.categories + 1);
    }
}

TEST_F(PreferencesFileTest, CommasSeparatePresetFieldsOnlyBeforeVersion310)
{
    struct Case { const char *version; const char *record; };
    const Case cases[] = {
        {"309", "Rent\tHousing\tTransfer\t800.00\t \t"},
        {"310", "Rent,Housing,Transfer,800.00, \t // Comment 1\t\t\t\t"},
    };
    for (const Case &c : cases) {
        resetSettingsToLoadValues();
        PreferencesFile::read(joined({QString::fromLatin1(c.version), QStringLiteral("0"), QStringLiteral("1"),
                                      QStringLiteral("Rent,Housing,Transfer,800.00, \t // Comment 1")}));
        ASSERT_EQ(NbLibelles, 1) << c.version;
        EXPECT_EQ(ListeLibelles.at(0), QString::fromLatin1(c.record)) << c.version;
    }
}

TEST_F(PreferencesFileTest, TheChequeTypeIsAddedAtTheEndOnlyWhenMissingAndWanted)
{
    struct Case { const char *version; QStringList types; const char *chequeLine; QStringList expected; int prefCheque; };
    const Case cases[] = {
        {"389", {QStringLiteral("Card")}, nullptr, {QStringLiteral("Card"), QStringLiteral("Cheque")}, 1},
        {"390", {QStringLiteral("Card")}, "1", {QStringLiteral("Card"), QStringLiteral("Cheque")}, 1},
        {"390", {QStringLiteral("Card")}, "2", {QStringLiteral("Card"), QStringLiteral("Cheque")}, 2},
        {"390", {QStringLiteral("Card")}, "0", {QStringLiteral("Card")}, 0},
        {"390", {QStringLiteral("Card")}, "-1", {QStringLiteral("Card")}, -1},
        {"390", {QStringLiteral("Card"), QStringLiteral("CHEQUE"), QStringLiteral("Cash")}, "1",
         {QStringLiteral("Card"), QStringLiteral("CHEQUE"), QStringLiteral("Cash")}, 1},
    };
    for (const Case &c : cases) {
        resetSettingsToLoadValues();
        QStringList lines{QString::fromLatin1(c.version), QStringLiteral("0"), QStringLiteral("0"),
                          QString::number(c.types.size())};
        lines << c.types;
        if (c.chequeLine)
            lines << QString::fromLatin1(c.chequeLine);
        PreferencesFile::read(joined(lines));
        EXPECT_EQ(ListeNature.mid(0, nbNature), c.expected) << c.version << " " << (c.chequeLine ? c.chequeLine : "");
        EXPECT_EQ(gPrefCheque, c.prefCheque);
    }
}

// The window fits its place to the screen it opens on: read, the place is
// kept as the file holds it, a window kept on a second screen included.
TEST_F(PreferencesFileTest, ThePreferencesWindowsPlaceIsReadAsTheFileKeepsIt)
{
    struct Case { int top, left, width, height; int expectedTop, expectedLeft, expectedWidth, expectedHeight; };
    const Case cases[] = {
        {5, -10, 5000, 4000, 5, -10, 5000, 4000},
        {900, 5000, 300, 200, 900, 5000, 300, 200},
        {0, 0, 0, 0, 50, 20, 679, 349}, // zero keeps the starting values
    };
    for (const Case &c : cases) {
        resetSettingsToLoadValues();
        QStringList lines{QStringLiteral("500"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
        lines << tailAfterTypes() << QString::number(c.top) << QString::number(c.left) << QString::number(c.width)
              << QString::number(c.height);
        PreferencesFile::read(joined(lines));
        EXPECT_EQ(gPrefsTop, c.expectedTop) << c.top;
        EXPECT_EQ(gPrefsLeft, c.expectedLeft) << c.left;
        EXPECT_EQ(gPrefsWidth, c.expectedWidth);
        EXPECT_EQ(gPrefsHeight, c.expectedHeight);
    }
}

TEST_F(PreferencesFileTest, OnlyAllBlackColoursTurnWhiteAndComponentsStayInRange)
{
    struct Case { QStringList components; QColor expected; };
    const Case cases[] = {
        {{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}, QColor(255, 255, 255)},
        {{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")}, QColor(0, 0, 1)},
        {{QStringLiteral("300"), QStringLiteral("-5"), QStringLiteral("12.9")}, QColor(255, 0, 12)},
        {{QStringLiteral("abc"), QString(), QString()}, QColor(255, 255, 255)},
        // Black once in range: written back, it would read as white.
        {{QStringLiteral("-5"), QStringLiteral("0"), QStringLiteral("-1")}, QColor(255, 255, 255)},
    };
    for (const Case &c : cases) {
        resetSettingsToLoadValues();
        PreferencesFile::read(joined(QStringList{QStringLiteral("500"), QStringLiteral("0"), QStringLiteral("0"),
                                                 QStringLiteral("0"), QStringLiteral("1")}
                                     + c.components));
        EXPECT_EQ(gColorCredit, c.expected) << c.components.join(u',').toStdString();
        EXPECT_EQ(gColorCredit.alpha(), 255);
    }
}

TEST_F(PreferencesFileTest, LineEndsOfEveryKindAndAByteOrderMarkAreAccepted)
{
    // The reader takes the file in parts of 64 KiB: a long first category
    // ends its line on the last byte of the first part.
    const QString longName(64 * 1024 - 9, u'x');
    for (const char *end : {"\n", "\r", "\r\n"}) {
        for (const QString &first : {QStringLiteral("Food"), longName}) {
            resetSettingsToLoadValues();
            PreferencesFile::read(QByteArray("\xEF\xBB\xBF")
                                      + joined({QStringLiteral("500"), QStringLiteral("2"), first,
                                                QStringLiteral("Rent\t // Category 2")},
                                               end));
            ASSERT_EQ(NbCategories, 2) << end;
            EXPECT_EQ(ListeCategories.at(0), first);
            EXPECT_EQ(ListeCategories.at(1), QStringLiteral("Rent"));
        }
    }
}

TEST_F(PreferencesFileTest, StoredTextsNeverBreakTheLinesOfTheFile)
{
    applyBuiltInDefaults();
    ListeCategories[0] = QStringLiteral("Food\tand\rdrink\n");
    ListeNature[1] = QStringLiteral("Bank\ttransfer");
    ListeLibelles[0] = QStringLiteral("Shop\r\nping\tFood\tCard\t \t ");
    gSonorisation[2].clear();
    gSonorisation[6] = QStringLiteral("/music/new\nline.mp3");
    gDebutOrFin = -5;
    const QByteArray bytes = PreferencesFile::write();
    EXPECT_EQ(bytes.count('\n'), 45 + 11 + 9 + 5);
    EXPECT_FALSE(bytes.contains('\r'));
    EXPECT_TRUE(bytes.contains("\n\t // Sonorisation: 3\n"));
    EXPECT_TRUE(bytes.contains("\n5\t // scrollbar position"));

    resetSettingsToLoadValues();
    PreferencesFile::read(bytes);
    EXPECT_EQ(ListeCategories.at(0), QStringLiteral("Food and drink "));
    EXPECT_EQ(ListeNature.at(1), QStringLiteral("Bank transfer"));
    EXPECT_EQ(ListeLibelles.at(0), QStringLiteral("Shop  ping\tFood\tCard\t \t \t"));
    EXPECT_EQ(gSonorisation.at(2), QStringLiteral("---"));
    EXPECT_EQ(gSonorisation.at(6), QStringLiteral("/music/new line.mp3"));
    EXPECT_EQ(nbNature, 5);
    EXPECT_EQ(gColorSoldePositif, QColor(255, 255, 255));
    EXPECT_TRUE(gRepereDateJour);
}

namespace {

QStringList names(int count, const QString &stem)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << stem + QString::number(i + 1);
    return list;
}

// The built-in settings as a file the program wrote gives them back: a
// preset read from a file ends with a TAB.
void startFromAFileWrittenAtQuitting()
{
    resetSettingsToLoadValues();
    applyBuiltInDefaults();
    PreferencesFile::read(PreferencesFile::write());
}

} // namespace

// Whatever a file holds under its cap is read whole and cleanly, and
// written back as it was: how many entries the preferences dialog lets a
// list take, and how long a name it lets the user type, bind only what is
// added there.
TEST_F(PreferencesFileTest, ListsAndNamesOfAnyLengthAreReadWholeAndWrittenBackAsTheyWere)
{
    struct Case
    {
        const char *what;
        std::function<void()> lengthen;
    };
    const Case cases[] = {
        {"600 categories",
         [] {
             ListeCategories = names(600, QStringLiteral("Category ")) << QString();
             NbCategories = 600;
         }},
        {"201 types and the cheque type",
         [] {
             ListeNature = names(201, QStringLiteral("Type ")) << nature00() << QString();
             nbNature = 202;
         }},
        {"150 presets",
         [] {
             ListeLibelles = names(150, QStringLiteral("Preset ")) << QString();
             for (int i = 0; i < 150; ++i)
                 ListeLibelles[i] += QStringLiteral("\tFood\tCard\t12.50\t \t");
             NbLibelles = 150;
         }},
        {"a preset description of 302 units",
         [] { ListeLibelles[0].replace(0, ListeLibelles[0].indexOf(u'\t'), QString(302, QChar(0x20AC))); }},
        {"a category past the input limit",
         [] { ListeCategories[1] = QString(Limits::kMaximumInputLength + 1, u'c'); }},
        {"a type of 130 emoji", [] { ListeNature[2] = QStringLiteral(u"\U0001F600").repeated(130); }},
        {"a sound name of 300 units", [] { gSonorisation[3] = QString(300, u's'); }},
        {"a music path of 10,000 units",
         [] { gSonorisation[SoundStartupMusic] = u'/' + QString(9999, QChar(0x2211)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startFromAFileWrittenAtQuitting();
        c.lengthen();
        const QStringList categories = ListeCategories, types = ListeNature, presets = ListeLibelles,
                          sounds = gSonorisation;
        const QByteArray written = PreferencesFile::write();
        resetSettingsToLoadValues();
        EXPECT_TRUE(PreferencesFile::read(written));
        EXPECT_EQ(ListeCategories, categories);
        EXPECT_EQ(ListeNature, types);
        EXPECT_EQ(ListeLibelles, presets);
        EXPECT_EQ(gSonorisation, sounds);
        EXPECT_EQ(PreferencesFile::write().toStdString(), written.toStdString());
    }
}

// However long the list of types, the cheque type wanted and missing goes
// after the last of them, never in a type's place.
TEST_F(PreferencesFileTest, TheChequeTypeMissingIsAppendedToAListOfAnyLength)
{
    startFromAFileWrittenAtQuitting();
    ListeNature = names(201, QStringLiteral("Type ")) << QString();
    nbNature = 201;
    gPrefCheque = 1;
    const QByteArray written = PreferencesFile::write();
    resetSettingsToLoadValues();
    EXPECT_TRUE(PreferencesFile::read(written));
    ASSERT_EQ(nbNature, 202);
    EXPECT_EQ(ListeNature.mid(0, 201), names(201, QStringLiteral("Type ")));
    EXPECT_EQ(ListeNature.at(201), nature00());
    QByteArray expected = written;
    expected.replace("Type 201\t // Nature201\n", "Type 201\t // Nature201\nCheque\t // Nature202\n");
    expected.replace("201\t // Number of Natures", "202\t // Number of Natures");
    EXPECT_EQ(PreferencesFile::write().toStdString(), expected.toStdString());
}

// Only thousands of the longest names the dialog takes could bring the
// preferences past what the reader reads: such content is not written, and
// the file there stays.
TEST_F(PreferencesFileTest, ContentTheReaderWouldRefuseIsNeverWrittenOverTheFile)
{
    ScopedEnvironment environment;
    applyBuiltInDefaults();
    ASSERT_TRUE(PreferencesFile::save());
    const QByteArray good = ScopedEnvironment::readFile(environment.configFile());

    ListeCategories = QStringList(700, QString(Limits::kMaximumInputLength, QChar(0x20AC))) << QString();
    NbCategories = 700;
    ASSERT_GT(PreferencesFile::write().size(), Limits::kMaximumPreferencesSize);
    PreferencesFile::SaveFailure failure;
    EXPECT_FALSE(PreferencesFile::save(false, &failure));
    EXPECT_EQ(failure.file, environment.configFile());
    EXPECT_TRUE(failure.reason.startsWith(QStringLiteral("the preferences would take more than 8 MB")))
        << failure.reason.toStdString();
    EXPECT_EQ(ScopedEnvironment::readFile(environment.configFile()), good);
}

// A file that did not read cleanly is kept before it is written over, as a
// second name of that very file: a sparse file of a few GB costs no byte of
// the disk and no copy, and an older kept file gives way to it.
TEST_F(PreferencesFileTest, APreviousFileIsKeptAsASecondNameOfItselfCostingNoByte)
{
    ScopedEnvironment environment;
    const QString path = environment.configFile();
    const QString kept = environment.configFolder() + QStringLiteral("/Tallivor prefs~");
    const QByteArray name = QFile::encodeName(path);
    ASSERT_TRUE(ScopedEnvironment::writeFile(path, dataFile("first-run", "expected") + "Taxes\t // Category 12\n"));
    constexpr off_t kSize = off_t(3) << 30;
    ASSERT_EQ(::truncate(name.constData(), kSize), 0);
    ASSERT_TRUE(ScopedEnvironment::writeFile(kept, "an older kept file\n"));
    EXPECT_EQ(PreferencesFile::load(), PreferencesFile::LoadResult::ReadWithFaults);
    struct stat previous{};
    ASSERT_EQ(::stat(name.constData(), &previous), 0);

    ASSERT_TRUE(PreferencesFile::save(true));
    struct stat keptStatus{};
    ASSERT_EQ(::stat(QFile::encodeName(kept).constData(), &keptStatus), 0);
    EXPECT_EQ(keptStatus.st_ino, previous.st_ino);
    EXPECT_EQ(keptStatus.st_dev, previous.st_dev);
    EXPECT_EQ(keptStatus.st_size, kSize);
    EXPECT_LT(qint64(keptStatus.st_blocks) * 512, qint64(1) << 20);
    EXPECT_EQ(ScopedEnvironment::readFile(path), PreferencesFile::write());
    EXPECT_EQ(QDir(environment.configFolder()).entryList(QDir::Files | QDir::Hidden).join(u' '),
              QStringLiteral("Tallivor prefs Tallivor prefs~"));
}
