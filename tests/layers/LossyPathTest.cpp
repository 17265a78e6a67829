// A path is bytes to the kernel, and Qt's ways of making one text and back
// (QFile::decodeName and encodeName, qEnvironmentVariable, QDir's current,
// home and temporary folders, QStandardPaths, the local 8-bit codec) turn
// each byte that is no UTF-8 into U+FFFD: written back, the path names
// another file. Only files/FilePath converts paths, without loss; these
// tests fail on any other use of those functions in the program, whether
// its source spells it (an inline function leaves no trace in an optimised
// object) or its objects call it (whatever macro or alias led there).
#include "LayerMap.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace {

// The program's text of a source, its comments and literals blanked (lines
// kept): what is left is what the compiler reads as code.
QString codeOf(const QString &source)
{
    QString code = source;
    const qsizetype size = code.size();
    const auto blank = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to && i < size; ++i) {
            if (code.at(i) != u'\n')
                code[i] = u' ';
        }
    };
    for (qsizetype i = 0; i < size;) {
        const QChar c = code.at(i);
        const QChar next = i + 1 < size ? code.at(i + 1) : QChar();
        if (c == u'/' && next == u'/') {
            const qsizetype end = code.indexOf(u'\n', i);
            blank(i, end < 0 ? size : end);
            i = end < 0 ? size : end;
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = code.indexOf(QStringLiteral("*/"), i + 2);
            blank(i, end < 0 ? size : end + 2);
            i = end < 0 ? size : end + 2;
        } else if (c == u'R' && next == u'"' && (i == 0 || !(code.at(i - 1).isLetterOrNumber() || code.at(i - 1) == u'_'))) {
            const qsizetype open = code.indexOf(u'(', i + 2);
            const QString closing = u')' + code.mid(i + 2, open - i - 2) + u'"';
            const qsizetype end = open < 0 ? -1 : code.indexOf(closing, open);
            blank(i, end < 0 ? size : end + closing.size());
            i = end < 0 ? size : end + closing.size();
        } else if (c == u'"' || (c == u'\'' && !(i > 0 && code.at(i - 1).isDigit()))) {
            qsizetype end = i + 1;
            while (end < size && code.at(end) != c && code.at(end) != u'\n')
                end += code.at(end) == u'\\' ? 2 : 1;
            blank(i, end + 1);
            i = end + 1;
        } else {
            ++i;
        }
    }
    return code;
}

// The lossy conversions that a source spells, one per line: "LINE: TEXT".
QStringList lossyCallsIn(const QString &source)
{
    static const QRegularExpression lossy(QStringLiteral(
        R"(\b(decodeName|encodeName|qEnvironmentVariable|QStandardPaths|fromLocal8Bit|toLocal8Bit|currentPath)"
        R"(|homePath|tempPath)\b|\bQDir\s*::\s*(current|home|temp)\b)"));
    QStringList found;
    const QStringList lines = codeOf(source).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        for (auto match = lossy.globalMatch(lines.at(i)); match.hasNext();)
            found << QStringLiteral("%1: %2").arg(i + 1).arg(match.next().captured(0));
    }
    return found;
}

// The lossy conversions among the symbols of a compiled object, as nm
// names them demangled.
QStringList lossySymbolsIn(const QString &nmOutput)
{
    static const QRegularExpression lossy(QStringLiteral(
        R"(QFile::(decodeName|encodeName)\(|\bqEnvironmentVariable\(|QDir::(currentPath|homePath|tempPath)\(|)"
        R"(QStandardPaths::)"));
    QStringList found;
    for (const QString &line : nmOutput.split(u'\n', Qt::SkipEmptyParts)) {
        if (lossy.match(line).hasMatch())
            found << line.trimmed();
    }
    return found;
}

bool isFilePath(const QString &file)
{
    return file.endsWith(QLatin1String("/src/files/FilePath.cpp")) || file.endsWith(QLatin1String("/src/files/FilePath.h"));
}

class LossyPaths : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        map = readLayerMap(QStringLiteral(TALLIVOR_LAYERS_FILE), &error);
        ASSERT_FALSE(map.layers.empty()) << error.toStdString();
    }

    LayerMap map;
};

} // namespace

