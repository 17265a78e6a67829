#pragma once

#include "CompilerReads.h"

#include <QHash>
#include <QList>
#include <QString>

struct LayerMap;

// A file that a compile of a layer read and may not have, or a compile
// whose reads are not known.
struct LayerFault
{
    enum class Kind {
        NotKnown,    // what the compile read is not known (subject: why)
        Gone,        // a file it read is gone: the build is older than the files
        LayerNotUsed, // a file of a layer it does not use (owner: that layer)
        OfNoLayer,   // a file of the source or build folder that no layer owns
        OfTheTests,  // a file of the tests
        QtModule,    // a header of a Qt module it does not link (subject: the module)
        SourceOfAnother, // the source another compile is made from (owner: that compile's layer)
    };
    Kind kind;
    QString layer;   // the layer whose compile read it
    QString object;  // the file compiled, as shown (or the object when the build has no compile of it)
    QString subject; // the file read, as shown, or the module, or why the reads are not known
    QString owner;

    // One line for a person: who read what, and which rule it breaks.
    QString text() const;
};

// The faults of every compile of every layer, in the map's order of layers
// and objects. A compile may read: its own source; a file of its layer or
// of a layer it uses (one it compiles, or one in a folder of the build that
// it makes: moc and ui headers); a Qt header of a module it sees; any file
// outside the source, build and Qt folders (the compiler's and the
// system's). The source of another compile of the layers it may never read,
// in any layer: what that source defines would be defined in both objects
// (what a compile reads that no compile is made from, such as moc's files
// that one compile gathers, is its own). A Qt module is named once per
// compile, at the first header read.
QList<LayerFault> layerFaults(const LayerMap &map, const QHash<QString, CompilerReads> &reads);

// The headers and sources of the program in each layer that no compile of that very layer read: a header
// judged only in the compiles of the layers above it (or never) is not
// judged by its own layer's rules.
QStringList filesNotReadInTheirLayer(const LayerMap &map, const QHash<QString, CompilerReads> &reads);
