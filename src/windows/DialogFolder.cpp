#include "windows/DialogFolder.h"

#include <QDir>
#include <QFileInfo>

namespace DialogFolder {

namespace {

QString g_lastUsed;

} // namespace

QString forDocument(const QString &documentFile)
{
    if (!documentFile.isEmpty())
        return QFileInfo(documentFile).absolutePath();
    if (!g_lastUsed.isEmpty())
        return g_lastUsed;
    return QDir::currentPath();
}

void remember(const QString &file)
{
    if (!file.isEmpty())
        g_lastUsed = QFileInfo(file).absolutePath();
}

void forget()
{
    g_lastUsed.clear();
}

} // namespace DialogFolder
