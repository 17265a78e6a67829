// The check of the layers on a program of two layers built for the purpose
// (data/project): with the faults that a reader of include lines as text
// let pass, and without them. The program is configured and built with
// this build's CMake, compiler and Qt, by each generator the check reads.
#include "CompilerReads.h"
#include "LayerMap.h"
#include "LayerRules.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>

namespace {

struct FixtureBuild
{
    bool built = false;
    QString output; // what CMake and the compiler said
};

bool run(const QStringList &arguments, QString &output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(TALLIVOR_CMAKE), arguments);
    const bool ended = process.waitForFinished(-1);
    output += QString::fromLocal8Bit(process.readAll());
    return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Configures and builds the fixture with faults in folder; the build goes
// on past a failed compile, so that every other object is made.
FixtureBuild buildFixture(const QString &folder, const QString &generator, const QStringList &faults)
{
    FixtureBuild build;
    const QStringList configure{QStringLiteral("-S"), QStringLiteral(TALLIVOR_TEST_DATA "/project"),
                                QStringLiteral("-B"), folder,
                                QStringLiteral("-G"), generator,
                                QStringLiteral("-DCMAKE_CXX_COMPILER=" TALLIVOR_CXX_COMPILER),
                                QStringLiteral("-DQt6_DIR=" TALLIVOR_QT_DIR),
                                QStringLiteral("-DLAYER_MAP_MODULE=" TALLIVOR_LAYER_MAP_MODULE),
                                QStringLiteral("-DFIXTURE_FAULTS=") + faults.join(u';')};
    if (!run(configure, build.output))
        return build;
    const QStringList keepGoing = generator == QLatin1String("Ninja")
                                      ? QStringList{QStringLiteral("-k"), QStringLiteral("0")}
                                      : QStringList{QStringLiteral("-k")};
    build.built = run(QStringList{QStringLiteral("--build"), folder, QStringLiteral("--parallel"), QStringLiteral("2"),
                                  QStringLiteral("--")}
                          + keepGoing,
                      build.output);
    return build;
}

// The lines of a build's output that report an error: gcc, clang and the
// linkers they run all write "error:" there.
QStringList errorLines(const QString &output)
{
    QStringList lines;
    for (const QString &line : output.split(u'\n')) {
        if (line.contains(QLatin1String("error:")))
            lines << line;
    }
    return lines;
}

// Whether line is a compiler's error at that line of file (however the
// compiler reached it) about the header named as written. gcc and clang
// both begin it with the file, its line and column, and quote the name as
// written, in words of their own ("high/High.h: No such file or directory",
// "'high/High.h' file not found"), which are not compared.
bool isMissingInclude(const QString &line, const QString &file, int lineNumber, const QString &header)
{
    static const QRegularExpression diagnostic(QStringLiteral(R"(^(.+):(\d+):\d+: (?:fatal )?error: (.*)$)"));
    const QRegularExpressionMatch match = diagnostic.match(line);
    return match.hasMatch() && QFileInfo(match.captured(1)).canonicalFilePath() == QFileInfo(file).canonicalFilePath()
           && match.captured(2).toInt() == lineNumber && match.captured(3).contains(header);
}

LayerMap fixtureMap(const QString &folder)
{
    QString error;
    LayerMap map = readLayerMap(folder + QStringLiteral("/layers.txt"), &error);
    EXPECT_FALSE(map.layers.empty()) << error.toStdString();
    return map;
}

// A fault as the tests compare it: its rule, the layer, the file compiled
// and what it read (the module, for a Qt module); the reason why the reads
// of a compile are not known is left out.
QStringList comparable(const QList<LayerFault> &faults)
{
    QStringList lines;
    for (const LayerFault &fault : faults) {
        const bool known = fault.kind != LayerFault::Kind::NotKnown;
        lines << QStringLiteral("%1 %2 %3 %4")
                     .arg(int(fault.kind))
                     .arg(fault.layer, fault.object, known ? fault.subject : QString());
    }
    lines.sort();
    return lines;
}

QString faultLine(LayerFault::Kind kind, const char *layer, const char *object, const char *subject)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(int(kind))
        .arg(QLatin1String(layer), QLatin1String(object), QLatin1String(subject));
}

} // namespace

