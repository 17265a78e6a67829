#include "launch/LaunchArguments.h"

#include "files/FilePath.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

// How an option of the toolkit takes what follows it.
enum class Takes {
    Nothing,
    // The next argument, whatever it is; last, the option goes alone.
    NextAlways,
    // The next argument, whatever it is; last, the option stays, as an
    // argument of the program.
    NextIfAny,
    // Its value after "=" (the name here holds the "=").
    Joined,
};

struct Option
{
    const char *name;
    Takes takes;
};

// Qt 6.4's options (6.4.2, as Debian 12 ships it), in the passes the
// toolkit makes over the command line, in that order; each pass sees only
// what the passes before left. A value taken by one option is never read
// as an option by a later pass. The X11 platform's options are read on
// every platform alike, so that a launch names the same documents whatever
// platform the program that takes them runs on.
//
// The platform: -geometry, -title and -icon are the X11 names of the
// three -qwindow options.
constexpr Option kPlatform[] = {
    {"-platformpluginpath", Takes::NextAlways}, {"-platform", Takes::NextAlways},
    {"-platformtheme", Takes::NextAlways},      {"-qwindowgeometry", Takes::NextAlways},
    {"-geometry", Takes::NextAlways},           {"-qwindowtitle", Takes::NextAlways},
    {"-title", Takes::NextAlways},              {"-qwindowicon", Takes::NextAlways},
    {"-icon", Takes::NextAlways},
};
// The X11 platform, once loaded.
constexpr Option kX11[] = {
    {"-display", Takes::NextIfAny}, {"-name", Takes::NextIfAny}, {"-visual", Takes::NextIfAny},
    {"-nograb", Takes::Nothing},    {"-dograb", Takes::Nothing},
};
// The core application.
constexpr Option kCore[] = {
    {"-qmljsdebugger=", Takes::Joined},
    {"-qmljsdebugger", Takes::NextIfAny},
};
// The graphical application.
constexpr Option kGui[] = {
    {"-plugin", Takes::NextAlways},  {"-reverse", Takes::Nothing}, {"-testability", Takes::Nothing},
    {"-style=", Takes::Joined},      {"-style", Takes::NextIfAny}, {"-session", Takes::NextIfAny},
};
// The widgets' application; -qdevel and -qdebug are obsolete, and taken.
constexpr Option kWidgets[] = {
    {"-qdevel", Takes::Nothing},         {"-qdebug", Takes::Nothing},         {"-stylesheet=", Takes::Joined},
    {"-stylesheet", Takes::NextIfAny},   {"-widgetcount", Takes::Nothing},
};

struct Pass
{
    const Option *begin;
    const Option *end;
};
const Pass kPasses[] = {
    {std::begin(kPlatform), std::end(kPlatform)}, {std::begin(kX11), std::end(kX11)},
    {std::begin(kCore), std::end(kCore)},         {std::begin(kGui), std::end(kGui)},
    {std::begin(kWidgets), std::end(kWidgets)},
};

const Option *optionOf(const char *argument, const Pass &pass)
{
    // Only what starts with "-" can be an option; "--style" is read as
    // "-style".
    if (argument[0] != '-')
        return nullptr;
    const char *name = argument[1] == '-' ? argument + 1 : argument;
    for (const Option *option = pass.begin; option != pass.end; ++option) {
        if (option->takes == Takes::Joined ? std::strncmp(name, option->name, std::strlen(option->name)) == 0
                                           : std::strcmp(name, option->name) == 0)
            return option;
    }
    return nullptr;
}

// What one pass leaves of the arguments.
std::vector<const char *> afterPass(const std::vector<const char *> &arguments, const Pass &pass)
{
    std::vector<const char *> left;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const Option *option = optionOf(arguments[i], pass);
        if (!option) {
            left.push_back(arguments[i]);
            continue;
        }
        const bool last = i + 1 == arguments.size();
        switch (option->takes) {
        case Takes::Nothing:
        case Takes::Joined:
            break;
        case Takes::NextAlways:
            ++i;
            break;
        case Takes::NextIfAny:
            if (last)
                left.push_back(arguments[i]);
            else
                ++i;
            break;
        }
    }
    return left;
}

} // namespace

namespace LaunchArguments {

QStringList documents(int argc, const char *const *argv)
{
    std::vector<const char *> arguments;
    for (int i = 1; i < argc; ++i) {
        if (argv[i])
            arguments.push_back(argv[i]);
    }
    for (const Pass &pass : kPasses)
        arguments = afterPass(arguments, pass);
    QStringList documents;
    // The bytes of a name or of the folder that are no UTF-8 are kept
    // apart, never read as U+FFFD: the program refuses such a name rather
    // than open the file the replaced name leads to.
    const QString folder = FilePath::workingFolder();
    for (const char *argument : arguments)
        documents << absolutePath(FilePath::fromNative(argument), folder);
    return documents;
}

QString absolutePath(const QString &name, const QString &folder)
{
    if (name.isEmpty())
        return name;
    // Made absolute before the toolkit sees it: to the toolkit, a name
    // beginning with ":" is one of the program's own resources. Without a
    // folder (the launch's folder was removed) the name stays as it is,
    // and no folder of another program's gives it a meaning.
    if (name.startsWith(u'/') || !folder.startsWith(u'/'))
        return name;
    return FilePath::joined(folder, name);
}

} // namespace LaunchArguments
