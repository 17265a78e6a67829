#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

// One layer of the program as the build makes it (tests/layers/LayerMap.cmake).
struct Layer
{
    QString name;
    QStringList links;            // the libraries it links: Qt's and the layers it uses
    QStringList includes;         // every folder its files may include from
    QSet<QString> files;          // the files it compiles, by canonical path
    QStringList generatedFolders; // canonical folders of the build whose files it makes
    QStringList objects;          // its objects, its header checks' included
    QSet<QString> qtModules;      // the Qt modules it sees ("QtCore"), from its include folders
};

// The program's layers and the facts of the build they are judged by.
struct LayerMap
{
    QString sourceFolder;  // canonical, as every folder below
    QString buildFolder;
    QString programFolder; // the program's files
    QString testsFolder;   // the tests' files
    QString qtHeaders;     // Qt's root of headers, one folder per module below it
    QString generator;     // the build's generator, and the program that runs it
    QString makeProgram;
    std::vector<Layer> layers;

    // The layer whose file (canonical path) this is: one it compiles, or
    // one in a folder of the build that it makes. Null for any other.
    const Layer *ownerOf(const QString &file) const;
    // The names of the layers that a layer may read: itself and, through
    // what it links, every layer below it that it uses.
    QSet<QString> reachableFrom(const Layer &layer) const;
    const Layer *layerNamed(const QString &name) const;
    // A path as a person reads it: from the build or the source folder
    // when it is in one of them, whole otherwise.
    QString shown(const QString &path) const;
};

// Reads the map at path; sets error and returns an empty map when it cannot
// be read or names no layer. A path that does not exist stays as written.
LayerMap readLayerMap(const QString &path, QString *error);

// Whether path (canonical) is folder (canonical) or inside it.
bool isWithin(const QString &path, const QString &folder);
