// The program is built in layers (src/CMakeLists.txt), each seeing only its
// own folders and those of the layers below. The compiler refuses most
// includes that reach above, but not all: a path relative to the file that
// climbs with "..", a Qt module named by its folder under Qt's root (which
// every layer sees with Qt Core), a header that a folder of this layer's
// include roots holds for another layer. These tests read every include of
// the program and refuse those, from the layers as the build defines them
// (the list src/CMakeLists.txt writes at configuration).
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

#include <vector>

namespace {

struct Layer
{
    QString name;
    QStringList links;    // the libraries it links, Qt's and the layers below
    QStringList includes; // every folder its files may include from, in the compiler's order
    QSet<QString> files;  // the program's files it compiles, by canonical path
};

struct Include
{
    QString file; // canonical path of the file that includes
    int line = 0;
    bool quoted = false;
    QString path; // as written between the quotes or the angle brackets
};

QString programFolder()
{
    return QDir(QStringLiteral(TALLIVOR_SOURCE_DIR "/src")).canonicalPath();
}

std::vector<Layer> readLayers()
{
    std::vector<Layer> layers;
    QFile list(QStringLiteral(TALLIVOR_LAYERS_FILE));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "the list of layers cannot be read: " << TALLIVOR_LAYERS_FILE;
        return layers;
    }
    QString folder;
    QTextStream in(&list);
    while (!in.atEnd()) {
        QStringList fields = in.readLine().split(u'\t', Qt::SkipEmptyParts);
        if (fields.isEmpty())
            continue;
        const QString key = fields.takeFirst();
        if (key == QLatin1String("layer")) {
            layers.push_back({fields.value(0), {}, {}, {}});
        } else if (layers.empty()) {
            continue;
        } else if (key == QLatin1String("folder")) {
            folder = fields.value(0);
        } else if (key == QLatin1String("links")) {
            layers.back().links = fields;
        } else if (key == QLatin1String("includes")) {
            layers.back().includes = fields;
        } else if (key == QLatin1String("sources")) {
            for (const QString &source : std::as_const(fields)) {
                const QString path = QFileInfo(QDir(folder), source).canonicalFilePath();
                if (path.startsWith(programFolder() + u'/'))
                    layers.back().files.insert(path);
            }
        }
    }
    return layers;
}

// Every header and source file of the program, by canonical path.
QStringList programFiles()
{
    QStringList files;
    QDirIterator it(programFolder(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QFileInfo(it.next()).canonicalFilePath();
    files.sort();
    return files;
}

QList<Include> includesOf(const QString &file)
{
    static const QRegularExpression directive(QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"));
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
            includes.append({file, line, match.captured(1) == QLatin1String("\""), match.captured(2)});
    }
    return includes;
}

std::string where(const Include &include)
{
    const QString shown = include.quoted ? u'"' + include.path + u'"' : u'<' + include.path + u'>';
    return (QDir(QStringLiteral(TALLIVOR_SOURCE_DIR)).relativeFilePath(include.file) + u':'
            + QString::number(include.line) + QStringLiteral(" includes ") + shown)
        .toStdString();
}

// The file an include reaches, as the compiler looks for it: a quoted one
// beside the including file first, then each folder of the layer in order.
// Empty when it reaches none of them.
QString reached(const Include &include, const Layer &layer)
{
    QStringList folders = layer.includes;
    if (include.quoted)
        folders.prepend(QFileInfo(include.file).absolutePath());
    for (const QString &folder : std::as_const(folders)) {
        const QFileInfo found(QDir(folder), include.path);
        if (found.isFile())
            return found.canonicalFilePath();
    }
    return QString();
}

// The layers that a layer's files may reach: itself and, through what it
// links, every layer below it that it uses.
QSet<QString> reachableLayers(const Layer &layer, const std::vector<Layer> &layers)
{
    QHash<QString, const Layer *> byName;
    for (const Layer &each : layers)
        byName.insert(each.name, &each);
    QSet<QString> reachable{layer.name};
    QStringList pending{layer.name};
    while (!pending.isEmpty()) {
        const Layer *at = byName.value(pending.takeLast());
        for (const QString &link : at->links) {
            if (byName.contains(link) && !reachable.contains(link)) {
                reachable.insert(link);
                pending.append(link);
            }
        }
    }
    return reachable;
}

class Layers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        layers = readLayers();
        ASSERT_FALSE(layers.empty());
        for (const Layer &layer : layers) {
            for (const QString &file : layer.files)
                layerOf.insert(file, &layer);
        }
    }

    std::vector<Layer> layers;
    QHash<QString, const Layer *> layerOf;
};

} // namespace

