#include "app/LaunchArguments.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace {

// The toolkit's options followed by a value: the application object's, and
// those that its X11 platform takes.
constexpr const char *kWithValue[] = {
    "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry", "-qwindowtitle",
    "-qwindowicon", "-session", "-style", "-stylesheet", "-qmljsdebugger",
    "-display", "-name", "-visual", "-geometry", "-title", "-icon",
};
// Its options that stand alone.
constexpr const char *kAlone[] = {
    "-reverse", "-widgetcount", "-testability", "-nograb", "-dograb", "-sync",
};
// Its options that carry their value after "=".
constexpr const char *kJoined[] = {"-style=", "-stylesheet=", "-qmljsdebugger="};

bool among(const QByteArray &option, const char *const *begin, const char *const *end)
{
    return std::any_of(begin, end, [&](const char *known) { return option == known; });
}

} // namespace

namespace LaunchArguments {

QStringList documents(int argc, const char *const *argv)
{
    QStringList documents;
    for (int i = 1; i < argc; ++i) {
        QByteArray option(argv[i]);
        // The toolkit reads "--style" as "-style".
        if (option.startsWith("--") && option.size() > 2)
            option.remove(0, 1);
        if (among(option, std::begin(kWithValue), std::end(kWithValue)) && i + 1 < argc) {
            ++i;
            continue;
        }
        if (among(option, std::begin(kAlone), std::end(kAlone))
            || std::any_of(std::begin(kJoined), std::end(kJoined),
                           [&](const char *prefix) { return option.startsWith(prefix); }))
            continue;
        // Decoded as the toolkit decodes its arguments.
        documents << QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath();
    }
    return documents;
}

} // namespace LaunchArguments
