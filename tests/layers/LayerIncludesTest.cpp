// The program is built in layers (src/CMakeLists.txt), each seeing only its
// own folders and those of the layers below, through include roots of its
// own. The compiler refuses most includes that reach above, but not all: a
// path relative to the file that climbs with "..", a Qt module named by its
// folder under Qt's root (which every layer sees with Qt Core), a macro that
// names either, a header of another layer in a folder that this one sees.
// These tests hold what each compile of the program really read (the files
// its compiler wrote down) to the layers as the build makes them (the map
// tests/layers/LayerMap.cmake writes), and each header is compiled alone in
// its own layer so that it is judged by that layer's rules.
#include "CompilerReads.h"
#include "LayerMap.h"
#include "LayerRules.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace {

struct Include
{
    QString file; // canonical path of the file that includes
    int line = 0;
    QString path; // as written between the quotes or the angle brackets
};

// Every header and source file of the program, by canonical path.
QStringList programFiles(const LayerMap &map)
{
    QStringList files;
    QDirIterator it(map.programFolder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QFileInfo(it.next()).canonicalFilePath();
    files.sort();
    return files;
}

QList<Include> includesOf(const QString &file)
{
    static const QRegularExpression directive(QStringLiteral(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])"));
    QList<Include> includes;
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "cannot read " << file.toStdString();
        return includes;
    }
    QTextStream in(&source);
    for (int line = 1; !in.atEnd(); ++line) {
        const QRegularExpressionMatch match = directive.match(in.readLine());
        if (match.hasMatch())
            includes.append({file, line, match.captured(1)});
    }
    return includes;
}

class Layers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        map = readLayerMap(QStringLiteral(TALLIVOR_LAYERS_FILE), &error);
        ASSERT_FALSE(map.layers.empty()) << error.toStdString();
    }

    std::string shown(const QString &path) const { return map.shown(path).toStdString(); }

    LayerMap map;
};

} // namespace

// A file that no layer compiles is judged by no layer's rules, and a
// header would be reachable from any layer that sees its folder.
TEST_F(Layers, EveryFileOfTheProgramBelongsToOneLayer)
{
    QHash<QString, QStringList> owners;
    for (const Layer &layer : map.layers) {
        for (const QString &file : layer.files)
            owners[file] << layer.name;
    }
    const QStringList files = programFiles(map);
    ASSERT_FALSE(files.isEmpty()) << shown(map.programFolder);
    for (const QString &file : files) {
        EXPECT_EQ(owners.value(file).size(), 1)
            << shown(file) << " is compiled by: " << owners.value(file).join(", ").toStdString();
    }
}

// A folder is seen through one include root, by every layer above the one
// that owns it: a header that another layer compiles there would be seen
// from layers that do not use it. A subsystem keeps its windows in a
// folder of their own ("automatic-windows/" beside "automatic/").
TEST_F(Layers, EachFolderBelongsToOneLayer)
{
    QHash<QString, QSet<QString>> layersOfFolder;
    for (const Layer &layer : map.layers) {
        for (const QString &file : layer.files) {
            if (isWithin(file, map.programFolder))
                layersOfFolder[QFileInfo(file).absolutePath()].insert(layer.name);
        }
    }
    for (auto folder = layersOfFolder.cbegin(); folder != layersOfFolder.cend(); ++folder) {
        QStringList names(folder.value().cbegin(), folder.value().cend());
        names.sort();
        EXPECT_EQ(names.size(), 1) << shown(folder.key()) << " holds files of " << names.join(", ").toStdString();
    }
}

// A path that climbs reaches a folder whatever the include roots say. What
// it reaches in a layer above is caught below in what the compiler read; a
// climb to the layer's own folders or those below is caught here only: the
// include roots stay the one way a folder is reached.
TEST_F(Layers, NoIncludeClimbsOutOfAFolder)
{
    for (const QString &file : programFiles(map)) {
        for (const Include &include : includesOf(file)) {
            EXPECT_FALSE(include.path.split(u'/').contains(QStringLiteral("..")))
                << shown(include.file) << ':' << include.line << " includes " << include.path.toStdString()
                << ": a path that climbs reaches past the layers";
        }
    }
}

// The compiler wrote down every file each object of every layer read: one
// of a layer the object's layer does not use, a Qt module it does not link,
// a file of the tests, the source another compile is made from, is refused
// however it was reached (a macro, a generated header, a header included
// by another).
TEST_F(Layers, EachCompileReadsOnlyItsLayerTheLayersItUsesAndTheQtModulesTheyLink)
{
    for (const Layer &layer : map.layers) {
        EXPECT_FALSE(layer.objects.isEmpty()) << layer.name.toStdString() << " has no object";
        // Qt's root is right only if every layer sees Qt Core in it.
        EXPECT_TRUE(layer.qtModules.contains(QStringLiteral("QtCore")))
            << layer.name.toStdString() << " sees no Qt Core under " << map.qtHeaders.toStdString();
    }
    for (const LayerFault &fault : layerFaults(map, readCompilerReads(map)))
        ADD_FAILURE() << fault.text().toStdString();
}

// A header read only by the compiles of layers above its own would be
// judged by their rules: each is compiled alone in its own layer (its
// header check), and each source is compiled there.
TEST_F(Layers, EveryHeaderAndSourceIsCompiledInItsOwnLayer)
{
    const QStringList notRead = filesNotReadInTheirLayer(map, readCompilerReads(map));
    EXPECT_TRUE(notRead.isEmpty()) << "not compiled in their own layer:\n" << notRead.join(u'\n').toStdString();
}
