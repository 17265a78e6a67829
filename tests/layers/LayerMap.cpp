/*
 * Parses the tab-separated map of the layers and answers who owns a file, which layers one may
 * read and how a path is shown. The folders and files that ownership is judged by are resolved
 * once, while reading; the lookups then compare plain strings, so callers must pass canonical
 * paths. The order of lines matters: a layer's facts go to the last layer named above them.
 */
#include "LayerMap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

// Symbolic links resolved: the include roots are links to the program's
// folders, and a compiler names a file by the path it opened it by.
QString canonical(const QString &path)
{
    // canonicalFilePath() is empty for a path that does not exist; the cleaned path keeps such an
    // entry in the map, so it can still be named.
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? QDir::cleanPath(path) : resolved;
}

} // namespace

bool isWithin(const QString &path, const QString &folder)
{
    // An empty folder would make the prefix "/" below, and every absolute path would count as
    // inside it.
    if (folder.isEmpty())
        return false;
    // The slash ends the folder's name: "/p/src" holds "/p/src/a.h" but not "/p/src-old/a.h".
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

const Layer *LayerMap::ownerOf(const QString &file) const
{
    // The first match in the map's order wins. The pointer leads into layers and is valid only
    // while that vector is unchanged.
    for (const Layer &layer : layers) {
        if (layer.files.contains(file))
            return &layer;
        for (const QString &folder : layer.generatedFolders) {
            if (isWithin(file, folder))
                return &layer;
        }
    }
    return nullptr;
}

const Layer *LayerMap::layerNamed(const QString &name) const
{
    for (const Layer &layer : layers) {
        if (layer.name == name)
            return &layer;
    }
    return nullptr;
}

QSet<QString> LayerMap::reachableFrom(const Layer &layer) const
{
    // The set also marks what was visited, so layers that link each other do not loop. If A links
    // B and B links C, A yields A, B and C.
    QSet<QString> reachable{layer.name};
    QStringList pending{layer.name};
    while (!pending.isEmpty()) {
        const Layer *at = layerNamed(pending.takeLast());
        if (!at)
            continue;
        for (const QString &link : at->links) {
            // Links name Qt's libraries too; only names of layers are followed.
            if (layerNamed(link) && !reachable.contains(link)) {
                reachable.insert(link);
                pending.append(link);
            }
        }
    }
    return reachable;
}

QString LayerMap::shown(const QString &path) const
{
    // The build folder may lie in the source folder: it is looked at first.
    if (isWithin(path, buildFolder))
        return QStringLiteral("(build) ") + QDir(buildFolder).relativeFilePath(path);
    if (isWithin(path, sourceFolder))
        return QDir(sourceFolder).relativeFilePath(path);
    return path;
}

LayerMap readLayerMap(const QString &path, QString *error)
{
    LayerMap map;
    QFile list(path);
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("the map of the layers cannot be read: %1: %2").arg(path, list.errorString());
        return {};
    }
    QString folder;
    QTextStream in(&list);
    while (!in.atEnd()) {
        // Empty fields are dropped, so a key with nothing after it gives an empty list, and first
        // is then an empty string.
        QStringList fields = in.readLine().split(u'\t', Qt::SkipEmptyParts);
        if (fields.isEmpty())
            continue;
        const QString key = fields.takeFirst();
        const QString first = fields.value(0);
        if (key == QLatin1String("source")) {
            map.sourceFolder = canonical(first);
        } else if (key == QLatin1String("build")) {
            map.buildFolder = canonical(first);
        } else if (key == QLatin1String("program")) {
            map.programFolder = canonical(first);
        } else if (key == QLatin1String("tests")) {
            map.testsFolder = canonical(first);
        } else if (key == QLatin1String("qt")) {
            map.qtHeaders = canonical(first);
        } else if (key == QLatin1String("generator")) {
            map.generator = fields.join(u' ');
        } else if (key == QLatin1String("make")) {
            map.makeProgram = first;
        } else if (key == QLatin1String("layer")) {
            map.layers.push_back({});
            map.layers.back().name = first;
        } else if (map.layers.empty()) {
            // A layer's fact before any layer has no owner, and back() on an empty vector is
            // undefined.
            continue;
        } else if (key == QLatin1String("folder")) {
            // Stays in force until the next such line, so it must come before the sources that are
            // relative to it.
            folder = first;
        } else if (key == QLatin1String("links")) {
            map.layers.back().links = fields;
        } else if (key == QLatin1String("includes")) {
            Layer &layer = map.layers.back();
            layer.includes = fields;
            for (const QString &include : std::as_const(fields)) {
                const QFileInfo module(canonical(include));
                // Needs the "qt" line read earlier. With "/q" as Qt's root, "/q/QtCore" adds
                // "QtCore", while "/q" itself adds nothing because its parent is another folder.
                if (module.absolutePath() == map.qtHeaders)
                    layer.qtModules.insert(module.fileName());
            }
        } else if (key == QLatin1String("sources")) {
            for (const QString &source : std::as_const(fields))
                map.layers.back().files.insert(canonical(QDir(folder).absoluteFilePath(source)));
        } else if (key == QLatin1String("generated")) {
            for (const QString &generated : std::as_const(fields))
                map.layers.back().generatedFolders << canonical(generated);
        } else if (key == QLatin1String("objects")) {
            map.layers.back().objects = fields;
        }
    }
    if (map.layers.empty()) {
        *error = QStringLiteral("the map of the layers names no layer: ") + path;
        return {};
    }
    return map;
}
