#pragma once

#include <QStringList>

// What a launch names on its command line, read before the application
// object is built: a launch that hands its documents over ends without
// building the toolkit at all, so the toolkit's own reading of the command
// line is not there to ask.
namespace LaunchArguments {

// The documents named, each as an absolute path from the folder the launch
// was started in (the program that takes them may run elsewhere). The
// toolkit's own options are left out, as the application object takes them
// out of the command line: with their value where they have one (-style
// fusion, --platform xcb, -style=fusion), on every platform alike, so that a
// launch names the same documents whichever program takes them. Anything
// else is a document, also what starts with "-"; an option that wants a
// value and is last is one too.
QStringList documents(int argc, const char *const *argv);

} // namespace LaunchArguments
