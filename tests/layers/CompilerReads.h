#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

struct LayerMap;

// What the compiler read to make one object: the files it opened, as it
// wrote them down while compiling, with the folder it was compiling in.
struct CompilerReads
{
    QString source;    // the file compiled, empty when the build has no compile of the object
    QString folder;    // where the compiler ran, the base of the relative paths it wrote
    QStringList files; // every file read, absolute (relative ones taken from the compile's folder)
    QString error;     // why the files read are not known: nothing of them is then trusted
};

// The files read for each object of every layer of the map, by object,
// from the build's own records: its compile commands (what compiled each
// object, and in which folder), then, with Makefiles, the dependency file
// that each target's DependInfo.cmake names, and with Ninja, its log of
// dependencies (ninja -t deps). An object whose record is missing, stale or
// of another generator gets an error, never an empty list.
QHash<QString, CompilerReads> readCompilerReads(const LayerMap &map);

// The files that a dependency file in the compilers' make syntax
// ("object: file file \" …) lists, in order, targets left out; relative
// paths are taken from folder. Escaped blanks and "$$" are undone.
QStringList dependencyFileEntries(const QByteArray &text, const QString &folder);