// What the scan reads as code: a name in a comment or a literal is no call,
// and a call after one is still seen.
TEST(LossyPathScan, SeesCallsInCodeAloneWhereverTheyStand)
{
    const struct
    {
        const char *source;
        QStringList found;
    } cases[] = {
        {"auto a = QFile::decodeName(bytes);", {QStringLiteral("1: decodeName")}},
        {"x();\nconst auto b = QFile :: encodeName(path);", {QStringLiteral("2: encodeName")}},
        {"QDir::current().absoluteFilePath(f); QDir :: home();",
         {QStringLiteral("1: QDir::current"), QStringLiteral("1: QDir :: home")}},
        {"q(qEnvironmentVariable(\"HOME\"), QStandardPaths::writableLocation(l));",
         {QStringLiteral("1: qEnvironmentVariable"), QStringLiteral("1: QStandardPaths")}},
        {"s.toLocal8Bit(); QString::fromLocal8Bit(b); QDir::currentPath(); QDir::tempPath();",
         {QStringLiteral("1: toLocal8Bit"), QStringLiteral("1: fromLocal8Bit"), QStringLiteral("1: currentPath"),
          QStringLiteral("1: tempPath")}},
        // Not code.
        {"// QFile::decodeName(x)\n/* encodeName(\n qEnvironmentVariable */ f();", {}},
        {"puts(\"QStandardPaths \\\" decodeName\"); char c = '\"'; g(\"homePath\");", {}},
        {"auto r = R\"x(encodeName(\")x\"; QDir::homePath();", {QStringLiteral("1: homePath")}},
        // Other names that only begin or end alike.
        {"myDecodeName(); QDirCurrent(); qEnvironmentVariableIsSet(\"A\"); QDir::currentFolder;", {}},
        {"int n = 1'000; auto d = QFile::decodeName(b);", {QStringLiteral("1: decodeName")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(lossyCallsIn(QString::fromUtf8(c.source)), c.found);
    }
    const QString symbols = QStringLiteral(
        "                 U QString::fromUtf8(QByteArrayView)\n"
        "0000000000000000 W QFile::decodeName(QByteArray const&)\n"
        "                 U qEnvironmentVariable(char const*)\n"
        "                 U qEnvironmentVariableIsSet(char const*)\n"
        "                 U QDir::homePath()\n"
        "                 U QStandardPaths::writableLocation(QStandardPaths::StandardLocation)\n");
    EXPECT_EQ(lossySymbolsIn(symbols).size(), 4) << lossySymbolsIn(symbols).join(u'\n').toStdString();
}

TEST_F(LossyPaths, NoSourceOfTheProgramButFilePathSpellsALossyConversion)
{
    QDirIterator it(map.programFolder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int read = 0;
    while (it.hasNext()) {
        const QString file = it.next();
        if (isFilePath(file))
            continue;
        QFile source(file);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << map.shown(file).toStdString();
        ++read;
        const QStringList found = lossyCallsIn(QString::fromUtf8(source.readAll()));
        EXPECT_TRUE(found.isEmpty()) << map.shown(file).toStdString() << ":\n"
                                     << found.join(u'\n').toStdString()
                                     << "\nConvert paths with FilePath (fromNative, toNative, workingFolder, "
                                        "userFolder) alone.";
    }
    EXPECT_GT(read, 100);
}

TEST_F(LossyPaths, NoObjectOfTheProgramButFilePathsCallsALossyConversion)
{
    int scanned = 0;
    for (const Layer &layer : map.layers) {
        QStringList objects;
        for (const QString &object : layer.objects) {
            if (!(layer.name == u"tallivor_files" && object.endsWith(QLatin1String("/files/FilePath.cpp.o"))))
                objects << object;
        }
        if (objects.isEmpty())
            continue;
        // One run per layer, each line naming its object (-A).
        QProcess nm;
        nm.start(QStringLiteral(TALLIVOR_NM), QStringList{QStringLiteral("-C"), QStringLiteral("-A")} + objects);
        ASSERT_TRUE(nm.waitForFinished(120000)) << layer.name.toStdString();
        ASSERT_EQ(nm.exitCode(), 0) << layer.name.toStdString() << ": " << nm.readAllStandardError().toStdString();
        scanned += int(objects.size());
        const QStringList found = lossySymbolsIn(QString::fromUtf8(nm.readAllStandardOutput()));
        EXPECT_TRUE(found.isEmpty()) << layer.name.toStdString() << ":\n" << found.join(u'\n').toStdString();
    }
    EXPECT_GT(scanned, 100);
}
