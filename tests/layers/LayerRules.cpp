/*
 * Holds the recorded reads of each compile to the map of the layers, and lists files that their
 * own layer did not read. layerFaults goes over the objects twice: first to learn which layer
 * compiles each source, then to judge each compile with that table, all faults going to one list.
 * Reads are looked up by the object's cleaned path, so their keys must have that form.
 */
#include "LayerRules.h"

#include "LayerMap.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

QString canonical(const QString &path)
{
    // Empty for a file that does not exist, with no fallback to the path as written: judgeCompile
    // tells a file that is gone by this.
    return QFileInfo(path).canonicalFilePath();
}

// The Qt module whose folder under Qt's root holds file, empty for none.
QString qtModuleOf(const LayerMap &map, const QString &file)
{
    if (!isWithin(file, map.qtHeaders) || file == map.qtHeaders)
        return {};
    // The 1 skips the slash after the root: with "/q" as root, "/q/QtCore/qstring.h" becomes
    // "QtCore/qstring.h" and gives "QtCore". A file directly in the root has no slash left and
    // gives no module.
    const QString inRoot = file.mid(map.qtHeaders.size() + 1);
    const qsizetype slash = inRoot.indexOf(u'/');
    return slash < 0 ? QString() : inRoot.left(slash);
}

// Appends the faults of one compile. The tests on each file run from the narrowest to the widest,
// and the first that applies decides; a file that none applies to, such as a system header, is
// allowed.
void judgeCompile(const LayerMap &map, const Layer &layer, const QString &object, const CompilerReads &read,
                  const QHash<QString, QString> &layerOfSource, QList<LayerFault> &faults)
{
    using Kind = LayerFault::Kind;
    const QString compiled = read.source.isEmpty() ? map.shown(object) : map.shown(read.source);
    // An object absent from the reads arrives here as an empty value, so it is reported as not
    // known instead of passing for a compile without faults.
    if (!read.error.isEmpty() || read.files.isEmpty()) {
        const QString why = read.error.isEmpty() ? QStringLiteral("no file read is recorded") : read.error;
        faults.append({Kind::NotKnown, layer.name, compiled, why, {}});
        return;
    }
    const QSet<QString> reachable = map.reachableFrom(layer);
    const QString source = canonical(read.source);
    QSet<QString> modulesNamed;
    for (const QString &path : read.files) {
        const QString file = canonical(path);
        if (file.isEmpty()) {
            faults.append({Kind::Gone, layer.name, compiled, path, {}});
            continue;
        }
        // Must come before the table of sources, which holds this compile's own source as well.
        if (file == source)
            continue;
        // Asked before ownership, since a source of the same layer or of one it uses would pass
        // that test.
        if (const auto compiledIn = layerOfSource.constFind(file); compiledIn != layerOfSource.cend()) {
            faults.append({Kind::SourceOfAnother, layer.name, compiled, map.shown(file), compiledIn.value()});
            continue;
        }
        if (const Layer *owner = map.ownerOf(file)) {
            if (!reachable.contains(owner->name))
                faults.append({Kind::LayerNotUsed, layer.name, compiled, map.shown(file), owner->name});
        } else if (isWithin(file, map.testsFolder)) {
            // Asked before the source folder: tests that lie inside it would otherwise be reported
            // as files of no layer.
            faults.append({Kind::OfTheTests, layer.name, compiled, map.shown(file), {}});
        } else if (isWithin(file, map.sourceFolder) || isWithin(file, map.buildFolder)) {
            faults.append({Kind::OfNoLayer, layer.name, compiled, map.shown(file), {}});
        } else if (const QString module = qtModuleOf(map, file);
                   !module.isEmpty() && !layer.qtModules.contains(module) && !modulesNamed.contains(module)) {
            // Remembered for this compile only: a second header of the same module adds no fault
            // here, but another compile reports the module again.
            modulesNamed.insert(module);
            // The subject is the module and the owner is the header, the reverse of the faults
            // above; text() puts them back in reading order.
            faults.append({Kind::QtModule, layer.name, compiled, module, map.shown(file)});
        }
    }
}

} // namespace

QString LayerFault::text() const
{
    switch (kind) {
    case Kind::NotKnown:
        // The arguments go in with one call, so a "%1" inside a path is not taken for a place to
        // fill, as it could be with chained calls.
        return QStringLiteral("%1: what the compile of %2 read is not known: %3").arg(layer, object, subject);
    case Kind::Gone:
        return QStringLiteral("%1: %2 read %3, which is gone: build again").arg(layer, object, subject);
    case Kind::LayerNotUsed:
        return QStringLiteral("%1: %2 read %3, a file of %4, which %1 does not use").arg(layer, object, subject, owner);
    case Kind::OfNoLayer:
        return QStringLiteral("%1: %2 read %3, a file of the project that no layer owns").arg(layer, object, subject);
    case Kind::OfTheTests:
        return QStringLiteral("%1: %2 read %3, a file of the tests").arg(layer, object, subject);
    case Kind::SourceOfAnother:
        return QStringLiteral("%1: %2 read %3, which a compile of %4 is made from: what it defines would be "
                              "defined twice")
            .arg(layer, object, subject, owner);
    case Kind::QtModule:
        return QStringLiteral("%1: %2 read %3 of %4, a Qt module that %1 does not link")
            .arg(layer, object, owner, subject);
    }
    return {};
}

QList<LayerFault> layerFaults(const LayerMap &map, const QHash<QString, CompilerReads> &reads)
{
    // Every compile of the layers is in reads, whether what it read is known
    // or not: the compile commands name its source.
    QHash<QString, QString> layerOfSource;
    // The table must be complete before any compile is judged, because a compile of the first
    // layer may have read a source of the last.
    for (const Layer &layer : map.layers) {
        for (const QString &object : layer.objects) {
            const QString source = canonical(reads.value(QDir::cleanPath(object)).source);
            if (!source.isEmpty())
                layerOfSource.insert(source, layer.name);
        }
    }
    QList<LayerFault> faults;
    for (const Layer &layer : map.layers) {
        for (const QString &object : layer.objects)
            judgeCompile(map, layer, object, reads.value(QDir::cleanPath(object)), layerOfSource, faults);
    }
    return faults;
}

QStringList filesNotReadInTheirLayer(const LayerMap &map, const QHash<QString, CompilerReads> &reads)
{
    static const QStringList compiled{QStringLiteral("h"), QStringLiteral("hpp"), QStringLiteral("cpp"),
                                      QStringLiteral("cc"), QStringLiteral("cxx"), QStringLiteral("c")};
    QStringList notRead;
    for (const Layer &layer : map.layers) {
        // Starts empty for each layer: a header of one layer read only by compiles of another is
        // still listed.
        QSet<QString> read;
        for (const QString &object : layer.objects) {
            const CompilerReads compile = reads.value(QDir::cleanPath(object));
            // The source counts as compiled even when the record of files read is empty.
            read.insert(canonical(compile.source));
            for (const QString &file : compile.files)
                read.insert(canonical(file));
        }
        for (const QString &file : layer.files) {
            // Files outside the program's folder, and those with other suffixes such as "ui", are
            // not expected among the reads.
            if (isWithin(file, map.programFolder) && compiled.contains(QFileInfo(file).suffix())
                && !read.contains(file))
                notRead << layer.name + QStringLiteral(": ") + map.shown(file);
        }
    }
    // QSet has no fixed order; sorting makes the list the same from run to run.
    notRead.sort();
    return notRead;
}
