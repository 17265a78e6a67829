#include "sounds-multimedia/MediaBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>

namespace MediaBackend {

bool isLoadable(const QStringList &pluginFolders)
{
    const QString chosen = QString::fromLatin1(kChosen);
    for (const QString &folder : pluginFolders) {
        const QDir multimedia(folder + QStringLiteral("/multimedia"));
        for (const QString &file : multimedia.entryList(QDir::Files)) {
            QPluginLoader plugin(multimedia.filePath(file));
            // Qt picks a backend by the keys in its plugin's metadata, which
            // are read without loading the library.
            const QJsonArray keys = plugin.metaData().value(QStringLiteral("MetaData")).toObject()
                                        .value(QStringLiteral("Keys")).toArray();
            if (!keys.contains(chosen))
                continue;
            // Loading proves that the libraries it needs are there. It stays
            // loaded: Qt Multimedia uses this same library.
            if (plugin.load())
                return true;
        }
    }
    return false;
}

bool ready()
{
    static const bool usable = [] {
        if (!isLoadable(QCoreApplication::libraryPaths()))
            return false;
        qputenv("QT_MEDIA_BACKEND", kChosen);
        return true;
    }();
    return usable;
}

} // namespace MediaBackend
