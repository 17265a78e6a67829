#pragma once

#include <QString>
#include <QStringList>

// What a launch names on its command line, read before the application
// object is built: a launch that hands its documents over ends without
// building the toolkit at all, so the toolkit's own reading of the command
// line is not there to ask.
namespace LaunchArguments {

// The documents named, each as an absolute path from the folder the launch
// was started in (the program that takes them may run elsewhere). They are
// the arguments that Qt 6.4's application object leaves of the command
// line: its options go, with their value where they have one (-style
// fusion, --platform xcb, -style=fusion, the obsolete -qdevel), on every
// platform alike, so that a launch names the same documents whichever
// program takes them. Last on the line, an option that wants a value goes
// or stays as the toolkit has it: -platform goes alone, -style stays and is
// a document. Anything else is a document, also what starts with "-" or
// ":". A name's bytes that are no UTF-8, and those of the folder, are kept
// apart (FilePath::fromNative), so that the program tells such a name
// from every other and refuses it.
QStringList documents(int argc, const char *const *argv);

// The name as an absolute path from that folder: joined to it, and
// nothing taken out, since a ".." after a link leads where the kernel says
// (the program that opens it asks the kernel). A name that starts with ":"
// is a file like any other. Without a folder (empty: the launch's folder
// was removed) a relative name stays as it is.
QString absolutePath(const QString &name, const QString &folder);

} // namespace LaunchArguments
