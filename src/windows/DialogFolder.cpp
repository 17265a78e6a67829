#include "windows/DialogFolder.h"

#include "files/FilePath.h"

#include <QDir>

namespace DialogFolder {

namespace {

QString g_lastUsed;

} // namespace

QString forDocument(const QString &documentFile)
{
    // The folder as the kernel reaches it: a ".." after a link is not
    // taken out as text.
    if (!documentFile.isEmpty())
        return FilePath::folderOf(documentFile);
    if (!g_lastUsed.isEmpty())
        return g_lastUsed;
    return QDir::currentPath();
}

void remember(const QString &file)
{
    if (!file.isEmpty())
        g_lastUsed = FilePath::folderOf(file);
}

void forget()
{
    g_lastUsed.clear();
}

} // namespace DialogFolder