// A file that no layer compiles escapes every check below, and a header
// would be reachable from any layer that sees its folder.
TEST_F(Layers, EveryFileOfTheProgramBelongsToOneLayer)
{
    QHash<QString, QStringList> owners;
    for (const Layer &layer : layers) {
        for (const QString &file : layer.files)
            owners[file] << layer.name;
    }
    for (const QString &file : programFiles()) {
        EXPECT_EQ(owners.value(file).size(), 1)
            << file.toStdString() << " is compiled by: " << owners.value(file).join(", ").toStdString();
    }
}

// A folder is seen through one include root, by every layer above the one
// that owns it: a header that another layer compiles there would be seen
// from layers that do not use it. A subsystem keeps its windows in a
// folder of their own ("automatic-windows/" beside "automatic/").
TEST_F(Layers, EachFolderBelongsToOneLayer)
{
    QHash<QString, QSet<QString>> layersOfFolder;
    for (const Layer &layer : layers) {
        for (const QString &file : layer.files)
            layersOfFolder[QFileInfo(file).absolutePath()].insert(layer.name);
    }
    for (auto folder = layersOfFolder.cbegin(); folder != layersOfFolder.cend(); ++folder) {
        QStringList names(folder.value().cbegin(), folder.value().cend());
        names.sort();
        const QString shown = QDir(QStringLiteral(TALLIVOR_SOURCE_DIR)).relativeFilePath(folder.key());
        EXPECT_EQ(names.size(), 1) << shown.toStdString() << " holds files of " << names.join(", ").toStdString();
    }
}

// A path that climbs reaches a folder whatever the include roots say.
TEST_F(Layers, NoIncludeClimbsOutOfAFolder)
{
    for (const QString &file : programFiles()) {
        for (const Include &include : includesOf(file)) {
            EXPECT_FALSE(include.path.split(u'/').contains(QStringLiteral("..")))
                << where(include) << ": a path that climbs reaches past the layers";
        }
    }
}

// Qt's root include folder comes with Qt Core, so <QtWidgets/QWidget>
// builds in a layer that does not link Qt Widgets, where <QWidget> does not.
TEST_F(Layers, AQtModuleIsIncludedOnlyWhereItsLayerLinksIt)
{
    static const QRegularExpression modulePath(QStringLiteral(R"(^(Qt[A-Za-z0-9]+)/)"));
    for (const Layer &layer : layers) {
        QSet<QString> modules;
        for (const QString &folder : layer.includes) {
            const QString name = QFileInfo(folder).fileName();
            if (name.startsWith(QLatin1String("Qt")))
                modules.insert(name);
        }
        ASSERT_TRUE(modules.contains(QStringLiteral("QtCore"))) << layer.name.toStdString();
        for (const QString &file : layer.files) {
            for (const Include &include : includesOf(file)) {
                const QRegularExpressionMatch match = modulePath.match(include.path);
                if (match.hasMatch()) {
                    EXPECT_TRUE(modules.contains(match.captured(1)))
                        << where(include) << ": " << layer.name.toStdString() << " does not link "
                        << match.captured(1).toStdString();
                }
            }
        }
    }
}

// The include roots give a layer the folders of the layers below, and a
// folder held by two layers gives it the other's headers too.
TEST_F(Layers, AnIncludeOfTheProgramReachesOnlyItsLayerAndTheLayersItUses)
{
    for (const Layer &layer : layers) {
        const QSet<QString> reachable = reachableLayers(layer, layers);
        for (const QString &file : layer.files) {
            for (const Include &include : includesOf(file)) {
                const QString target = reached(include, layer);
                if (target.isEmpty()) {
                    EXPECT_FALSE(include.quoted) << where(include) << ": reaches no file";
                    continue;
                }
                if (!target.startsWith(programFolder() + u'/'))
                    continue; // a header of Qt or of the system
                const Layer *owner = layerOf.value(target);
                if (!owner) {
                    ADD_FAILURE() << where(include) << ": a file of no layer";
                    continue;
                }
                EXPECT_TRUE(reachable.contains(owner->name))
                    << where(include) << ": a file of " << owner->name.toStdString() << ", which "
                    << layer.name.toStdString() << " does not use";
            }
        }
    }
}