TEST(LayersCheck, PassesAProgramWhoseCompilesKeepToTheirLayers)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const FixtureBuild build = buildFixture(folder.path(), QStringLiteral("Unix Makefiles"), {});
    ASSERT_TRUE(build.built) << build.output.toStdString();
    const LayerMap map = fixtureMap(folder.path());
    const QHash<QString, CompilerReads> reads = readCompilerReads(map);
    for (const LayerFault &fault : layerFaults(map, reads))
        ADD_FAILURE() << fault.text().toStdString();
    const QStringList notRead = filesNotReadInTheirLayer(map, reads);
    EXPECT_TRUE(notRead.isEmpty()) << notRead.join(u'\n').toStdString();
}

class LayersCheckFaults : public ::testing::TestWithParam<const char *>
{
};

// Each fault is one a reader of include lines let pass: a macro names the
// header; a generated header is not in the program's folders; a header of
// the tests is found through a folder the layer sees, as a system header
// is; a header that only the tests compile is never read in its own layer;
// a source that another compile is made from is read as a header of a
// layer the reader uses.
TEST_P(LayersCheckFaults, AreCaughtFromWhatTheCompilerRead)
{
    const QString generator = QString::fromLatin1(GetParam());
    if (generator == QLatin1String("Ninja") && QStandardPaths::findExecutable(QStringLiteral("ninja")).isEmpty())
        GTEST_SKIP() << "Ninja is not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const FixtureBuild build
        = buildFixture(folder.path(), generator,
                       {QStringLiteral("macro"), QStringLiteral("generated"), QStringLiteral("tests"),
                        QStringLiteral("angle"), QStringLiteral("source")});

    // Compiled alone in low, the header that only the tests include fails to
    // build, and nothing else does: the tests build with it.
    EXPECT_FALSE(build.built);
    const QStringList errors = errorLines(build.output);
    EXPECT_EQ(errors.size(), 1) << build.output.toStdString();
    EXPECT_TRUE(!errors.isEmpty()
                && isMissingInclude(errors.first(), QStringLiteral(TALLIVOR_TEST_DATA "/project/src/low/OnlyForTests.h"),
                                    4, QStringLiteral("high/High.h")))
        << build.output.toStdString();
    EXPECT_TRUE(QFileInfo::exists(folder.path() + QStringLiteral("/low_tests")));

    using Kind = LayerFault::Kind;
    QStringList expected{
        faultLine(Kind::LayerNotUsed, "low", "src/low/MacroIncludes.cpp", "src/high/High.h"),
        faultLine(Kind::QtModule, "low", "src/low/MacroIncludes.cpp", "QtWidgets"),
        faultLine(Kind::QtModule, "low", "src/low/MacroIncludes.cpp", "QtGui"),
        faultLine(Kind::LayerNotUsed, "low", "src/low/GeneratedInclude.cpp",
                  "(build) high_autogen/include/ui_HighForm.h"),
        faultLine(Kind::QtModule, "low", "src/low/GeneratedInclude.cpp", "QtWidgets"),
        faultLine(Kind::QtModule, "low", "src/low/GeneratedInclude.cpp", "QtGui"),
        faultLine(Kind::OfTheTests, "low", "src/low/TestSupportInclude.cpp", "tests/support/Probe.h"),
        faultLine(Kind::SourceOfAnother, "high", "src/high/LowSource.cpp", "src/low/Low.cpp"),
        // Its object was not made: its reads are not known, which fails the
        // check too rather than pass it.
        faultLine(Kind::NotKnown, "low", "(build) header-checks/low/src/low/OnlyForTests.h.cpp", ""),
    };
    expected.sort();
    const LayerMap map = fixtureMap(folder.path());
    const QList<LayerFault> faults = layerFaults(map, readCompilerReads(map));
    QStringList texts;
    for (const LayerFault &fault : faults)
        texts << fault.text();
    EXPECT_EQ(comparable(faults).join(u'\n').toStdString(), expected.join(u'\n').toStdString())
        << texts.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Generators, LayersCheckFaults, ::testing::Values("Unix Makefiles", "Ninja"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name;
                         });
